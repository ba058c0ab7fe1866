#pragma once
// The player character placed in every level. Its record keeps the tile it stands on, so
// re-entering a level puts it back there (a record at (0, 0) counts as new: the scene
// position wins); an arrival entrance moves it on. It shows a trail for 0.5 s from each plain
// dig and its smoke from the first animation on.
#include <memory>
#include <string>

#include "actors/ActorCharacter.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Engine {
class Animator;
}

namespace Game::Level::Components {

class LevelPlayerBehaviour : public Actors::ActorCharacter {
public:
    static void RegisterType();

    std::shared_ptr<ContentPlayer> Content = std::make_shared<ContentPlayer>(std::nullopt);
    // Shown while digging; required by the scene.
    Engine::Handle<Engine::GameObject> Trail;
    // Hidden at start, shown from the first animation on; optional.
    Engine::Handle<Engine::GameObject> Smoke;

    void Init() override;
    bool IsWalkable() override { return true; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
    void PlayAnimation(const std::string& animationName) override;

    // The camera pivot jumps to the piece.
    void FocusCameraOnPlayer();

    float TimeRemainingToTrail() const { return _timeRemainingToTrail; }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Animator> _animator;
    float _timeRemainingToTrail = 0.0f;
};

}  // namespace Game::Level::Components
