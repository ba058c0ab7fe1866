/*
 * Pairs the tutorial enums and data structs with text names, so that code working from names can
 * reach values and members that C++ itself does not name at run time. One function makes the
 * registrations in a fixed sequence: first the enums, then TutorialStepData, whose fields use
 * them, and last TutorialSetting, which holds a list of steps. Each enum entry is a string and a
 * value, and each struct entry is a key and a member pointer. The strings are independent of the
 * identifiers, so renaming an identifier leaves its string as it was.
 */
#include "ui/Tutorial/TutorialTypes.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Fields.h"

namespace UI::Tutorial {

void RegisterTutorialDataTypes() {
    // The leading :: picks the enum from the global namespace; the other enums registered here
    // belong to UI::Tutorial. TutorialSetting has a member of the same name, which is one more
    // reason to keep the qualifier.
    ENGINE_REGISTER_ENUM(::TutorialId, {"NONE", ::TutorialId::NONE}, {"TUTORIAL_CAMP", ::TutorialId::TUTORIAL_CAMP},
                         {"TUTORIAL_DIG_INTRO", ::TutorialId::TUTORIAL_DIG_INTRO},
                         {"TUTORIAL_CHEST_FOUND", ::TutorialId::TUTORIAL_CHEST_FOUND},
                         {"TUTORIAL_GESTURE_DRAG_CAMERA", ::TutorialId::TUTORIAL_GESTURE_DRAG_CAMERA},
                         {"TUTORIAL_GESTURE_ZOOM_CAMERA", ::TutorialId::TUTORIAL_GESTURE_ZOOM_CAMERA},
                         {"TUTORIAL_TREASURY", ::TutorialId::TUTORIAL_TREASURY},
                         {"TUTORIAL_FIRST_DOOR", ::TutorialId::TUTORIAL_FIRST_DOOR},
                         {"TUTORIAL_LASER_TURN", ::TutorialId::TUTORIAL_LASER_TURN});
    // The list repeats the enumerators of TutorialTag by hand. A tag added to the enum compiles
    // without an entry here but then has no registered name, so both places have to change
    // together.
    ENGINE_REGISTER_ENUM(TutorialTag, {"NONE", TutorialTag::NONE}, {"UI_INVENTORY_BUTTON", TutorialTag::UI_INVENTORY_BUTTON},
                         {"UI_MAP_BUTTON", TutorialTag::UI_MAP_BUTTON}, {"UI_CAMP_BUTTON", TutorialTag::UI_CAMP_BUTTON},
                         {"CAMP_SUMMON_COMPONENT", TutorialTag::CAMP_SUMMON_COMPONENT},
                         {"CAMP_ENERGY_LAB_COMPONENT", TutorialTag::CAMP_ENERGY_LAB_COMPONENT},
                         {"CAMP_TREASURY_COMPONENT", TutorialTag::CAMP_TREASURY_COMPONENT},
                         {"SUMMON_BUY_BASIC_SPIRIT_BUTTON", TutorialTag::SUMMON_BUY_BASIC_SPIRIT_BUTTON},
                         {"SUMMON_CLAIM_BUTTON", TutorialTag::SUMMON_CLAIM_BUTTON},
                         {"CAMP_ENERGY_LAB_SELECT_FIRST_SLOT", TutorialTag::CAMP_ENERGY_LAB_SELECT_FIRST_SLOT},
                         {"CAMP_ENERGY_LAB_DETAIL_SELECT_FIRST_SPIRIT", TutorialTag::CAMP_ENERGY_LAB_DETAIL_SELECT_FIRST_SPIRIT},
                         {"CAMP_ENERGY_LAB_DETAIL_DONE_BUTTON", TutorialTag::CAMP_ENERGY_LAB_DETAIL_DONE_BUTTON},
                         {"CHEST_FOUND_OPEN_CHEST_BUTTON", TutorialTag::CHEST_FOUND_OPEN_CHEST_BUTTON},
                         {"CHEST_FOUND_CLAIM_BUTTON", TutorialTag::CHEST_FOUND_CLAIM_BUTTON},
                         {"CHEST_FOUND_TAKE_CHEST_BUTTON", TutorialTag::CHEST_FOUND_TAKE_CHEST_BUTTON},
                         {"REWARDS_CLAIM_BUTTON", TutorialTag::REWARDS_CLAIM_BUTTON});
    // Entries are matched by name and not by position, so the gaps in the numbering do not matter
    // here: SUMMON_CLOSE is registered as 104 although it follows 102.
    ENGINE_REGISTER_ENUM(TutorialAction, {"NONE", TutorialAction::NONE}, {"SUMMON_OPEN", TutorialAction::SUMMON_OPEN},
                         {"SUMMON_BUY_BASIC_SPIRIT", TutorialAction::SUMMON_BUY_BASIC_SPIRIT},
                         {"SUMMON_CLOSE", TutorialAction::SUMMON_CLOSE}, {"ENERGY_LAB_OPEN", TutorialAction::ENERGY_LAB_OPEN},
                         {"ENERGY_LAB_CLICK_FIRST_SLOT", TutorialAction::ENERGY_LAB_CLICK_FIRST_SLOT},
                         {"ENERGY_LAB_CLOSE", TutorialAction::ENERGY_LAB_CLOSE},
                         {"ENERGY_DETAIL_LAB_CLICK_FIRST_SPIRIT", TutorialAction::ENERGY_DETAIL_LAB_CLICK_FIRST_SPIRIT},
                         {"ENERGY_DETAIL_LAB_CLICK_DONE", TutorialAction::ENERGY_DETAIL_LAB_CLICK_DONE},
                         {"MAP_OPEN", TutorialAction::MAP_OPEN}, {"CAMP_OPEN", TutorialAction::CAMP_OPEN},
                         {"CHEST_FOUND_CLICK_OPEN_CHEST", TutorialAction::CHEST_FOUND_CLICK_OPEN_CHEST},
                         {"CHEST_FOUND_CLICK_CLAIM", TutorialAction::CHEST_FOUND_CLICK_CLAIM},
                         {"CHEST_FOUND_CLICK_TAKE_CHEST", TutorialAction::CHEST_FOUND_CLICK_TAKE_CHEST},
                         {"REWARD_CLICK_CLAIM", TutorialAction::REWARD_CLICK_CLAIM}, {"TREASURY_OPEN", TutorialAction::TREASURY_OPEN});
    // There is no NONE entry because the enum has no zero value. A step starts out as
    // NEXT_OR_FOCUS_BUTTON through its member's default.
    ENGINE_REGISTER_ENUM(TutorialToNextStepType, {"NEXT_OR_FOCUS_BUTTON", TutorialToNextStepType::NEXT_OR_FOCUS_BUTTON},
                         {"GESTURE_DRAG", TutorialToNextStepType::GESTURE_DRAG},
                         {"GESTURE_ZOOM", TutorialToNextStepType::GESTURE_ZOOM},
                         {"CAMP_VISITED", TutorialToNextStepType::CAMP_VISITED});
    // The names map to 0 through 4, and ArrowAngle calculates with those numbers, so a name paired
    // with the wrong value would turn the arrow as well.
    ENGINE_REGISTER_ENUM(ArrowDirection, {"NONE", ArrowDirection::NONE}, {"TOP", ArrowDirection::TOP},
                         {"RIGHT", ArrowDirection::RIGHT}, {"BOTTOM", ArrowDirection::BOTTOM}, {"LEFT", ArrowDirection::LEFT});
    // Each key is bound to its member by pointer, so the order of the entries need not follow the
    // struct. All eleven members are listed; a new member needs its own entry to be reachable by
    // name. The "ArrowDirection" key denotes the member, not the enum of the same name registered
    // above.
    ENGINE_REGISTER_RECORD(TutorialStepData, "UI.Tutorial.TutorialStepData", field("TutorialActions", &TutorialStepData::TutorialActions),
                           field("FocusOn", &TutorialStepData::FocusOn), field("ArrowDirection", &TutorialStepData::ArrowDirection),
                           field("MiddleScreenTemplate", &TutorialStepData::MiddleScreenTemplate),
                           field("Delay", &TutorialStepData::Delay), field("ShowPanel", &TutorialStepData::ShowPanel),
                           field("Text", &TutorialStepData::Text), field("Sprite", &TutorialStepData::Sprite),
                           field("ShowNextButton", &TutorialStepData::ShowNextButton),
                           field("GoToNextStep", &TutorialStepData::GoToNextStep),
                           field("TutorialActionName", &TutorialStepData::TutorialActionName));
    // The second field is a vector of TutorialStepData, which is why the step record is registered
    // first.
    ENGINE_REGISTER_RECORD(TutorialSetting, "UI.Tutorial.TutorialSetting", field("TutorialId", &TutorialSetting::TutorialId),
                           field("TutorialStepDatas", &TutorialSetting::TutorialStepDatas));
}

}  // namespace UI::Tutorial
