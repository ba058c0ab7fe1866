#pragma once
// The tutorial layer of the UI scene: runs one designer-made tutorial at a time, a step at a
// time. A step shows a panel, may frame a tagged UI element or world object, runs its actions
// and ends on the next button or the frame, a drag or pinch past the click threshold, or a
// camp visit. Saving is locked while a tutorial runs; the last step records it as finished.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gamestate/records/RecordEnums.h"
#include "ui/Screens/ScreenBehaviour.h"
#include "ui/Tutorial/TutorialComponentTag.h"
#include "ui/Tutorial/TutorialTypes.h"

namespace UI::Tutorial {

// What the layer needs of the level above it: the level camera starts its drag from the same
// press as a drag gesture. App installs it; the null one does nothing.
class ITutorialCamera {
public:
    virtual ~ITutorialCamera() = default;
    virtual void SetMouseButtonDown() = 0;
    static ITutorialCamera& NullService();
};

class TutorialScreen : public Screens::ScreenBehaviour {
public:
    Engine::Handle<Engine::Button> NextButton;
    Engine::Handle<Engine::Text> TutorialText;
    Engine::Handle<Engine::GameObject> TutorialImageHolder;
    Engine::Handle<Engine::Image> TutorialImage;
    Engine::Handle<Engine::Button> FocusButton;
    Engine::Handle<Engine::GameObject> FocusArrow;
    Engine::Handle<Engine::GameObject> Panel;
    std::vector<Engine::Handle<Engine::Image>> BorderImages;
    Engine::Handle<Engine::GameObject> MiddleScreenHolder;
    std::vector<TutorialSetting> TutorialSettings;

    // Raised once per started tutorial, before its first step shows.
    static inline Engine::Event<> TutorialInitializedEvent;

    // Starts a tutorial; refused with an error line while another one runs or without the layer.
    static void Init(TutorialId tutorialId);
    static bool IsAnyTutorialActive();
    static TutorialId CurrentTutorialId();
    // The camp scene reports a visit: a step waiting for it ends.
    static void OnCampVisited();
    static TutorialScreen* Instance() { return _instance.Get(); }

    // The popups a step's actions press or open register what the action does; an action
    // with nothing registered logs a warning.
    static void SetActionHandler(TutorialAction action, std::function<void()> handler);

    void ClickOnNextButton();
    // The current step, or null when no setting runs or the index lies outside its steps.
    const TutorialStepData* GetActualStepData() const;
    void RefreshStep();
    // Ends the running tutorial and unlocks saving; nothing while none runs.
    void DeinitTutorial();
    static void SetRectTransform(Engine::RectTransform& rect, Engine::Vector3 position, Engine::Vector3 size);

    static std::string TutorialIdName(TutorialId id);
    int ActiveStepIndex() const { return _activeTutorialStepIndex; }
    const TutorialComponentTag* ActiveFocusTarget() const { return _activeTutorialComponentTag.Get(); }

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool KeepsSiblingPlace() const override { return true; }

private:
    void RunAction(TutorialAction action);
    void NextStep();
    // True when the gesture ended the step this frame.
    bool TrackGesture(const TutorialStepData& step);
    void PlaceFocus(const TutorialStepData& step);
    void CollapseFocus();
    void KeepAbovePopups();

    static inline Engine::Handle<TutorialScreen> _instance;
    static std::map<TutorialAction, std::function<void()>>& Handlers();

    TutorialId _tutorialId = TutorialId::NONE;
    Engine::Handle<TutorialComponentTag> _activeTutorialComponentTag;
    const TutorialSetting* _activeTutorialSetting = nullptr;
    int _activeTutorialStepIndex = -1;
    float _activeTimeOnStep = 0.0f;
    Engine::Handle<Engine::GameObject> _middleScreen;
    Engine::Vector3 _mouseDownPosition;
    bool _isMouseDown = false;
    float _touchFingersDistance = -1.0f;
    // Where the layer sits among the screens while it is over the popups.
    Engine::Handle<Engine::Transform> _homeParent;
    int _homeIndex = 0;
};

}  // namespace UI::Tutorial
