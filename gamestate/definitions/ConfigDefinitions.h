/*
 * Holds one setting as an id and its raw text, with typed readers on top. The element constructor
 * fills both strings through Fields, and the getters then interpret the text, so a wrong format
 * shows up when a caller asks for that form, not when the record is built. Two derived types add
 * key names for the two tables and no data of their own.
 */
#pragma once
// The two settings tables: "config" and the theme's "config_<theme>". Values are kept as
// text and read in the form each caller needs.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Definition {

class AbstractConfigDefinition {
public:
    // Explicit, so an XML node is not turned into a setting by accident.
    explicit AbstractConfigDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("value", s.Value);
    }
    // Builds a setting without XML; the list caches start empty, as they do after reading an
    // element.
    AbstractConfigDefinition(std::string id, std::string value) : Id(std::move(id)), Value(std::move(value)) {}

    std::string Id;
    // Must stay unchanged once a list getter has run, because the kept list is not parsed again.
    std::string Value;

    // The value as an integer; -1 when it does not parse.
    std::int32_t GetIntValue() const;
    // Parsed on the first call and kept; a malformed value throws ValueFormatError.
    const std::vector<std::int32_t>& GetIntListValues() const;
    // The reference points into this record and is valid only while the record lives.
    const std::vector<float>& GetFloatListValues() const;

private:
    // Mutable because the const getters fill them. A parse that throws leaves the cache empty, so
    // the next call parses and throws again.
    mutable std::optional<std::vector<float>> _floatValues;
    mutable std::optional<std::vector<std::int32_t>> _intValues;
};

// A type of its own, so that a key for this table is looked up through GetConfigDefinition and the
// result cannot be mixed up with a theme setting.
class ConfigDefinition : public AbstractConfigDefinition {
public:
    using AbstractConfigDefinition::AbstractConfigDefinition;

    // These strings must match the id attributes in the document exactly; the lookup is strict, so
    // a key without a record throws.
    static constexpr const char* CONFIG_ENERGY_ON_STARTUP = "energy_on_startup";
    static constexpr const char* CONFIG_ENERGY_MIN_CAPACITY = "energy_min_capacity";
    static constexpr const char* CONFIG_ENERGY_MIN_REGENERATION = "energy_min_regeneration";
    static constexpr const char* CONFIG_ENERGY_AMOUNT_FOR_VIDEO_BY_CHAPTER = "energy_amount_for_video_by_chapter";
    static constexpr const char* CONFIG_ENERGY_VIDEO_COOLDOWN = "energy_video_cooldown";
    static constexpr const char* CONFIG_RATE_BOX_REWARD_MATERIAL_ID = "rate_box_reward_material_id";
    static constexpr const char* CONFIG_RATE_BOX_REWARD_MATERIAL_AMOUNT = "rate_box_reward_material_amount";
    static constexpr const char* CONFIG_RATE_BOX_REPEAT_DAYS_ANSWER_NO = "rate_box_repeat_days_answer_no";
    static constexpr const char* CONFIG_RATE_BOX_REPEAT_DAYS_ANSWER_ASK = "rate_box_repeat_days_answer_ask";
    static constexpr const char* CONFIG_SPECIAL_OFFER_POPUP_REPEAT_MINUTES = "special_offer_popup_repeat_minutes";
    static constexpr const char* CONFIG_SPECIAL_OFFER_POPUP_SHOW_AFTER_PURCHASE_MINUTES =
        "special_offer_popup_show_after_purchase_minutes";
    static constexpr const char* CONFIG_GAME_NOTIFICATION_CONDITION_CHEST_OPEN_MAX =
        "game_notification_condition_chest_open_max";
    static constexpr const char* CONFIG_GAME_NOTIFICATION_CONDITION_SPIRIT_SUMMON_MAX =
        "game_notification_condition_spirit_summon_max";
    static constexpr const char* CONFIG_GAME_NOTIFICATION_CONDITION_SPIRIT_UNLOCK_SLOT_MAX =
        "game_notification_condition_spirit_unlock_slot_max";
    static constexpr const char* CONFIG_IRONSOURCE_PLACEMENT_TREASURE_CHEST = "ironsource_placement_treasure_chest";
    static constexpr const char* CONFIG_IRONSOURCE_PLACEMENT_LOCATION_COMPLETED =
        "ironsource_placement_location_completed";
    static constexpr const char* CONFIG_IRONSOURCE_PLACEMENT_QUEST_COMPLETED = "ironsource_placement_quest_completed";
    static constexpr const char* CONFIG_IRONSOURCE_PLACEMENT_QUESTLINE_COMPLETED =
        "ironsource_placement_questline_completed";
    static constexpr const char* CONFIG_IRONSOURCE_PLACEMENT_OUT_OF_ENERGY = "ironsource_placement_out_of_energy";
    static constexpr const char* CONFIG_IRONSOURCE_PLACEMENT_DAILY_AD_OFFER = "ironsource_placement_daily_ad_offer";
};

// Records of the table whose tag ends in the app version's string id, so the same key can hold
// another value in each theme.
class ThemeConfigDefinition : public AbstractConfigDefinition {
public:
    using AbstractConfigDefinition::AbstractConfigDefinition;

    static constexpr const char* CONFIG_FIRST_LEVEL = "first_level";
    static constexpr const char* CONFIG_IRONSOURCE_APP_KEY = "ironsource_app_key";
    static constexpr const char* CONFIG_FIREBASE_DB_URL = "firebase_db_url";
};

}  // namespace Definition
