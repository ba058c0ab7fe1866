#pragma once
// One objective line: icon, title, progress text, slider, check mark. The stacking form (the
// HUD's lines, siblings under one parent) follows the actual quest's active step by its sibling
// index and plays each change through its queue of display states, waiting while any popup is
// open; the static form (inside the quest panels) shows one pinned objective as it is.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/Widgets/Quests/ObjectiveInfoState.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace UI::Components {
class AnimateAlphaBehaviour;
}

namespace UI::Widgets::Quests {

class ObjectiveInfoBehaviour : public Engine::Component {
public:
    bool IsStackingStates = true;
    bool OpenQuestlineOnClick = false;
    Engine::Handle<Engine::Image> Image;
    Engine::Handle<Engine::Text> ProgressText;
    Engine::Handle<Components::AnimateAlphaBehaviour> AnimateAlphaBehaviour;
    Engine::Handle<Engine::Image> CheckImage;
    Engine::Handle<Engine::Button> QuestlineButton;
    Engine::Handle<Engine::Image> QuestlineImage;
    Engine::Handle<Engine::Text> ObjectiveText;
    Engine::Handle<Engine::Slider> ProgressSlider;

    // Pins the widget to one objective (-1 follows the quest again).
    void SetObjectiveId(std::int32_t objectiveId);
    void Show(bool instant);
    void Hide(bool instant);
    void RefreshObjective();
    void OpenQuestlinePopup();

    // The objective shown now, -1 for none.
    std::int32_t GetObjectiveId() const;
    // The state a widget would show for an objective now.
    static ObjectiveInfoState GetStateFromObjective(std::int32_t objectiveId);

    const ObjectiveInfoStates& States() const { return _states; }
    const ObjectiveInfoState* ActiveState() const { return _activeState.get(); }
    bool IsWaitingToCloseAllPopups() const { return _isWaintingToCloseAllPopups; }

    // Set by the questline popup's registration: the popup sits above these lines.
    static inline std::function<void(std::int32_t questlineId)> QuestlinePopupOpener;

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddState(std::int32_t objectiveId);
    void SetState();
    void GoToNextState();
    void ShowContent(const ObjectiveInfoState& state);
    void ShowStatic();
    Engine::Routine AnimDelay();
    Engine::Routine AnimUpdate();
    Engine::Routine AnimFinish();

    std::int32_t _objectiveIndex = -1;
    std::int32_t _objectiveId = -1;
    ObjectiveInfoStates _states;
    std::shared_ptr<ObjectiveInfoState> _activeState;
    bool _isWaintingToCloseAllPopups = false;
    bool _started = false;
    bool _subscribed = false;
};

}  // namespace UI::Widgets::Quests
