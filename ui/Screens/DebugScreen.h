/*
 * Declares the panel's widget handles, its click handlers and the small state behind the frame
 * rate. The handles are registered by name and wired to the handlers in Start, which also
 * publishes the panel as the static instance. Update alone advances the frame counters, while
 * outside code can read the last finished measurement.
 */
#pragma once
// The developer panel: an overlay layer shown only in developer mode, with buttons that grant
// materials, move time forward, open popups, save or wipe the save game, and a frame rate.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/Screens/ScreenBehaviour.h"

namespace Engine {
// Forward declarations are enough because the header only names these types inside handles.
class Button;
class Image;
class Text;
class Toggle;
}  // namespace Engine

namespace UI::Screens {

class DebugScreen : public ScreenBehaviour {
public:
    Engine::Handle<Engine::Button> AddEnergyButton, AddFameButton, AddXpButton, AddKeysButton, AddCoinsButton, AddGemsButton,
        AddToEveryMaterialButton, TimePlus1h, TimePlus4h, TimePlus8h, ShowAllHidenUIButton, FinishQuestObjectivesButton,
        OpenOutOfEnergyPopupButton, OpenRateBoxPopupButton, SaveButton, ResetSavesDataButton, DebugButton;
    Engine::Handle<Engine::GameObject> DebugHolder;
    Engine::Handle<Engine::Toggle> RecordingToggle;
    Engine::Handle<Engine::Text> RecordingText;
    Engine::Handle<Engine::Image> RecordToggleBgImage;
    Engine::Handle<Engine::Text> FpsText;

    // Null until Start has run, and again once the registered panel is destroyed; check before
    // use.
    static DebugScreen* Instance() { return _instance.Get(); }
    // Unrounded frames per second of the last full window, 0 until the first one has finished.
    float LastFramerate() const { return _lastFramerate; }

    void OnAddEnergyButton();
    void OnAddFameButton();
    void OnAddXpButton();
    void OnAddKeysButton();
    void OnAddCoinsButton();
    void OnAddGemsButton();
    void OnAddToEveryMaterialButton();
    void OnShowAllHidenUIButton();
    void OnFinishQuestObjectives();
    void OnOpenOutOfEnergyPopupButton();
    void OnRateBoxPopupButton();
    void OnSaveClicked();
    void OnAllResetClicked();
    void OnDebugClicked();
    void OnRecordToggleChanged(bool on);
    void OnDevModeChanged();

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool KeepsSiblingPlace() const override { return true; }

private:
    static inline Engine::Handle<DebugScreen> _instance;
    // Length of a measuring window in seconds, compared with the time gathered in _timeCounter.
    float _fpsRefreshTime = 0.5f;
    int _frameCounter = 0;
    float _timeCounter = 0.0f;
    float _lastFramerate = 0.0f;
};

}  // namespace UI::Screens
