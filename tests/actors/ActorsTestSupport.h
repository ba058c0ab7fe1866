#pragma once
// Shared pieces of the actor tests: the level command fixture's game (a real player and
// level model over the levelcmd game data), a character that records its animations, and a
// journal in which the hub's signals and the per-tile move commands show in order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorCharacter.h"
#include "actors/ActorBase.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "frame/Utils/TilePos.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/records/ContentRecords.h"
#include "tests/gamestate/commands/level/LevelCommandsTestSupport.h"

namespace ActorsTest {

class TestCharacter : public Game::Level::Actors::ActorCharacter {
public:
    std::shared_ptr<ContentBase> Content;
    std::vector<std::string>* Animations = nullptr;
    float AnimationLength = 0.0f;

    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { Content = std::move(content); }
    void PlayAnimation(const std::string& name) override {
        if (Animations) Animations->push_back(name);
    }
    float GetCustomAnimationTime(const std::string&) const override { return AnimationLength; }
};

// The fake neighbours, also writing the tiles the player's moves are recorded for.
class MoveNeighbours : public LevelCommandsTest::FakeNeighbours {
public:
    using FakeNeighbours::FakeNeighbours;
    std::shared_ptr<ContentEntrance> GetEntrance(int x, int y) override {
        Journal.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        return FakeNeighbours::GetEntrance(x, y);
    }
    // Where each moved actor stood when the notice came.
    std::vector<Engine::Vector3> MovedAt;
    void OnActorMoved(Game::Level::Actors::ActorBase* actor) override {
        if (actor) MovedAt.push_back(actor->transform()->position());
        FakeNeighbours::OnActorMoved(actor);
    }
};

// The width of the fixture's level, 0 before it exists.
class FixtureLevelWidth : public Utils::ICurrentLevelWidth {
public:
    explicit FixtureLevelWidth(std::function<int()> width) : _width(std::move(width)) {}
    int Width() override { return _width(); }

private:
    std::function<int()> _width;
};

class ActorsFixture : public LevelCommandsTest::LevelCommandsFixture {
protected:
    MoveNeighbours moves{journal};
    FixtureLevelWidth width{[this] { return levels ? Level().GetLevelWidth() : 0; }};
    std::optional<ScopedService<Commands::Level::ILevelCommandNeighbours>> installedMoves;
    std::optional<ScopedService<Utils::ICurrentLevelWidth>> installedWidth;
    std::vector<std::string> animations;
    int characters = 0;

    void SetUp() override {
        LevelCommandsFixture::SetUp();
        installedMoves.emplace(&moves);
        Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
        installedWidth.emplace(&width);
    }
    void TearDown() override {
        installedWidth.reset();
        installedMoves.reset();
        LevelCommandsFixture::TearDown();
    }

    // A level of `width` x `height` tiles at the given heights (row by row, y = 0 first).
    void StartLevel(int width, int height, const std::vector<float>& heights = {}) {
        Start("lv_ten");
        Level().Init(width, height);
        for (std::size_t i = 0; i < heights.size(); ++i)
            Level().ChangeGridPointHeight(static_cast<int>(i), heights[i], "point");
        journal.clear();
    }

    TestCharacter* MakeCharacter(float x, float z, std::shared_ptr<ContentBase> content = nullptr) {
        auto* object = Engine::GameObject::Create("Character");
        auto* c = object->AddComponent<TestCharacter>();
        c->Content = content ? content : std::make_shared<ContentPlayer>("player");
        c->Animations = &animations;
        c->UID = "character-" + std::to_string(++characters);
        object->transform()->SetPosition({x, 0.0f, z});
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Step();
    }
    // Steps until the character's queue is idle (at most `limit` frames); the frames taken.
    int RunUntilIdle(TestCharacter* c, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Engine::Runtime::Step();
            if (!c->GetActionQueue().GetCurrentAction()) return i;
        }
        return -1;
    }
};

}  // namespace ActorsTest
