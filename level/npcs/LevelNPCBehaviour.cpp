/*
 * Runs an NPC through its list of states: the record's StatesIndex selects the state that decides
 * the icon overhead, the text, the actions and the rewards. InteractUse takes the saving lock,
 * runs the opening actions and shows the text; OnSpeechPopupClose runs the closing actions, pays
 * rewards, tells the quests and gives the lock back. Each path after the lock is taken must
 * release it exactly once. Level actions may destroy the NPC or switch its state, so the handle is
 * tested and the state fetched again after they run.
 */
#include "level/npcs/LevelNPCBehaviour.h"

#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/CharacterSmallActions.h"
#include "actors/camera/LevelCamera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/models/quests/QuestsModel.h"
#include "level/components/ContentField.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"
#include "level/levelactions/LevelActionSpecials.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Components {

void LevelNPCBehaviour::Init() {
    ActorCharacter::Init();
    if (!_animator) _animator = Engine::Handle<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    // Points at the definition without owning it. It stays null without a record or definitions,
    // and MoveToTile then does nothing.
    if (Content && AppContext::Definitions) _definition = &AppContext::Definitions->GetNPCDefinitionById(Content->DefinitionId);
    const std::int32_t ownId = Content ? Content->DefinitionId : 1;
    // Pages that name no speaker are given this NPC: with DefinitionId 7, an NpcId of 0 becomes 7
    // while 3 stays 3. Without a record the speaker is 1.
    for (auto& state : States)
        for (auto& page : state.TextData)
            if (page.NpcId < 1) page.NpcId = ownId;
    OnChangeState();
}

// Null without a record or when its index lies outside States: with 3 states, 0 to 2 are accepted.
// The pointer refers into States, so it must not be kept across a change to that vector.
const NpcState* LevelNPCBehaviour::CurrentState() const {
    if (!Content || Content->StatesIndex < 0 || Content->StatesIndex >= static_cast<std::int32_t>(States.size()))
        return nullptr;
    return &States[static_cast<std::size_t>(Content->StatesIndex)];
}

// Removes the old icon and circle before looking at the state, so a state without an emoticon ends
// up with neither and repeated calls do not pile them up.
void LevelNPCBehaviour::OnChangeState() {
    if (auto* marker = _emoticonMarker.Get()) Engine::Destroy(marker);
    _emoticonMarker.Reset();
    if (auto* circle = _circleUnderNpc.Get()) Engine::Destroy(circle);
    _circleUnderNpc.Reset();

    const NpcState* state = CurrentState();
    if (state == nullptr || state->NpcEmoticon == NpcEmoticon::NONE) return;
    const Engine::Vector3 position = transform()->position();
    // The circle is for new quests alone. It is placed under this NPC's transform, whereas the
    // icon has to be moved by Update.
    if (state->NpcEmoticon == NpcEmoticon::QuestNew) {
        auto* appContext = AppContext::GetInstance();
        if (appContext != nullptr && appContext->CircleUnderNpcPrefab)
            _circleUnderNpc = Engine::Handle<Engine::GameObject>(
                Engine::Instantiate(appContext->CircleUnderNpcPrefab, transform(), position));
    }
    // The 1.5 offset is the one Update uses; a different height here would make the icon jump on
    // the next frame. The interface may answer null, which leaves the handle empty.
    _emoticonMarker = Engine::Handle<Engine::GameObject>(Service<ILevelTalkUi>().CreateEmoticonBubble(
        position + Engine::Vector3{0.0f, 1.5f, 0.0f}, state->NpcEmoticon, this));
}

void LevelNPCBehaviour::InteractUse() {
    if (CurrentState() == nullptr) return;
    // Taken before the opening actions and held until the talk is over, which may be long after
    // this method returns.
    SaveLoadManager::LockSaving();
    Engine::Handle<LevelNPCBehaviour> self(this);
    LevelActions::ExecuteLevelActionsSilently(CurrentState()->ActionsOnOpen);
    // The object no longer exists on this path, so nothing but static calls may be made before
    // returning.
    if (!self) {
        SaveLoadManager::UnlockSaving(false);
        return;
    }
    // The open actions may have switched the state.
    const NpcState* state = CurrentState();
    if (state == nullptr) {
        SaveLoadManager::UnlockSaving(false);
        return;
    }
    if (state->IsInBubble) {
        Service<ILevelTalkUi>().ShowSpeechBubble(transform()->position() + Engine::Vector3{0.0f, 2.0f, 0.0f},
                                                 state->TextData);
        // A bubble reports no close, so the closing steps run at once, without waiting for the
        // pages to be read. They also release the lock.
        OnSpeechPopupClose();
        return;
    }
    // The callback holds a handle because the NPC may be destroyed while the popup is open. The
    // closing steps are then skipped, but the lock is still released.
    const bool opened = Service<ILevelTalkUi>().OpenSpeechPopup(state->TextData, state->ShowCinematicStripes, [self] {
        if (auto* npc = self.Get()) npc->OnSpeechPopupClose();
        else SaveLoadManager::UnlockSaving(false);
    });
    // No popup, no close to wait for: the lock taken above goes back at once.
    if (!opened) SaveLoadManager::UnlockSaving(false);
}

void LevelNPCBehaviour::OnSpeechPopupClose() {
    Engine::Handle<LevelNPCBehaviour> self(this);
    // Runs first and may switch the state, so the rewards and the camera setting below come from
    // the state that is current afterwards.
    if (const NpcState* state = CurrentState()) LevelActions::ExecuteLevelActionsSilently(state->ActionsOnClose);
    if (!self || !Content) {
        SaveLoadManager::UnlockSaving(false);
        return;
    }
    // Rewards are paid while the last recorded index is below the current one: 0 and 1 pays, 1 and
    // 1 does not, and neither does a step back from 2 to 1.
    if (const NpcState* state = CurrentState();
        state != nullptr && Content->StatesLastIndex < Content->StatesIndex && !state->Rewards.empty())
        Commands::Material::MaterialsAddCommand{state->Rewards};
    // Must follow the reward check, which reads StatesLastIndex from the same record this command
    // receives.
    Commands::Level::NPCSetLastStateCommand{*Content};
    // The camera stays put when there is no level manager or no player.
    if (const NpcState* state = CurrentState(); state != nullptr && state->FocusBackToPlayer)
        if (auto* hub = AppContext::LevelManager.Get(); hub != nullptr && hub->GetPlayer() != nullptr) {
            const Engine::Vector3 at = hub->GetPlayer()->transform()->position();
            LevelCamera::FocusOn(at, LevelCamera::GetFocusTime(at));
        }
    if (auto* models = AppContext::Models.get(); models != nullptr && models->QuestsModel &&
                                                  !models->QuestsModel->Events.OnPlayerTalkTo.Empty())
        models->QuestsModel->Events.OnPlayerTalkTo.Raise({Content->DefinitionId});
    // Released last, so the rewards and quest event above still fall under the lock.
    SaveLoadManager::UnlockSaving(false);
}

// Queues the whole sequence first and starts it at the end: the optional opening animation, a walk
// to each target in list order, the optional closing animation, idle and the optional turn to the
// camera. Without a definition there are no walking or climbing speeds, so nothing is queued.
void LevelNPCBehaviour::MoveToTile(const std::vector<Engine::Handle<Engine::Transform>>& transforms,
                                   const std::string& customAnimationBeforeMovement,
                                   const std::string& customAnimationAfterMovement, bool lookToCameraAfterFinish) {
    if (_definition == nullptr) return;
    using namespace Actors::Actions;
    auto& queue = GetActionQueue();
    if (!customAnimationBeforeMovement.empty())
        queue.AddToQueue(std::make_shared<ActionCharacterPlayCustomAnimation>(this, customAnimationBeforeMovement));
    for (const auto& entry : transforms) {
        const Engine::Transform* target = entry.Get();
        if (target == nullptr) continue;
        // Read while queueing, so moving a target later does not change the walk. Empty targets
        // are skipped and the rest still count.
        const Engine::Vector3 p = target->position();
        queue.AddToQueue(std::make_shared<ActionCharacterMove>(Utils::RoundToInt(p.x), Utils::RoundToInt(p.z),
                                                               _definition->SpeedWalk, _definition->SpeedClimb, this,
                                                               Actors::ActorType::NPC));
    }
    if (!customAnimationAfterMovement.empty())
        queue.AddToQueue(std::make_shared<ActionCharacterPlayCustomAnimation>(this, customAnimationAfterMovement));
    // Added in all cases, so the NPC does not stay in the pose of the last walk or custom
    // animation.
    queue.AddToQueue(std::make_shared<ActionCharacterPlayCustomAnimation>(this, Constants::PLAYER_ANIMATION_IDLE));
    if (lookToCameraAfterFinish) queue.AddToQueue(std::make_shared<ActionCharacterTurnToCamera>(this, 1.0f));
    queue.StartActionInQueue();
}

void LevelNPCBehaviour::PlayAnimation(const std::string& animationName) {
    if (auto* animator = _animator.Get()) animator->Play(animationName);
}

// Answers 0 when the animator is missing or has no such state, so a caller waiting for this time
// does not wait at all.
float LevelNPCBehaviour::GetCustomAnimationTime(const std::string& animationName) const {
    const auto* animator = _animator.Get();
    if (animator == nullptr || !animator->HasState(animationName)) return 0.0f;
    return animator->ClipLength(animationName);
}

void LevelNPCBehaviour::Update() {
    ActorCharacter::Update();  // the head action first
    // Empty when the state has no emoticon or no icon could be made; there is then nothing to
    // move.
    auto* marker = _emoticonMarker.Get();
    if (marker == nullptr) return;
    // The bubble is drawn where its world point projects; anything else simply moves along.
    const Engine::Vector3 above = transform()->position() + Engine::Vector3{0.0f, 1.5f, 0.0f};
    if (auto* bubble = marker->GetComponent<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour>())
        bubble->UpdateWorldPosition(above);
    else
        marker->transform()->SetPosition(above);
}

void LevelNPCBehaviour::OnDestroy() {
    // The icon is removed by hand because it is a separate object that Update moves along. It goes
    // before the base class cleans up.
    if (auto* marker = _emoticonMarker.Get()) Engine::Destroy(marker);
    ActorCharacter::OnDestroy();
}

// Pairs each field name with its member; a field added to NpcState needs an entry here too.
void NpcState::RegisterType() {
    ENGINE_REGISTER_RECORD(NpcState, "Game.Level.Components.NpcState", field("TextData", &NpcState::TextData),
                           field("ShowCinematicStripes", &NpcState::ShowCinematicStripes),
                           field("IsInBubble", &NpcState::IsInBubble), field("IsRemote", &NpcState::IsRemote),
                           field("ActionsOnOpen", &NpcState::ActionsOnOpen), field("ActionsOnClose", &NpcState::ActionsOnClose),
                           field("ActionsOnSwitchToState", &NpcState::ActionsOnSwitchToState),
                           field("NpcEmoticon", &NpcState::NpcEmoticon), field("Rewards", &NpcState::Rewards),
                           field("FocusBackToPlayer", &NpcState::FocusBackToPlayer));
}

void LevelNPCBehaviour::RegisterType() {
    // The emoticon names are listed one by one, so a new enumerator needs its own pair here.
    ENGINE_REGISTER_ENUM(NpcEmoticon, {"NONE", NpcEmoticon::NONE}, {"Normal", NpcEmoticon::Normal},
                         {"Sad", NpcEmoticon::Sad}, {"Angry", NpcEmoticon::Angry}, {"AfraidOf", NpcEmoticon::AfraidOf},
                         {"Talk", NpcEmoticon::Talk}, {"QuestNew", NpcEmoticon::QuestNew},
                         {"QuestFinished", NpcEmoticon::QuestFinished});
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelNPCBehaviour, ActorBase, "Game.Level.Components.LevelNPCBehaviour",
                                      field("States", &LevelNPCBehaviour::States), field("Content", &LevelNPCBehaviour::Content),
                                      field("_animator", &LevelNPCBehaviour::_animator));
}

}  // namespace Game::Level::Components
