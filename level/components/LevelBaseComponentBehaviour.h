#pragma once
// The base of every object a designer places in a level that takes part in play. Its start
// registers it with the level hub, runs `Init` and marks the walkable map stale. `Init`
// (every override calls the base first) registers the component's content record with the
// current level model under `UID` (the saved record of that UID wins on later visits) and
// puts the object on its tile at the tile's height.
//
// A new component type: derive, give it a `std::shared_ptr<ContentX> Content` field,
// override both content operations (GetContent / SetContent, the latter through
// `AcceptContent`) and register it in its own `RegisterType()` with
// ENGINE_REGISTER_DERIVED_COMPONENT on this base, naming its "Content" field, called from its
// group's registration function (see docs/architecture.md, "Level components").
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "gamestate/records/ContentRecords.h"

namespace Model::Levels {
class LevelModel;
}

namespace Game::Level::Components {

// What a level component's record is read through.
class IHaveContent {
public:
    virtual ~IHaveContent() = default;
    virtual std::shared_ptr<ContentBase> GetContent() const = 0;
};

class LevelBaseComponentBehaviour : public Engine::Component, public IHaveContent {
public:
    static void RegisterType();

    // Designer-set; the key of the component's content record within its level.
    std::string UID;
    // Seconds of the height animation.
    float ANIMATION_TIME = 2.0f;

    // "'<object name>' [<dotted full type name>]".
    virtual std::string ToString() const;
    virtual void Init();
    // Whether the tile under the component may be entered; the hub ANDs every component's.
    virtual bool IsWalkable() { return true; }
    // The component's record; none for a component without state.
    std::shared_ptr<ContentBase> GetContent() const override { return nullptr; }
    // A component with a record overrides this; the base refuses (a programming fault).
    virtual void SetContent(std::shared_ptr<ContentBase> content);

    // Moves the object linearly to `tileHeight` over ANIMATION_TIME with dust on its four
    // sides (at once and without dust when the object is inactive).
    void AnimateToNewHeight(float tileHeight);
    // Ends a height animation at its target.
    void SetNewPosition();
    // Level design only: a fresh random UID.
    void ResetLevelComponentIDs();

    // The model of the level being played (the hub's), or none.
    static Model::Levels::LevelModel* CurrentLevelModel();

protected:
    void Start() override;
    void OnDestroy() override;

    // Stores `content` in `field` when it is of the component's own record class; anything
    // else is a programming fault (std::bad_cast).
    template <class T>
    static void AcceptContent(std::shared_ptr<T>& field, const std::shared_ptr<ContentBase>& content) {
        auto typed = std::dynamic_pointer_cast<T>(content);
        if (content && !typed) throw std::bad_cast();
        field = std::move(typed);
    }

private:
    Engine::Routine HeightAnimation();
    void DestroyDusts();

    float _animationTimeLeft = 0.0f;
    float _animationOriginPosY = 0.0f;
    float _animationNewPosY = 0.0f;
    std::vector<Engine::Handle<Engine::GameObject>> _movingDusts;
    Engine::RoutineId _heightRoutine = 0;
};

}  // namespace Game::Level::Components
