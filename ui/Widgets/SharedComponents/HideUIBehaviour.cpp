/*
 * Switches its own game object on or off from the player's happened events and from whether a
 * level is being played. Start subscribes to the event changes and applies the first state, and
 * each later change runs Refresh again. ShouldBeVisible holds the whole decision and changes
 * nothing.
 */
#include "ui/Widgets/SharedComponents/HideUIBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/Constants.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

void HideUIBehaviour::Start() {
    if (auto* player = Widgets::Hud::GamePlayer()) {
        player->Events.OnHappenedEventsChanged.Add(this, [this] { Refresh(); });
        _models = AppContext::Models;
    }
    // Runs even without a player, so the element gets a definite state from the start.
    Refresh();
}

void HideUIBehaviour::OnDestroy() {
    // Hiding the element leaves the subscription in place, since a later event may have to show it
    // again; only destruction ends it.
    if (auto models = _models.lock())
        if (models->PlayerModel) models->PlayerModel->Events.OnHappenedEventsChanged.RemoveOwner(this);
}

bool HideUIBehaviour::ShouldBeVisible() const {
    // Comes before all other tests, so it overrides the conditions as well as both visibility
    // flags.
    if (Constants::DEBUG_SHOW_ALL_HIDDEN_UI) return true;
    const auto* player = Widgets::Hud::GamePlayer();
    // Every condition must have happened: with FIRST_LEVEL_UP and MAP_CLOSED listed, one alone
    // keeps the element hidden. An empty list passes even without a player, while any listed
    // condition fails without one.
    for (HappenedEventId condition : Conditions)
        if (player == nullptr || !player->IsHappenedEvent(condition)) return false;
    // Reached only once the conditions are met; having no current level selects the camp flag.
    return Widgets::Hud::CurrentLevel() != nullptr ? VisibleInLevel : VisibleInCamp;
}

void HideUIBehaviour::Refresh() { gameObject()->SetActive(ShouldBeVisible()); }

void HideUIBehaviour::RegisterType() {
    ENGINE_REGISTER_ENUM(HappenedEventId, {"TUTORIAL_FINISH_DIG_INTRO", HappenedEventId::TUTORIAL_FINISH_DIG_INTRO},
                         {"TUTORIAL_FINISH_CAMP", HappenedEventId::TUTORIAL_FINISH_CAMP},
                         {"RATING_STAR_BEFORE_FIRST_EVER", HappenedEventId::RATING_STAR_BEFORE_FIRST_EVER},
                         {"RATING_STAR_AFTER_FIRST_EVER", HappenedEventId::RATING_STAR_AFTER_FIRST_EVER},
                         {"FIRST_LEVEL_UP", HappenedEventId::FIRST_LEVEL_UP},
                         {"FIRST_QUEST_COMPLETE", HappenedEventId::FIRST_QUEST_COMPLETE},
                         {"FIRST_QUESTLINE_COMPLETE", HappenedEventId::FIRST_QUESTLINE_COMPLETE},
                         {"SECOND_QUEST_COMPLETE", HappenedEventId::SECOND_QUEST_COMPLETE},
                         {"MAP_CHANGE_SEEN", HappenedEventId::MAP_CHANGE_SEEN},
                         {"CAMP_CHANGE_SEEN", HappenedEventId::CAMP_CHANGE_SEEN},
                         {"MAP_CLOSED", HappenedEventId::MAP_CLOSED},
                         {"MAP_CHAPTER_2_UNLOCKED", HappenedEventId::MAP_CHAPTER_2_UNLOCKED},
                         {"MAP_CHAPTER_3_UNLOCKED", HappenedEventId::MAP_CHAPTER_3_UNLOCKED},
                         {"OUT_OF_ENERGY", HappenedEventId::OUT_OF_ENERGY},
                         {"SPECIAL_OFFER_POPUP_UNLOCKED", HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED});
    ENGINE_REGISTER_COMPONENT(HideUIBehaviour, "UI.SharedComponents.HideUIBehaviour",
                              field("Conditions", &HideUIBehaviour::Conditions),
                              field("VisibleInLevel", &HideUIBehaviour::VisibleInLevel),
                              field("VisibleInCamp", &HideUIBehaviour::VisibleInCamp));
}

}  // namespace UI::SharedComponents
