#pragma once
// A level component's content record as a scene field: the same JSON as the record's save
// form (`RecordJson`), read into a fresh shared record. A copy of the component (a template
// copy) gets its own record, never the original's.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Fields.h"
#include "gamestate/records/ContentRecords.h"
#include "gamestate/records/RecordJson.h"

namespace Engine {

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<ContentBase, T>>> {
    static const char* Kind() { return "content record"; }
    static void Read(const Json& j, std::shared_ptr<T>& out, FieldReadContext&) {
        if (j.is_null()) {
            out = std::make_shared<T>(std::nullopt);
            return;
        }
        if (!j.is_object()) throw FieldError("expected a content record (object), got " + std::string(j.type_name()));
        auto record = std::make_shared<T>(std::nullopt);
        try {
            RecordJson::Read(RecordJson::Json(j), *record);
        } catch (const RecordJson::FormatError& e) {
            throw FieldError(e.what());
        }
        out = std::move(record);
    }
    static Json Write(const std::shared_ptr<T>& v, FieldWriteContext&) {
        if (!v) return Json(nullptr);
        return Json(RecordJson::Write(*v));
    }
    static void Copy(const std::shared_ptr<T>& source, std::shared_ptr<T>& target, FieldCopyContext&) {
        target = source ? std::make_shared<T>(*source) : nullptr;
    }
};

}  // namespace Engine
