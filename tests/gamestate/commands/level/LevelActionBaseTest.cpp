/*
 * Checks how level actions name and log themselves, how a list of them is run, and how an actor's
 * position becomes a tile. Actions and actors are components on real engine objects, and a log
 * listener collects the lines for the tests to read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

// Named apart from the game's door actions, which this program links too (one name, two
// classes would be two definitions of one class).
namespace Game::Level::LevelActions::Doors {
// Adds nothing, so the tests see the base class's own ToString and Execute.
class LevelActionDoorProbe : public LevelActionBase {};
}  // namespace Game::Level::LevelActions::Doors

namespace {

using Game::Level::LevelActions::ExecuteLevelActions;
using Game::Level::LevelActions::LevelActionBase;
using Game::Level::LevelActions::LevelActionList;
using testing::ElementsAre;

// Outside the fixture because CountingAction has no link to it. SetUp empties it, so no test sees
// another's entries.
std::vector<std::string> journal;

class CountingAction : public LevelActionBase {
public:
    void Execute() override { journal.push_back(name()); }
};

class LevelActions : public testing::Test {
protected:
    // The message, and whether it was logged as an error.
    std::vector<std::pair<std::string, bool>> lines;
    Engine::Log::Token token = 0;

    void SetUp() override {
        journal.clear();
        Engine::Log::SetStderrEnabled(false);
        // The listener holds this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        token = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            lines.emplace_back(message, type == Engine::LogType::Error);
        });
    }
    void TearDown() override {
        Engine::Log::RemoveListener(token);
        Engine::Log::SetStderrEnabled(true);
        Engine::Runtime::Reset();
    }
    template <class T>
    T* Make(const std::string& name) {
        // The component belongs to its game object, so tests must not delete the pointer.
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(LevelActions, NameThemselvesByObjectAndDottedTypeAndLogTheirRun) {
    auto* door = Make<Game::Level::LevelActions::Doors::LevelActionDoorProbe>("Door A");

    EXPECT_EQ(door->ToString(), "'Door A' [Game.Level.LevelActions.Doors.LevelActionDoorProbe]");
    door->Execute();
    ASSERT_EQ(lines.size(), 1u);
    // Straight to the engine log, so the word is not coloured.
    EXPECT_EQ(lines[0].first, "DEBUG - LEVEL ACTION - 'Door A' [Game.Level.LevelActions.Doors.LevelActionDoorProbe] executed.");
    EXPECT_FALSE(lines[0].second);
}

TEST_F(LevelActions, AListRunsInOrderTwiceWhenListedTwiceAndSkipsEmptyEntries) {
    auto* a = Make<CountingAction>("A");
    auto* b = Make<CountingAction>("B");
    auto* gone = Make<CountingAction>("Gone");
    LevelActionList list = {a, nullptr, b, a, gone};
    // The list still holds this entry, but its object is destroyed before the run. It is skipped
    // like the null one, which makes two log lines.
    Engine::DestroyImmediate(gone->gameObject());

    ExecuteLevelActions(list, "You have empty Action in owner");

    EXPECT_THAT(journal, ElementsAre("A", "B", "A"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].second);
    EXPECT_NE(lines[0].first.find("You have empty Action in owner"), std::string::npos);
}

TEST_F(LevelActions, ActorTileRoundsHalvesToEven) {
    auto* actor = Make<Game::Level::Actors::ActorBase>("Actor");
    // Tile Y comes from the position's z, not from its height. Halves go to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4.
    actor->transform()->SetPosition({2.5f, 7.0f, 3.5f});
    EXPECT_EQ(actor->GetTileX(), 2);
    EXPECT_EQ(actor->GetTileY(), 4);
    // -0.5 rounds to 0 and not to -1; 1.49 is no half and simply gives 1.
    actor->transform()->SetPosition({-0.5f, 0.0f, 1.49f});
    EXPECT_EQ(actor->GetTileX(), 0);
    EXPECT_EQ(actor->GetTileY(), 1);
}

}  // namespace
