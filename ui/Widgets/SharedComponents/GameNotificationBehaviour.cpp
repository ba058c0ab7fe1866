/*
 * Switches its own game object on or off by comparing the active camp notification with a list of
 * types. The notification event, both setters and Awake all lead to Refresh, which works out the
 * state from scratch, so the order of those calls does not matter.
 */
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/services/GameNotificationManager.h"

namespace UI::SharedComponents {

void GameNotificationBehaviour::Awake() {
    if (auto* notifications = AppContext::GameNotificationManager.get()) {
        notifications->OnGameNotificationChanged.Add(this, [this] { Refresh(); });
        _notifications = AppContext::GameNotificationManager;
    }
    // Takes in a notification that became active before this component subscribed.
    Refresh();
}

void GameNotificationBehaviour::OnDestroy() {
    // The subscription lasts until destruction and not just until the object is hidden; otherwise
    // a hidden marker could never hear the event that should show it again.
    if (auto notifications = _notifications.lock()) notifications->OnGameNotificationChanged.RemoveOwner(this);
}

void GameNotificationBehaviour::SetGameNotificationTypes(std::vector<GameNotificationType> types) {
    GameNotificationTypes = std::move(types);
    Refresh();
}

void GameNotificationBehaviour::SetHiddenByOverride(bool hidden) {
    IsHiddenByOverride = hidden;
    Refresh();
}

void GameNotificationBehaviour::Refresh() {
    const auto* notifications = AppContext::GameNotificationManager.get();
    // A missing manager counts as NONE, so a marker that lists NONE is shown then, while one with
    // an empty list never is.
    const GameNotificationType active =
        notifications ? notifications->GetActiveGameNotificationType() : GameNotificationType::NONE;
    const bool listed = std::find(GameNotificationTypes.begin(), GameNotificationTypes.end(), active) !=
                        GameNotificationTypes.end();
    // The override only hides: it cannot show a marker whose type is not listed.
    gameObject()->SetActive(listed && !IsHiddenByOverride);
}

void GameNotificationBehaviour::RegisterType() {
    ENGINE_REGISTER_ENUM(GameNotificationType, {"NONE", GameNotificationType::NONE},
                         {"CHEST_OPEN", GameNotificationType::CHEST_OPEN},
                         {"SPIRIT_SUMMON", GameNotificationType::SPIRIT_SUMMON},
                         {"SPIRIT_UNLOCK_SLOT", GameNotificationType::SPIRIT_UNLOCK_SLOT},
                         {"SPIRIT_PLACEMENT", GameNotificationType::SPIRIT_PLACEMENT});
    ENGINE_REGISTER_COMPONENT(GameNotificationBehaviour, "UI.SharedComponents.GameNotificationBehaviour",
                              field("GameNotificationTypes", &GameNotificationBehaviour::GameNotificationTypes),
                              field("IsHiddenByOverride", &GameNotificationBehaviour::IsHiddenByOverride));
}

}  // namespace UI::SharedComponents
