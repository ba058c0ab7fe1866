#pragma once
// Materials as a designer-set field, written inline in scene files:
//   null, or {"name": text, "shader": text, "keywords": [text],
//             "properties": {"_Color": {"color": [r, g, b, a]}, "_Glossiness": {"float": 0.5},
//                            "_Count": {"int": 3}, "_Offset": {"vector": [x, y, z, w]},
//                            "_MainTex": {"texture": name or null}}}
// Every key may be left out. {"asset": key} names a shared material asset instead, read once
// from "Resources/<key>.json" (the inline form): every reference to one key shares it. Copying a renderer shares its materials, as copies of a
// template share theirs.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/scene/Fields.h"

namespace Engine {

class MaterialAssets {
public:
    // The shared material of a packaged asset; null (logged) for a missing or unsafe key.
    static std::shared_ptr<Material> Get(std::string_view key);
    // The key a material was read for; "" for one that is not an asset.
    static std::string KeyOf(const Material* material);
    static void Reset();
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static const char* Kind() { return "material"; }
    static void Read(const Json& j, std::shared_ptr<Material>& out, FieldReadContext& ctx);
    static Json Write(const std::shared_ptr<Material>& v, FieldWriteContext& ctx);
    static void Copy(const std::shared_ptr<Material>& s, std::shared_ptr<Material>& t, FieldCopyContext&) { t = s; }
};

}  // namespace Engine
