/*
 * Runs a tutorial as a walk through the steps of one setting. Init locks saving, picks the setting
 * and shows step 0 through RefreshStep; after that a button click, a gesture seen in Update or a
 * reported camp visit calls NextStep, which raises the index and refreshes again. Update also
 * keeps the layer over the popups and looks for the step's focus target until it is found.
 * DeinitTutorial undoes what Init did, and `_tutorialId` tells all of them whether a tutorial is
 * running.
 */
#include "ui/Tutorial/TutorialScreen.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiView.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "frame/services/ServiceTable.h"
#include "frame/services/analytics/AnalyticsManager.h"
#include "gamestate/models/SaveLoadManager.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Tutorial {

ITutorialCamera& ITutorialCamera::NullService() {
    struct None final : ITutorialCamera {
        void SetMouseButtonDown() override {}
    };
    // A local static, so the returned reference stays valid after the call.
    static None none;
    return none;
}

namespace {

// Gives the enum's number as text, for the warning in RunAction.
std::string TutorialActionName(TutorialAction action) { return std::to_string(static_cast<int>(action)); }

}  // namespace

std::map<TutorialAction, std::function<void()>>& TutorialScreen::Handlers() {
    // Built on first use, so handlers can be set at any point of startup. The two entries here are
    // defaults that SetActionHandler can replace or remove like others.
    static std::map<TutorialAction, std::function<void()>> handlers{
        {TutorialAction::MAP_OPEN, [] { AppContext::StartMap(false); }},
        {TutorialAction::CAMP_OPEN, [] { AppContext::StartCamp(false); }},
    };
    return handlers;
}

void TutorialScreen::SetActionHandler(TutorialAction action, std::function<void()> handler) {
    // An empty function removes the entry. Were it stored, RunAction would find it and the call
    // would throw std::bad_function_call instead of logging the warning.
    if (handler)
        Handlers()[action] = std::move(handler);
    else
        Handlers().erase(action);
}

void TutorialScreen::Awake() {
    _instance = this;
    // In developer mode the borders show as magenta at 0.2 alpha; otherwise their alpha is 0 and
    // they cannot be seen.
    const Engine::Color border = Constants::DEVELOPER_MODE ? Engine::Color{1.0f, 0.0f, 1.0f, 0.2f} : Engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    for (auto& image : BorderImages)
        if (auto* i = image.Get()) i->color = border;
}

void TutorialScreen::OnDestroy() {
    if (_instance.Get() != this) return;
    // Ends a tutorial that is still running, so that its save lock does not outlive the layer.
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
        case TutorialId::TUTORIAL_FIRST_DOOR: return "TUTORIAL_FIRST_DOOR";
        case TutorialId::TUTORIAL_LASER_TURN: return "TUTORIAL_LASER_TURN";
    }
    // Reached by values that have no enumerator: 42 would give "42". The switch has no default
    // label, which lets compilers that check enum switches report a missing case.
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
    // Taken only after both refusals above, so each lock made here is matched by the unlock in
    // DeinitTutorial.
    SaveLoadManager::LockSaving();
    Engine::Log::Info("DEBUB - Tutorial started '" + TutorialIdName(tutorialId) + "'");
    // Must be set before DeinitTutorial can be of use, because that returns at once while the id
    // is NONE. The failure path below depends on it to release the lock.
    screen->_tutorialId = tutorialId;
    screen->gameObject()->SetActive(true);
    screen->KeepAbovePopups();
    // The UI framework keeps no queue of popups waiting to show: the blocked ones that are
    // open close on the event below.
    screen->_activeTutorialSetting = nullptr;
    // The first setting with the id wins. The pointer kept here leads into the vector, so
    // TutorialSettings must not be changed while a tutorial runs.
    for (const auto& setting : screen->TutorialSettings)
        if (setting.TutorialId == tutorialId) {
            screen->_activeTutorialSetting = &setting;
            break;
        }
    screen->_activeTutorialStepIndex = 0;
    if (screen->_activeTutorialSetting == nullptr) {
        // Gives back the save lock and hides the layer again, both already done by this point.
        screen->DeinitTutorial();
        Engine::Log::Error("TutorialId: " + TutorialIdName(tutorialId) + " does not exist!");
        return;
    }
    TutorialInitializedEvent.RaiseGuarded("TutorialScreen.TutorialInitializedEvent");
    // A subscriber may have ended it (or the layer may be gone) before the first step.
    if (_instance.Get() == screen && screen->_tutorialId == tutorialId) screen->RefreshStep();
}

void TutorialScreen::OnCampVisited() {
    TutorialScreen* screen = _instance.Get();
    if (screen == nullptr) return;
    const TutorialStepData* step = screen->GetActualStepData();
    // The id is tested as well as the step, because the setting and the index keep their values
    // after a tutorial ends and GetActualStepData may still return a step.
    if (step != nullptr && screen->_tutorialId != TutorialId::NONE && step->GoToNextStep == TutorialToNextStepType::CAMP_VISITED)
        screen->NextStep();
}

const TutorialStepData* TutorialScreen::GetActualStepData() const {
    if (_activeTutorialSetting == nullptr || _activeTutorialStepIndex < 0) return nullptr;
    const auto& steps = _activeTutorialSetting->TutorialStepDatas;
    if (static_cast<std::size_t>(_activeTutorialStepIndex) >= steps.size()) return nullptr;
    return &steps[static_cast<std::size_t>(_activeTutorialStepIndex)];
}

void TutorialScreen::ClickOnNextButton() { NextStep(); }

// The index may run past the end: GetActualStepData then gives null and RefreshStep ends the
// tutorial.
void TutorialScreen::NextStep() {
    ++_activeTutorialStepIndex;
    RefreshStep();
}

void TutorialScreen::CollapseFocus() {
    // The button's object stays active; its zero size is what takes the frame off the screen.
    if (auto* button = FocusButton.Get())
        if (auto* rect = button->GetComponent<Engine::RectTransform>()) SetRectTransform(*rect, {}, {});
}

// Shows the step at the current index. It first drops what the previous step left behind, then
// fills the widgets, runs the actions and, on the last step, closes the tutorial before returning.
void TutorialScreen::RefreshStep() {
    _activeTimeOnStep = 0.0f;
    _activeTutorialComponentTag.Reset();
    // Forgetting the press makes the next gesture step measure from its own starting point, not
    // from the one that ended this step.
    _isMouseDown = false;
    _touchFingersDistance = -1.0f;
    CollapseFocus();
    if (auto* old = _middleScreen.Get()) Engine::Destroy(old);
    _middleScreen.Reset();

    const TutorialStepData* step = GetActualStepData();
    // Also the way out for a setting without steps. It ends here without being recorded as
    // finished, as that happens only at the bottom of this method.
    if (step == nullptr) {
        DeinitTutorial();
        return;
    }
    if (step->MiddleScreenTemplate && MiddleScreenHolder)
        _middleScreen = Engine::Instantiate(step->MiddleScreenTemplate, MiddleScreenHolder->transform());

    if (auto* image = TutorialImage.Get()) image->sprite = step->Sprite;
    if (auto* holder = TutorialImageHolder.Get()) holder->SetActive(step->Sprite != nullptr);
    if (auto* text = TutorialText.Get()) text->text = step->Text;
    if (auto* panel = Panel.Get()) panel->SetActive(step->ShowPanel);

    // Either button may be the one that advances, depending on the step. Both are cleared so that
    // the one used before cannot still move the tutorial on.
    Utils::SceneObjectHelper::ClearOnClickListeners(NextButton.Get());
    Utils::SceneObjectHelper::ClearOnClickListeners(FocusButton.Get());
    Utils::SceneObjectHelper::SetOnClickListener(step->ShowNextButton ? NextButton.Get() : FocusButton.Get(),
                                                 [this] { ClickOnNextButton(); });
    if (auto* next = NextButton.Get()) next->gameObject()->SetActive(step->ShowNextButton);

    if (auto* arrow = FocusArrow.Get()) {
        // Hidden until PlaceFocus has found a target; only the direction is set now.
        arrow->SetActive(false);
        arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, ArrowAngle(step->ArrowDirection)});
    }

    // The step's data lives in the setting, which nothing below changes.
    const TutorialStepData& current = *step;
    // Actions run when the step appears, not when it ends.
    for (TutorialAction action : current.TutorialActions) RunAction(action);
    AnalyticsManager::Log_TutorialStep(current.TutorialActionName);

    const auto& steps = _activeTutorialSetting->TutorialStepDatas;
    // The last step does not wait for input. With three steps, 0 and 1 stay until they are ended,
    // while 2 runs its actions, is logged and closes the tutorial in this same call. A setting
    // with one step therefore starts and ends inside Init.
    if (static_cast<std::size_t>(_activeTutorialStepIndex) + 1 == steps.size()) {
        // Copied first, because DeinitTutorial sets the member back to NONE.
        const TutorialId id = _tutorialId;
        DeinitTutorial();
        if (auto* player = Widgets::Hud::GamePlayer()) player->FinishedTutorialId(id);
    }
}

void TutorialScreen::RunAction(TutorialAction action) {
    if (action == TutorialAction::NONE) return;
    auto& handlers = Handlers();
    auto found = handlers.find(action);
    if (found == handlers.end()) {
        Engine::Log::Warning("Tutorial action " + TutorialActionName(action) + " has nothing to run");
        return;
    }
    // The function is called from its place in the map, so a handler must leave its own entry
    // alone until it returns.
    found->second();
}

void TutorialScreen::DeinitTutorial() {
    // Makes repeated calls harmless: the save lock is released once for each tutorial started.
    if (_tutorialId == TutorialId::NONE) return;
    gameObject()->SetActive(false);
    // Back among the screens, whose reordering counts on this layer's place there.
    if (Engine::Transform* home = _homeParent.Get()) {
        transform()->SetParent(home, false);
        transform()->SetSiblingIndex(_homeIndex);
        // Clearing the handle lets KeepAbovePopups record a new home the next time a tutorial
        // runs.
        _homeParent.Reset();
    }
    Utils::SceneObjectHelper::ClearOnClickListeners(NextButton.Get());
    Utils::SceneObjectHelper::ClearOnClickListeners(FocusButton.Get());
    SaveLoadManager::UnlockSaving(false);
    // Only the id marks the end; the setting pointer and the step index are left as they are until
    // the next Init.
    _tutorialId = TutorialId::NONE;
}

void TutorialScreen::SetRectTransform(Engine::RectTransform& rect, Engine::Vector3 position, Engine::Vector3 size) {
    // With both anchors on the same point, `sizeDelta` is the size itself and not a margin against
    // the parent. Only x and y of `size` are used.
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {0.5f, 0.5f};
    rect.transform()->SetPosition(position);
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {size.x, size.y};
    rect.transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

bool TutorialScreen::TrackGesture(const TutorialStepData& step) {
    const bool drag = step.GoToNextStep == TutorialToNextStepType::GESTURE_DRAG;
    if (!drag && step.GoToNextStep != TutorialToNextStepType::GESTURE_ZOOM) return false;
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    // Only the first press is taken, so the starting point stays fixed while the gesture is
    // followed.
    if (Engine::Input::PointerDown() && !_isMouseDown) {
        // This layer updates before the level camera (the UI scene is made first), so the
        // camera's own press step comes after this and still drops a press over the interface.
        Service<ITutorialCamera>().SetMouseButtonDown();
        _mouseDownPosition = {pointer.x, pointer.y, 0.0f};
        _isMouseDown = true;
    }
    // A release drops the gesture before any distance is measured, so the threshold has to be
    // passed while the pointer is still held.
    if (Engine::Input::PointerUp()) {
        _isMouseDown = false;
        return false;
    }
    if (!_isMouseDown) return false;
    if (drag) {
        const float dx = pointer.x - _mouseDownPosition.x, dy = pointer.y - _mouseDownPosition.y;
        // The straight distance counts, in any direction: a move of 30 and -40 gives 50. Landing
        // exactly on the threshold is not enough.
        if (std::sqrt(dx * dx + dy * dy) > Constants::CLICK_THRESHOLD) {
            NextStep();
            return true;
        }
        return false;
    }
    const auto& touches = Engine::Input::Touches();
    if (touches.size() < 2) {
        // -1 means that no starting distance is known. When a finger lifts, the next pinch is
        // measured afresh.
        _touchFingersDistance = -1.0f;
        return false;
    }
    const float dx = touches[0].position.x - touches[1].position.x, dy = touches[0].position.y - touches[1].position.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The first frame with two fingers only stores their distance, so the change it sees is 0.
    if (_touchFingersDistance < 0.0f) _touchFingersDistance = d;
    // Spreading and pinching count alike: going from 200 to 250 or from 200 to 150 is a change of
    // 50.
    if (std::fabs(_touchFingersDistance - d) > Constants::CLICK_THRESHOLD) {
        NextStep();
        return true;
    }
    return false;
}

void TutorialScreen::PlaceFocus(const TutorialStepData& step) {
    // With a delay of 0.5 and frames of 0.2 the time grows to 0.2, 0.4 and 0.6, and the fourth
    // call is the first to look for the target. A delay of 0 looks at once.
    if (_activeTimeOnStep < step.Delay) {
        _activeTimeOnStep += Engine::Time::deltaTime;
        return;
    }
    TutorialComponentTag* target = TutorialComponentTag::GetTutorialTagComponent(step.FocusOn);
    // The target may not have started yet. Nothing is stored, so Update calls again next frame and
    // the search is repeated.
    if (target == nullptr) return;
    // Once this is set Update stops calling here, so the frame is placed once and does not follow
    // a target that moves.
    _activeTutorialComponentTag = target;
    auto* frame = FocusButton.Get() ? FocusButton->GetComponent<Engine::RectTransform>() : nullptr;
    if (frame != nullptr) {
        if (const auto* rect = target->GetComponent<Engine::RectTransform>()) {
            frame->sizeDelta = rect->sizeDelta;
            // A position refers to the pivot, so the pivot has to be copied too for the frame to
            // cover the element.
            frame->pivot = rect->pivot;
            frame->transform()->SetLocalScale(target->transform()->localScale());
            frame->transform()->SetPosition(target->transform()->position());
        } else if (Engine::Camera* camera = Engine::Camera::main()) {
            // An object without a RectTransform has no size to copy, so it gets a fixed frame of
            // 500 by 350 around its point on the screen.
            SetRectTransform(*frame, camera->WorldToScreenPoint(target->transform()->position()), {500.0f, 350.0f, 0.0f});
        }
    }
    if (auto* arrow = FocusArrow.Get()) arrow->SetActive(step.ArrowDirection != ArrowDirection::NONE);
    _activeTimeOnStep += Engine::Time::deltaTime;
}

void TutorialScreen::KeepAbovePopups() {
    // Popups show on a canvas of their own over the screens; the steps point at their buttons
    // and a step's panel lies on them, so a running tutorial's layer goes over the latest one.
    Engine::Canvas* popups = Engine::UiView::PopupCanvas();
    if (popups == nullptr) return;
    Engine::Transform* t = transform();
    if (t->parent() != popups->transform()) {
        // Only the first move away from the screens records the home. A later move from one popup
        // canvas to another must not overwrite it, or DeinitTutorial would put the layer back in
        // the wrong place.
        if (!_homeParent) {
            _homeParent = t->parent();
            _homeIndex = t->GetSiblingIndex();
        }
        t->SetParent(popups->transform(), false);
    }
    const auto above = popups->transform()->Children();
    // This runs every frame, so the order is touched only when something else has come to lie on
    // top.
    if (above.empty() || above.back() != t) t->SetAsLastSibling();
}

void TutorialScreen::Update() {
    const TutorialStepData* step = GetActualStepData();
    if (step == nullptr || _tutorialId == TutorialId::NONE) return;
    KeepAbovePopups();
    // When the gesture has ended the step, `step` is no longer the current one and the tutorial
    // may be over, so nothing more is done with it this frame.
    if (TrackGesture(*step)) return;
    // A step waiting for a camp visit gets no frame, and one whose target is already found needs
    // no further search.
    if (step->GoToNextStep == TutorialToNextStepType::CAMP_VISITED || _activeTutorialComponentTag) return;
    if (step->FocusOn == TutorialTag::NONE) {
        CollapseFocus();
        return;
    }
    PlaceFocus(*step);
}

void TutorialScreen::RegisterType() {
    using Screens::ScreenBehaviour;
    // Done first, as the TutorialSettings field registered below is made of these types.
    RegisterTutorialDataTypes();
    ENGINE_REGISTER_DERIVED_COMPONENT(Tutorial::TutorialScreen, ScreenBehaviour, "UI.Tutorial.TutorialScreen",
                                      field("NextButton", &TutorialScreen::NextButton),
                                      field("TutorialText", &TutorialScreen::TutorialText),
                                      field("TutorialImageHolder", &TutorialScreen::TutorialImageHolder),
                                      field("TutorialImage", &TutorialScreen::TutorialImage),
                                      field("FocusButton", &TutorialScreen::FocusButton),
                                      field("FocusArrow", &TutorialScreen::FocusArrow), field("Panel", &TutorialScreen::Panel),
                                      field("BorderImages", &TutorialScreen::BorderImages),
                                      field("MiddleScreenHolder", &TutorialScreen::MiddleScreenHolder),
                                      field("TutorialSettings", &TutorialScreen::TutorialSettings));
}

}  // namespace UI::Tutorial
