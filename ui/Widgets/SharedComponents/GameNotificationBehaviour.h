#pragma once
// The camp notification marker: shown while the camp's active notification is one it lists
// and no owner hides it.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "gamestate/services/GameNotificationType.h"

class GameNotificationManager;

namespace UI::SharedComponents {

class GameNotificationBehaviour : public Engine::Component {
public:
    std::vector<GameNotificationType> GameNotificationTypes;
    bool IsHiddenByOverride = false;

    void SetGameNotificationTypes(std::vector<GameNotificationType> types);
    void SetHiddenByOverride(bool hidden);
    void Refresh();

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::weak_ptr<::GameNotificationManager> _notifications;
};

}  // namespace UI::SharedComponents
