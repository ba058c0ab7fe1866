#pragma once
// A decoration: on or off (off shows its linked stand-by objects instead) and in one of its
// designer-set states, each a rotation, a grid point to stand on, or a path to follow,
// animated when the change happens during play and applied at once on a level load.
#include <vector>

#include "engine/tween/Tween.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/decorations/LevelDecorationPathBehaviour.h"

namespace Game::Level::Components {

struct DecorationState {
    static void RegisterType();

    Engine::Vector3 Rotation;
    Engine::Handle<LevelGridPointBehaviour> TilePosition;
    Engine::Handle<LevelDecorationPathBehaviour> LevelDecorationPath;
    LevelActions::LevelActionList LevelActions;
};

class LevelDecorationBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentDecoration> Content;
    std::vector<Engine::Handle<Engine::GameObject>> LinkedSceneObjects;
    std::vector<DecorationState> DecorationStates;

    // Seconds of a state's rotation and move tweens.
    static constexpr float STATE_TWEEN_TIME = 1.0f;

    void Init() override;
    bool IsWalkable() override { return !(Content && Content->IsBlockingWay); }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void Refresh(bool playAnimation);
    void RefreshState(bool playAnimation);

    bool IsAnimating() const;

protected:
    void OnDestroy() override;

private:
    void StopTweens();

    Engine::Tween _pathTweener;
    Engine::Tween _tweenStatePosition;
    Engine::Tween _tweenStateRotation;
};

}  // namespace Game::Level::Components
