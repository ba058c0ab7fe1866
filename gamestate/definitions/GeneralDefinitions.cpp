#include "gamestate/definitions/GeneralDefinitions.h"

#include "gamestate/definitions/RecordElement.h"

namespace Definition {

MaterialDefinition::MaterialDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    Category = e.Enum<MaterialCategoryEnum>("category");
    LocaName = e.Text("loca_name");
    LocaDesc = e.Text("loca_description");
    SpriteId = e.Text("sprite_id");
}

LocalizationDefinition::LocalizationDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    Text = e.Text("text");
}

LoadingTextDefinition::LoadingTextDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    Text = e.Text("text");
}

ReclaimCodeDefinition::ReclaimCodeDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    Code = e.Text("code");
    Action = e.Text("action");
    UseOnce = e.Flag("use_once");
    Rewards = e.Pairs("rewards_id", "rewards_amount");
}

ReclaimCodeDefinition::ReclaimCodeDefinition(std::int32_t id, std::string code, std::string action, bool useOnce,
                                             std::vector<MaterialPair> rewards)
    : Id(id), Code(std::move(code)), Action(std::move(action)), UseOnce(useOnce), Rewards(std::move(rewards)) {}

std::string ReclaimCodeDefinition::GetPrefName() const { return "reclaim__" + Code; }

}  // namespace Definition
