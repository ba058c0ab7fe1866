#pragma once
// An NPC: a character actor on a tile it blocks, in one of its designer-set states. Its state
// shows as an emoticon bubble (and a circle for a new quest); using it starts a talk in the
// speech popup or a bubble. Ending a talk may grant the state's rewards, once per state rise.
#include <string>
#include <vector>

#include "actors/ActorCharacter.h"
#include "engine/animation/Animator.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "level/npcs/ILevelTalkUi.h"
#include "level/npcs/TextData.h"

namespace Definition::Level {
class NpcDefinition;
}

namespace Game::Level::Components {

struct NpcState {
    static void RegisterType();

    std::vector<Components::TextData> TextData;
    bool ShowCinematicStripes = true;
    bool IsInBubble = false;
    bool IsRemote = false;
    LevelActions::LevelActionList ActionsOnOpen;
    LevelActions::LevelActionList ActionsOnClose;
    LevelActions::LevelActionList ActionsOnSwitchToState;
    Components::NpcEmoticon NpcEmoticon = Components::NpcEmoticon::NONE;
    std::vector<Definition::MaterialPair> Rewards;
    bool FocusBackToPlayer = false;
};

class LevelNPCBehaviour : public Actors::ActorCharacter {
public:
    static void RegisterType();

    std::vector<NpcState> States;
    std::shared_ptr<ContentNPC> Content;
    Engine::Handle<Engine::Animator> _animator;

    void Init() override;
    bool IsWalkable() override { return false; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void OnChangeState();
    void InteractUse();
    void OnSpeechPopupClose();
    // Queues, behind whatever the NPC has queued: the animation before (when named), a walk
    // to each transform's tile in turn, the animation after (when named), "Idle" and, when
    // asked, a turn to the camera after 1 s; then starts the queue. Nothing without a
    // definition.
    void MoveToTile(const std::vector<Engine::Handle<Engine::Transform>>& transforms,
                    const std::string& customAnimationBeforeMovement, const std::string& customAnimationAfterMovement,
                    bool lookToCameraAfterFinish);
    float GetInteractionAnimationTime() const { return 0.5f; }

    void PlayAnimation(const std::string& animationName) override;
    float GetCustomAnimationTime(const std::string& animationName) const override;

    // The current state, or null when the index is outside the list.
    const NpcState* CurrentState() const;
    Engine::GameObject* EmoticonMarker() const { return _emoticonMarker.Get(); }
    Engine::GameObject* CircleUnderNpc() const { return _circleUnderNpc.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    const Definition::Level::NpcDefinition* _definition = nullptr;
    Engine::Handle<Engine::GameObject> _emoticonMarker;
    Engine::Handle<Engine::GameObject> _circleUnderNpc;
};

}  // namespace Game::Level::Components
