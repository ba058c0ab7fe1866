#pragma once
// The save records in their file form: one JSON text per top-level record and per level.
#include <concepts>

#include "gamestate/records/RecordJson.h"
#include "gamestate/records/Sessions.h"

namespace RecordJson {

template <>
struct Make<InventoryDataSession> {
    static InventoryDataSession Value(const Json&) { return InventoryDataSession(0, 0.0f); }
};
template <>
struct Make<Model::Quests::QuestSeenData> {
    static Model::Quests::QuestSeenData Value(const Json&) {
        return {0, Model::Quests::QuestSeenData::State::NotSeen};
    }
};
template <>
struct Make<Model::Quests::PuzzleChallangeSeenData> {
    static Model::Quests::PuzzleChallangeSeenData Value(const Json&) {
        return {0, Model::Quests::PuzzleChallangeSeenData::State::NotSeen};
    }
};
template <>
struct Make<Model::Quests::LocationSeenData> {
    static Model::Quests::LocationSeenData Value(const Json&) { return {0, 0}; }
};

// Content records are built from their stored uid, as their one constructor asks.
template <class T>
    requires std::derived_from<T, ContentBase>
struct Make<T> {
    static T Value(const Json& j) {
        if (j.is_object()) {
            auto it = j.find("UID");
            if (it != j.end() && it->is_string()) return T(it->get<std::string>());
            if (it != j.end() && it->is_null()) return T(std::nullopt);
        }
        return T(std::string());
    }
};

template <class T>
    requires std::derived_from<T, ContentBase>
struct fast::MakeFrom<T> {
    static T Value(Element j) {
        Element uid;
        if (j.type() == Kind::OBJECT && Find(j.get_object().value_unsafe(), "UID", uid)) {
            if (uid.type() == Kind::STRING) return T(std::string(uid.get_string().value_unsafe()));
            if (uid.type() == Kind::NULL_VALUE) return T(std::nullopt);
        }
        return T(std::string());
    }
};

// The saved parts' file forms compile once, not in every file that saves, loads or tests them:
// the levels' in a file of their own (LevelSessionJson.cpp, the largest), the others in
// SaveParts.cpp, which uses them.
#define RECORD_JSON_FILE_FORMS(EXTERN, T)                   \
    EXTERN template std::string ToText<T>(const T&);        \
    EXTERN template void FromText<T>(std::string_view, T&);
RECORD_JSON_FILE_FORMS(extern, LevelSession)
RECORD_JSON_FILE_FORMS(extern, LevelsSession)
RECORD_JSON_FILE_FORMS(extern, PlayerSession)
RECORD_JSON_FILE_FORMS(extern, CampSession)
RECORD_JSON_FILE_FORMS(extern, QuestsSession)
RECORD_JSON_FILE_FORMS(extern, DailyPuzzleChallangesSession)
RECORD_JSON_FILE_FORMS(extern, ShopSession)

}  // namespace RecordJson
