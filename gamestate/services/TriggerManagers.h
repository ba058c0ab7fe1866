#pragma once
// Scene components that watch the game state and open a popup or the camp tutorial on their
// own when their condition holds. They need the models built, so they live in the UI scene.
#include "engine/Component.h"
#include "engine/Routine.h"

// Opens the camp tutorial once the second quest is done, while a level is being played and
// as soon as no popup is open; leaving the level first lets the next change try again.
class CampTutorialManager : public Engine::Component {
public:
    static void RegisterType();
    void OnSomethingHappend();
    bool IsTriggered() const { return _tutorialCampTriggered; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine TryToOpenCampTutorial();
    bool _tutorialCampTriggered = false;
};

// The fame popup on every fame change.
class FameManager : public Engine::Component {
public:
    static void RegisterType();
    void OnFameChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Every 237th frame: the rate box when its time has come and the screen is idle. Switches
// itself off for good once the player has answered yes.
class RateBoxManager : public Engine::Component {
public:
    static void RegisterType();
protected:
    void Update() override;
};

// Every 239th frame: the special-offer popup for the first special offer when its time has
// come, the screen is idle and the popup has been unlocked.
class SpecialOfferManager : public Engine::Component {
public:
    static void RegisterType();
protected:
    void Update() override;
};
