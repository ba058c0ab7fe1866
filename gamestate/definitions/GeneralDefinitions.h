#pragma once
// Materials, the two text tables and the reclaim codes.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition {

class MaterialDefinition {
public:
    explicit MaterialDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("category", s.Category);
        v("loca_name", s.LocaName);
        v("loca_description", s.LocaDesc);
        v("sprite_id", s.SpriteId);
    }

    std::int32_t Id = 0;
    MaterialCategoryEnum Category = MaterialCategoryEnum::MATERIAL;
    std::string LocaName;
    std::string LocaDesc;
    std::string SpriteId;
};

class LocalizationDefinition {
public:
    explicit LocalizationDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("text", s.Text);
    }

    std::int32_t Id = 0;
    std::string Text;
};

class LoadingTextDefinition {
public:
    explicit LoadingTextDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("text", s.Text);
    }

    std::int32_t Id = 0;
    std::string Text;
};

class ReclaimCodeDefinition {
public:
    static constexpr const char* ACTION_REWARD = "reward";
    static constexpr const char* ACTION_DEV_MODE = "dev_mode";
    static constexpr const char* ACTION_RESET_LEVEL = "reset_level";

    explicit ReclaimCodeDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("code", s.Code);
        v("action", s.Action);
        v("use_once", s.UseOnce);
        v("rewards_id", "rewards_amount", s.Rewards);
    }
    ReclaimCodeDefinition(std::int32_t id, std::string code, std::string action, bool useOnce,
                          std::vector<MaterialPair> rewards);

    std::int32_t Id = 0;
    std::string Code;
    std::string Action;
    bool UseOnce = false;
    std::vector<MaterialPair> Rewards;

    // "reclaim__" + Code: the preference key that marks a use-once code as used.
    std::string GetPrefName() const;
};

}  // namespace Definition
