/*
 * Checks three behaviours of the actor classes without a level: which kinds report themselves
 * draggable or rotatable, how a position becomes a tile, and how the drag path's showing state
 * changes. Actors are made directly on fresh game objects, with a record put in where the answers
 * depend on it. Each test resets the engine runtime before and after, because the game objects
 * live in that shared state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "actors/ActorCharacter.h"
#include "actors/ActorDraggable.h"
#include "actors/ActorLaser.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace {

using namespace Game::Level::Actors;

// Overrides the content accessors of an actor class with a plain field, so a test can pair an
// actor with a record of another kind.
template <class TActor>
class WithRecord : public TActor {
public:
    std::shared_ptr<ContentBase> Record;
    std::shared_ptr<ContentBase> GetContent() const override { return Record; }
    void SetContent(std::shared_ptr<ContentBase> content) override { Record = std::move(content); }
};

template <class TActor, class TContent>
ActorBase* Make(bool draggable, bool rotatable) {
    auto* actor = Engine::GameObject::Create("Actor")->AddComponent<WithRecord<TActor>>();
    auto record = std::make_shared<TContent>(std::nullopt);
    // A record type without the flag compiles too, and the argument is then ignored.
    if constexpr (requires { record->IsDraggable; }) record->IsDraggable = draggable;
    if constexpr (requires { record->IsRotateable; }) record->IsRotateable = rotatable;
    actor->Record = record;
    return actor;
}

TEST(ActorKinds, OnlyBlocksAndLaserPiecesAnswerFromTheirRecords) {
    Engine::Runtime::Reset();
    struct Case {
        const char* what;
        ActorBase* actor;
        bool draggable, rotatable;
    };
    const Case cases[] = {
        {"block", Make<ActorDraggable, ContentDraggable>(true, false), true, false},
        {"block not draggable", Make<ActorDraggable, ContentDraggable>(false, false), false, false},
        {"mirror", Make<ActorLaser, ContentLaserMirror>(true, true), true, true},
        {"source turnable", Make<ActorLaser, ContentLaserSource>(false, true), false, true},
        {"filter", Make<ActorLaser, ContentLaserFilter>(true, false), true, false},
        {"sensor", Make<ActorLaser, ContentLaserSenzor>(false, true), false, true},
        // A laser actor with another record counts as neither; characters never answer true.
        {"laser piece with a block's record", Make<ActorLaser, ContentDraggable>(true, false), false, false},
        {"character with a block's record", Make<ActorCharacter, ContentDraggable>(true, false), false, false},
        {"character", Make<ActorCharacter, ContentPlayer>(false, false), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actor->IsDraggable(), c.draggable);
        EXPECT_EQ(c.actor->IsRotationable(), c.rotatable);
    }
    Engine::Runtime::Reset();
}

TEST(ActorKinds, TheTileRoundsHalvesToEven) {
    Engine::Runtime::Reset();
    auto* actor = Engine::GameObject::Create("Actor")->AddComponent<ActorCharacter>();
    // Halves go to the even neighbour: 4.5 gives 4 but 5.5 gives 6, and -2.5 gives -2. Rounding
    // halves away from zero would give 5 and -3.
    const float xs[] = {4.5f, 5.5f, -0.5f, -2.5f, 3.49f};
    const int tiles[] = {4, 6, 0, -2, 3};
    for (int i = 0; i < 5; ++i) {
        // The height of 9 must not matter: tile Y is read from the world Z.
        actor->transform()->SetPosition({xs[i], 9.0f, xs[i]});
        EXPECT_EQ(actor->GetTileX(), tiles[i]) << xs[i];
        EXPECT_EQ(actor->GetTileY(), tiles[i]) << xs[i];
    }
    Engine::Runtime::Reset();
}

TEST(ActorKinds, AnEmptyDragPathShowsAnEmptyListAndHidingForgetsIt) {
    Engine::Runtime::Reset();
    auto* laser = Engine::GameObject::Create("Mirror")->AddComponent<ActorLaser>();
    EXPECT_FALSE(laser->IsPathShowing());
    laser->ShowDragPath({}, 0, 0, true);
    EXPECT_TRUE(laser->IsPathShowing());
    laser->HideDraggablePath();
    EXPECT_FALSE(laser->IsPathShowing());
    laser->HideDraggablePath();  // nothing on show: nothing happens
    Engine::Runtime::Reset();
}

}  // namespace
