/*
 * Defines the data of a tutorial as plain structs and fixed-number enums. A TutorialSetting joins
 * one tutorial id to a vector of steps, whose order is kept by the vector, and each step's
 * defaults describe a step that frames nothing and shows its panel.
 */
#pragma once
// The designer data of the tutorials: which element a step frames, what it does on entry and
// how it ends. The values are fixed: the player model stores finished tutorial ids.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/AssetRef.h"
#include "engine/ui/Sprite.h"
#include "gamestate/records/RecordEnums.h"

namespace UI::Tutorial {

// The numbers come in blocks with room left in each, so a new tag can be added without shifting
// the others.
enum class TutorialTag : std::int32_t {
    NONE = 0,
    UI_INVENTORY_BUTTON = 1,
    UI_MAP_BUTTON = 2,
    UI_CAMP_BUTTON = 3,
    CAMP_SUMMON_COMPONENT = 101,
    CAMP_ENERGY_LAB_COMPONENT = 102,
    CAMP_TREASURY_COMPONENT = 103,
    SUMMON_BUY_BASIC_SPIRIT_BUTTON = 201,
    SUMMON_CLAIM_BUTTON = 202,
    CAMP_ENERGY_LAB_SELECT_FIRST_SLOT = 301,
    CAMP_ENERGY_LAB_DETAIL_SELECT_FIRST_SPIRIT = 302,
    CAMP_ENERGY_LAB_DETAIL_DONE_BUTTON = 303,
    CHEST_FOUND_OPEN_CHEST_BUTTON = 401,
    CHEST_FOUND_CLAIM_BUTTON = 402,
    CHEST_FOUND_TAKE_CHEST_BUTTON = 403,
    REWARDS_CLAIM_BUTTON = 501,
};

// These numbers are unrelated to those of TutorialTag: 201 is ENERGY_LAB_OPEN here but
// SUMMON_BUY_BASIC_SPIRIT_BUTTON there. Do not cast between the two.
enum class TutorialAction : std::int32_t {
    NONE = 0,
    SUMMON_OPEN = 101,
    SUMMON_BUY_BASIC_SPIRIT = 102,
    SUMMON_CLOSE = 104,
    ENERGY_LAB_OPEN = 201,
    ENERGY_LAB_CLICK_FIRST_SLOT = 202,
    ENERGY_LAB_CLOSE = 203,
    ENERGY_DETAIL_LAB_CLICK_FIRST_SPIRIT = 301,
    ENERGY_DETAIL_LAB_CLICK_DONE = 302,
    MAP_OPEN = 401,
    CAMP_OPEN = 402,
    CHEST_FOUND_CLICK_OPEN_CHEST = 501,
    CHEST_FOUND_CLICK_CLAIM = 502,
    CHEST_FOUND_CLICK_TAKE_CHEST = 503,
    REWARD_CLICK_CLAIM = 601,
    TREASURY_OPEN = 701,
};

// Starts at 1, so a zeroed value matches no enumerator.
enum class TutorialToNextStepType : std::int32_t {
    NEXT_OR_FOCUS_BUTTON = 1,
    GESTURE_DRAG = 2,
    GESTURE_ZOOM = 3,
    CAMP_VISITED = 4,
};

// ArrowAngle computes value * 90 - 90, so RIGHT gives 2 * 90 - 90 = 90. NONE gives -90, the same
// heading as LEFT, and must be told apart by its value.
enum class ArrowDirection : std::int32_t { NONE = 0, TOP = 1, RIGHT = 2, BOTTOM = 3, LEFT = 4 };

struct TutorialStepData {
    std::vector<TutorialAction> TutorialActions;
    TutorialTag FocusOn = TutorialTag::NONE;
    // The type is written in full because the member takes the same name and hides it inside the
    // struct.
    UI::Tutorial::ArrowDirection ArrowDirection = UI::Tutorial::ArrowDirection::NONE;
    Engine::TemplateRef MiddleScreenTemplate;
    float Delay = 0.0f;
    bool ShowPanel = true;
    std::string Text;
    Engine::SpritePtr Sprite;
    bool ShowNextButton = false;
    TutorialToNextStepType GoToNextStep = TutorialToNextStepType::NEXT_OR_FOCUS_BUTTON;
    std::string TutorialActionName;
};

struct TutorialSetting {
    ::TutorialId TutorialId = ::TutorialId::NONE;
    std::vector<TutorialStepData> TutorialStepDatas;
};

// The arrow's turn about z: TOP 0, RIGHT 90, BOTTOM 180, LEFT 270 degrees.
inline float ArrowAngle(ArrowDirection direction) { return static_cast<float>(static_cast<int>(direction)) * 90.0f - 90.0f; }

void RegisterTutorialDataTypes();

}  // namespace UI::Tutorial
