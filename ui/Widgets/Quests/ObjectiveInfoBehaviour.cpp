/*
 * Shows quest objectives in two modes that share ShowContent but not the queue. In stacking mode
 * Start subscribes to quest and inventory events, and each event runs RefreshObjective, which
 * looks up the current id, queues states for it and calls SetState. SetState draws the head of
 * _states and starts the routine for its Anim; the routine ends in GoToNextState, which drops the
 * head and moves on until a NONE state rests at the front. Static mode bypasses the queue and
 * draws through ShowStatic. Update only acts after an open popup has held SetState back.
 */
#include "ui/Widgets/Quests/ObjectiveInfoBehaviour.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Components/AnimateAlphaBehaviour.h"
#include "ui/Popups/PopupBase.h"

namespace UI::Widgets::Quests {

namespace {

void SetShown(Engine::Component* component, bool shown) {
    if (component != nullptr) component->gameObject()->SetActive(shown);
}

// The pulse of the progress text and of the check mark.
void Pulse(Engine::Component* component) {
    if (component == nullptr) return;
    Engine::Transform* t = component->transform();
    // Runs 0.25 + 0.5 + 0.5 = 1.25 s, as long as the wait after each Pulse call in the routines,
    // so the queue moves on once the pulse is over. It ends at the absolute scale 1.0, not at the
    // scale the component had before.
    auto sequence = Engine::Tweens::NewSequence();
    sequence.AppendInterval(0.25f);
    sequence.Append(Engine::Tweens::LocalScale(t, 1.5f, 0.5f));
    sequence.Append(Engine::Tweens::LocalScale(t, 1.0f, 0.5f));
    sequence.SetLink(component->gameObject());
}

}  // namespace

// Before Start the id is only stored, because Start calls ShowStatic itself. A stacking line also
// just stores it and picks it up at its next RefreshObjective.
void ObjectiveInfoBehaviour::SetObjectiveId(std::int32_t objectiveId) {
    _objectiveId = objectiveId;
    if (_started && !IsStackingStates) ShowStatic();
}

std::int32_t ObjectiveInfoBehaviour::GetObjectiveId() const {
    Models* models = AppContext::Models.get();
    const auto* definitions = AppContext::Definitions.get();
    if (models == nullptr || definitions == nullptr) return -1;
    // Tested before the pinned id, so even a pinned line reports -1 while a puzzle challenge is
    // on.
    if (models->PuzzleChallangeModels && models->PuzzleChallangeModels->GetActualPuzzleChallange()) return -1;
    if (_objectiveId != -1) return _objectiveId;
    const auto* quests = models->QuestsModel.get();
    const auto* quest = quests ? quests->GetActualQuest() : nullptr;
    if (quest == nullptr) return -1;
    // Inside a level the quest counts only if it belongs to that level's location. With no current
    // level the test is skipped.
    if (const auto* level = models->LevelsModel ? models->LevelsModel->GetCurrentLevel() : nullptr) {
        const auto* location = definitions->GetLocationDefinitionByLevelName(level->GetLevelName());
        if (location == nullptr || location->Id != quest->GetDefinition().LocationId) return -1;
    }
    const auto* step = quest->GetActiveStep();
    if (step == nullptr) return -1;
    const auto* stepDefinition = definitions->QuestStepTable().Find(step->GetDefId());
    if (stepDefinition == nullptr) return -1;
    const auto& ids = stepDefinition->QuestStepObjectiveIds;
    // The step's ids are dealt out by sibling position: with ids {11, 12}, index 1 gets 12 and
    // index 2 gets -1. A static line's Start leaves the index at -1, so without a pinned id it
    // ends here too.
    if (_objectiveIndex < 0 || _objectiveIndex >= static_cast<std::int32_t>(ids.size())) return -1;
    return ids[static_cast<std::size_t>(_objectiveIndex)];
}

// An objective without a record gives a state with only its id set, at 0 of 0; condition types not
// handled below keep those defaults as well.
ObjectiveInfoState ObjectiveInfoBehaviour::GetStateFromObjective(std::int32_t objectiveId) {
    ObjectiveInfoState state;
    state.ObjectiveId = objectiveId;
    const auto* definitions = AppContext::Definitions.get();
    Models* models = AppContext::Models.get();
    const auto* record = definitions ? definitions->ObjectiveTable().Find(objectiveId) : nullptr;
    if (record == nullptr) return state;
    const auto* model = models && models->QuestsModel ? models->QuestsModel->GetQuestStepObjectiveModel(objectiveId) : nullptr;
    using Definition::Quest::ObjectiveType;
    if (record->ConditionType == ObjectiveType::HAVE || record->ConditionType == ObjectiveType::HAVE_BRING) {
        // A missing model counts as no progress, so the line still shows 0 of the wanted amount.
        state.Progress = model ? model->GetProgress() : 0;
        state.ProgressMax = record->Object.Amount;
        state.Sprite = Managers::AssetManager::GetMaterialSprite(record->Object.Id);
    } else if (record->ConditionType == ObjectiveType::TALK_TO) {
        // A talk has no amount, so it becomes 0 of 1 or 1 of 1, which lets AddObjectiveInfoState
        // recognise completion by comparing the two numbers.
        state.Progress = model && model->GetIsFinished() ? 1 : 0;
        state.ProgressMax = 1;
        state.Sprite = Managers::AssetManager::GetNpcSprite(record->Object.Id);
    }
    return state;
}

void ObjectiveInfoBehaviour::Start() {
    _started = true;
    if (!IsStackingStates) {
        ShowStatic();
        return;
    }
    // Read once, so reordering the siblings later does not change which objective this line
    // follows.
    _objectiveIndex = transform()->GetSiblingIndex();
    if (Models* models = AppContext::Models.get()) {
        // Both handlers capture this and are added with it as owner, the key by which OnDestroy
        // removes them; they must not outlive the component.
        if (models->QuestsModel) models->QuestsModel->Events.OnQuestObjectiveFinished.Add(this, [this] { RefreshObjective(); });
        if (models->PlayerModel)
            models->PlayerModel->Events.OnInventoryMaterialsChanged.Add(
                this, [this](const auto&) { RefreshObjective(); });
        _subscribed = true;
    }
    // Has to come before RefreshObjective: Hide empties the queue and would discard the states
    // just added.
    Hide(true);
    if (QuestlineButton) {
        Utils::SceneObjectHelper::ClearOnClickListeners(QuestlineButton.Get());
        Utils::SceneObjectHelper::SetOnClickListener(QuestlineButton.Get(), [this] { OpenQuestlinePopup(); });
    }
    RefreshObjective();
}

void ObjectiveInfoBehaviour::OnDestroy() {
    if (!_subscribed) return;
    if (Models* models = AppContext::Models.get()) {
        if (models->QuestsModel) models->QuestsModel->Events.OnQuestObjectiveFinished.RemoveOwner(this);
        if (models->PlayerModel) models->PlayerModel->Events.OnInventoryMaterialsChanged.RemoveOwner(this);
    }
}

void ObjectiveInfoBehaviour::ShowStatic() {
    const std::int32_t id = GetObjectiveId();
    // An id of 0 counts as no objective, just like -1.
    if (id <= 0) {
        Hide(true);
        return;
    }
    ShowContent(GetStateFromObjective(id));
    Show(true);
}

void ObjectiveInfoBehaviour::Update() {
    // The flag is cleared first because SetState raises it again if it is held back once more.
    // States queued while the popup was open are still in _states and play from there.
    if (_isWaintingToCloseAllPopups && Popups::PopupBase::GetOpenedPopupsCount() == 0) {
        _isWaintingToCloseAllPopups = false;
        SetState();
    }
}

// Raycasts and the button are switched on at once, even when the fade itself takes 0.5 s.
void ObjectiveInfoBehaviour::Show(bool instant) {
    if (AnimateAlphaBehaviour) AnimateAlphaBehaviour->AnimateAlpha(Components::AnimationAlphaType::FadeIn, instant ? 0.0f : 0.5f);
    if (QuestlineImage) QuestlineImage->raycastTarget = true;
    SetShown(QuestlineButton.Get(), true);
}

void ObjectiveInfoBehaviour::Hide(bool instant) {
    // With the queue and active state gone, the next objective starts from empty: an unfinished
    // one then gets a delay but no pulse.
    _states = {};
    _activeState = nullptr;
    if (AnimateAlphaBehaviour) AnimateAlphaBehaviour->AnimateAlpha(Components::AnimationAlphaType::FadeOut, instant ? 0.0f : 0.5f);
    if (QuestlineImage) QuestlineImage->raycastTarget = false;
    // A faded line keeps no tappable button over the level.
    SetShown(QuestlineButton.Get(), false);
}

void ObjectiveInfoBehaviour::RefreshObjective() {
    const std::int32_t id = GetObjectiveId();
    if (id > 0) {
        // Events that do not touch this objective arrive here as well. Unchanged numbers queue
        // nothing, and SetState returns early when the head is already active.
        AddState(id);
        SetState();
        return;
    }
    const bool wasShowing = !_states.empty();
    // Steps still to play stay queued, and GoToNextState hides the line after the last of them.
    RemoveRestingStates(_states);
    // A line whose objective went away with nothing left to play goes out rather than rest on
    // an objective no longer asked for.
    if (wasShowing && _states.empty()) Hide(false);
}

void ObjectiveInfoBehaviour::AddState(std::int32_t objectiveId) {
    AddObjectiveInfoState(_states, GetStateFromObjective(objectiveId));
}

void ObjectiveInfoBehaviour::ShowContent(const ObjectiveInfoState& state) {
    if (Image) Image->sprite = state.Sprite;
    if (ObjectiveText) ObjectiveText->text = state.GetObjectiveTest();
    if (ProgressText) ProgressText->text = state.GetProgressText();
    if (ProgressSlider) ProgressSlider->SetValue(state.GetProgressPercentage());
}

void ObjectiveInfoBehaviour::SetState() {
    // Compares pointers, not contents: the head already on screen is not restarted, so states
    // queued during an animation wait for its routine to finish.
    if (_states.empty() || _states.front() == _activeState) return;
    if (Popups::PopupBase::GetOpenedPopupsCount() >= 1) {
        // The head stays queued and undrawn until Update calls SetState again.
        _isWaintingToCloseAllPopups = true;
        return;
    }
    Show(false);
    // A shared_ptr copy, so the state stays alive here even if _states changes.
    const auto head = _states.front();
    ShowContent(*head);
    switch (head->Anim) {
        case ObjectiveInfoAnim::FINISH: StartRoutine(AnimFinish()); break;
        case ObjectiveInfoAnim::UPDATE: StartRoutine(AnimUpdate()); break;
        case ObjectiveInfoAnim::DELAY: StartRoutine(AnimDelay()); break;
        // No routine runs for a resting state; the line stays on it until a later RefreshObjective
        // changes the queue.
        case ObjectiveInfoAnim::NONE: break;
    }
    _activeState = head;
}

void ObjectiveInfoBehaviour::GoToNextState() {
    // Only played steps are dropped, while a NONE head stays as what the line shows. [DELAY,
    // UPDATE, NONE] becomes [UPDATE, NONE] after 0.25 s and [NONE] 1.5 s later.
    if (!_states.empty() && _states.front()->Anim != ObjectiveInfoAnim::NONE) _states.erase(_states.begin());
    if (!_states.empty())
        SetState();
    else
        Hide(false);
}

Engine::Routine ObjectiveInfoBehaviour::AnimDelay() {
    co_await Engine::Wait::Seconds(0.25f);
    GoToNextState();
}

Engine::Routine ObjectiveInfoBehaviour::AnimUpdate() {
    co_await Engine::Wait::Seconds(0.25f);
    Pulse(ProgressText.Get());
    co_await Engine::Wait::Seconds(1.25f);
    GoToNextState();
}

// The check mark stands in for the progress text, which is restored before the next state is
// drawn. This step takes 1.75 s, so a completion played in full lasts 0.25 + 1.5 + 1.75 = 3.5 s.
Engine::Routine ObjectiveInfoBehaviour::AnimFinish() {
    co_await Engine::Wait::Seconds(0.25f);
    SetShown(CheckImage.Get(), true);
    SetShown(ProgressText.Get(), false);
    co_await Engine::Wait::Seconds(0.25f);
    Pulse(CheckImage.Get());
    co_await Engine::Wait::Seconds(1.25f);
    SetShown(CheckImage.Get(), false);
    SetShown(ProgressText.Get(), true);
    GoToNextState();
}

void ObjectiveInfoBehaviour::OpenQuestlinePopup() {
    if (!OpenQuestlineOnClick) return;
    Models* models = AppContext::Models.get();
    const auto* questline = models && models->QuestsModel ? models->QuestsModel->GetActualQuestline() : nullptr;
    if (questline == nullptr) return;
    // Calling an empty std::function throws, so a click does nothing until an opener has been set.
    if (QuestlinePopupOpener) QuestlinePopupOpener(questline->GetDefId());
}

void ObjectiveInfoBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ObjectiveInfoBehaviour, "UI.Widgets.Quests.ObjectiveInfoBehaviour",
                              field("IsStackingStates", &ObjectiveInfoBehaviour::IsStackingStates),
                              field("OpenQuestlineOnClick", &ObjectiveInfoBehaviour::OpenQuestlineOnClick),
                              field("Image", &ObjectiveInfoBehaviour::Image),
                              field("ProgressText", &ObjectiveInfoBehaviour::ProgressText),
                              field("AnimateAlphaBehaviour", &ObjectiveInfoBehaviour::AnimateAlphaBehaviour),
                              field("CheckImage", &ObjectiveInfoBehaviour::CheckImage),
                              field("QuestlineButton", &ObjectiveInfoBehaviour::QuestlineButton),
                              field("QuestlineImage", &ObjectiveInfoBehaviour::QuestlineImage),
                              field("ObjectiveText", &ObjectiveInfoBehaviour::ObjectiveText),
                              field("ProgressSlider", &ObjectiveInfoBehaviour::ProgressSlider));
}

}  // namespace UI::Widgets::Quests
