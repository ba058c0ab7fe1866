#include "ui/Tutorial/TutorialScreen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "gamestate/models/SaveLoadManager.h"

namespace UI::Tutorial {

void TutorialScreen::Awake() { _instance = this; }

void TutorialScreen::OnDestroy() {
    if (_instance.Get() != this) return;
    DeinitTutorial();
    _instance.Reset();
}

std::string TutorialScreen::TutorialIdName(TutorialId id) {
    switch (id) {
        case TutorialId::NONE: return "NONE";
        case TutorialId::TUTORIAL_CAMP: return "TUTORIAL_CAMP";
        case TutorialId::TUTORIAL_DIG_INTRO: return "TUTORIAL_DIG_INTRO";
        case TutorialId::TUTORIAL_CHEST_FOUND: return "TUTORIAL_CHEST_FOUND";
        case TutorialId::TUTORIAL_GESTURE_DRAG_CAMERA: return "TUTORIAL_GESTURE_DRAG_CAMERA";
        case TutorialId::TUTORIAL_GESTURE_ZOOM_CAMERA: return "TUTORIAL_GESTURE_ZOOM_CAMERA";
        case TutorialId::TUTORIAL_TREASURY: return "TUTORIAL_TREASURY";
    }
    return std::to_string(static_cast<int>(id));
}

bool TutorialScreen::IsAnyTutorialActive() { return CurrentTutorialId() != TutorialId::NONE; }

TutorialId TutorialScreen::CurrentTutorialId() {
    const TutorialScreen* screen = _instance.Get();
    return screen ? screen->_tutorialId : TutorialId::NONE;
}

void TutorialScreen::Init(TutorialId tutorialId) {
    TutorialScreen* screen = _instance.Get();
    if (screen == nullptr) {
        Engine::Log::Error("Cannot run tutorial " + TutorialIdName(tutorialId) + " without the tutorial layer!");
        return;
    }
    if (screen->_tutorialId != TutorialId::NONE) {
        Engine::Log::Error("Cannot run tutorial " + TutorialIdName(tutorialId) + " because tutorial " +
                           TutorialIdName(screen->_tutorialId) + " is still running!");
        return;
    }
    SaveLoadManager::LockSaving();
    Engine::Log::Info("DEBUB - Tutorial started '" + TutorialIdName(tutorialId) + "'");
    screen->_tutorialId = tutorialId;
    screen->gameObject()->SetActive(true);
    TutorialInitializedEvent.RaiseGuarded("TutorialScreen.TutorialInitializedEvent");
}

void TutorialScreen::DeinitTutorial() {
    if (_tutorialId == TutorialId::NONE) return;
    _tutorialId = TutorialId::NONE;
    SaveLoadManager::UnlockSaving(false);
}

void TutorialScreen::RegisterType() {
    using Screens::ScreenBehaviour;
    ENGINE_REGISTER_DERIVED_COMPONENT(Tutorial::TutorialScreen, ScreenBehaviour, "UI.Tutorial.TutorialScreen");
}

}  // namespace UI::Tutorial
