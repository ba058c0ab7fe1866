#pragma once
// What actions and controllers use of whatever carries actions.
#include <memory>
#include <string>

class ContentBase;

namespace Engine {
class Transform;
}

namespace Game::Level::Actors {

// Who walks: the player's moves are recorded per tile, an NPC's target at once.
enum class ActorType { PLAYER = 0, NPC = 1 };
// The axes along which a draggable or laser piece may be taken.
enum class DragDirection { ALL = 0, HORIZONTAL = 1, VERTICAL = 2 };

class IActionable {
public:
    virtual ~IActionable() = default;
    virtual int GetTileId() const = 0;
    virtual int GetTileX() const = 0;
    virtual int GetTileY() const = 0;
    virtual std::shared_ptr<ContentBase> GetActorContent() const = 0;
    virtual Engine::Transform* GetTransform() const = 0;
    virtual void PlayAnimation(const std::string& animationName) = 0;
    virtual float GetCustomAnimationTime(const std::string& animationName) const = 0;
};

}  // namespace Game::Level::Actors
