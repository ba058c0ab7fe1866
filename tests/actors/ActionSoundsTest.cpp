// The character's walk loops the walk sound until the walk ends or is cancelled; a dig plays
// the dig sound once.
#include <gtest/gtest.h>

#include <memory>

#include "actors/actions/ActionCharacterDig.h"
#include "actors/actions/ActionCharacterMove.h"
#include "engine/audio/AudioSource.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/sounds/SoundManager.h"
#include "level/components/LevelTileBehaviour.h"
#include "tests/actors/TapRulesTestSupport.h"

namespace {

using namespace ActorsTest;
using Game::Level::Actors::ActorType;
using Game::Level::Actors::Actions::ActionCharacterDig;
using Game::Level::Actors::Actions::ActionCharacterMove;

// Gives each test a sound manager with a walk clip and a dig clip on top of the level fixture. The
// tests judge by the manager's source pool, not by the walk or the dig itself.
class ActionSounds : public LevelActorsFixture {
protected:
    void SetUp() override {
        LevelActorsFixture::SetUp();
        auto* object = Engine::GameObject::Create("SoundManager");
        // The object stays inactive while the component is added and both clips are assigned, so
        // the manager is first active with its clips in place.
        object->SetActive(false);
        sounds = object->AddComponent<Sounds::SoundManager>();
        sounds->Sound_Walk = Engine::AudioClip::Create("walk", 0.5f);
        sounds->Sound_Dig = Engine::AudioClip::Create("dig", 0.3f);
        object->SetActive(true);
    }
    // The pooled sources now playing `clip`.
    std::vector<Engine::AudioSource*> Playing(const Engine::AudioClipPtr& clip) const {
        std::vector<Engine::AudioSource*> found;
        // An entry may be empty, so it is tested before use. A source counts only while it plays
        // this clip; an idle one stays in the pool but out of the result.
        for (const auto& source : sounds->Pool())
            if (source && source->isPlaying() && source->clip == clip) found.push_back(source.Get());
        return found;
    }
    // Queues a walk to (x, 0) and starts it. No frame is stepped, so the caller sees the state
    // right after the start.
    std::shared_ptr<ActionCharacterMove> Walk(TestCharacter* c, int x) {
        auto walk = std::make_shared<ActionCharacterMove>(x, 0, Constants::PLAYER_MOVEMENT_WALK_SPEED, 0.035f, c,
                                                          ActorType::PLAYER);
        c->GetActionQueue().AddToQueue(walk);
        c->GetActionQueue().StartActionInQueue();
        return walk;
    }

    Sounds::SoundManager* sounds = nullptr;
};

TEST_F(ActionSounds, AWalkLoopsItsSoundUntilItEndsOrIsCancelled) {
    StartLevelWithHub(6, 1);
    auto* c = MakeCharacter(0, 0);
    Walk(c, 3);
    auto walking = Playing(sounds->Sound_Walk);
    ASSERT_EQ(walking.size(), 1u);
    EXPECT_TRUE(walking[0]->loop);
    Frames(5);
    EXPECT_EQ(Playing(sounds->Sound_Walk).size(), 1u) << "still walking";
    ASSERT_NE(RunUntilIdle(c), -1);
    EXPECT_TRUE(Playing(sounds->Sound_Walk).empty()) << "the walk's end stops it";

    Walk(c, 5);
    ASSERT_EQ(Playing(sounds->Sound_Walk).size(), 1u);
    EXPECT_EQ(sounds->Pool().size(), 1u) << "the idle source is used again";
    c->GetActionQueue().ClearQueue(false);
    EXPECT_TRUE(Playing(sounds->Sound_Walk).empty()) << "a cancel stops it at once";
    // Runs the cancelled walk out, so that the next one starts on an idle queue.
    ASSERT_NE(RunUntilIdle(c), -1);

    Walk(c, 0);
    ASSERT_EQ(Playing(sounds->Sound_Walk).size(), 1u);
    Engine::Destroy(c->gameObject());
    // One frame lets the destruction take effect before the sources are looked at.
    Frames(1);
    EXPECT_TRUE(Playing(sounds->Sound_Walk).empty()) << "a walk dropped with its character stops it";
}

TEST_F(ActionSounds, ADigPlaysItsSoundOnce) {
    sessions.PlayerSession->InventoryMaterials.clear();
    StartLevelWithHub(3, 1);
    auto& model = *AppContext::Models->PlayerModel;
    model.AddMaterialToInventory(LevelCommandsTest::ENERGY, 10.0f, false, true);
    auto* c = MakeCharacter(0, 0);
    auto* tile = Place<Game::Level::Components::LevelTileBehaviour>("Tile", {1, 0, 0});
    Frames(1);
    // Set once the tile has been through a frame. The cost of 2 is well within the 10 energy added
    // above.
    tile->SetEnergyOverride(2);
    c->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterDig>(1, 0, 0.5f, c, tile));
    c->GetActionQueue().StartActionInQueue();
    auto digging = Playing(sounds->Sound_Dig);
    ASSERT_EQ(digging.size(), 1u);
    EXPECT_FALSE(digging[0]->loop);
    ASSERT_NE(RunUntilIdle(c), -1);
    // Still one source at the end, so no second sound played over the dig's.
    EXPECT_EQ(sounds->Pool().size(), 1u);
}

}  // namespace
