#pragma once
// The camp's notification badge: which one thing the camp would like the player to do next.
// Re-evaluated only when the player's happened events or inventory, or the camp's spirit
// slots or spirits change; never per frame.
#include <memory>

#include "engine/Event.h"
#include "gamestate/services/GameNotificationType.h"

class Models;

class GameNotificationManager {
public:
    // Subscribes to the models held by the application object, then evaluates once.
    GameNotificationManager();
    ~GameNotificationManager();
    GameNotificationManager(const GameNotificationManager&) = delete;
    GameNotificationManager& operator=(const GameNotificationManager&) = delete;

    // Raised after every evaluation, changed or not.
    Engine::Event<> OnGameNotificationChanged;

    void Refresh();
    void OnChange() { Refresh(); }
    GameNotificationType GetActiveGameNotificationType() const { return _active; }

private:
    GameNotificationType Evaluate() const;

    GameNotificationType _active = GameNotificationType::NONE;
    // The models subscribed to: left alone once they are gone.
    std::weak_ptr<Models> _models;
};
