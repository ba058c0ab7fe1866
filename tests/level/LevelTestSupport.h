#pragma once
// A small level built in code: a 5×5 level model (heights 0), a hub that does not load a
// scene, components made in code and started by stepping a frame, the actors' side recorded
// and the log recorded.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/models/levels/LevelsModel.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/core/ILevelActors.h"
#include "level/core/LevelManager.h"
#include "tests/gamestate/models/levels/LevelsTestSupport.h"
#include "tests/support/LogRecorder.h"

namespace LevelTest {

// What the hub asked of the actors' side.
class RecordingActors : public Game::Level::ILevelActors {
public:
    struct Walk {
        int x, y;
        float turnDelay;
    };
    std::unique_ptr<Game::Level::ILevelControls> CreateControls() override {
        ++ControlsMade;
        return nullptr;
    }
    void ResetCamera() override { ++CameraResets; }
    void FocusCamera(Engine::Vector3 position, float) override { Focus.push_back(position); }
    void QueueArrivalWalk(Game::Level::Components::LevelPlayerBehaviour&, int x, int y, float turnDelay) override {
        Walks.push_back({x, y, turnDelay});
    }
    int ControlsMade = 0;
    int CameraResets = 0;
    std::vector<Engine::Vector3> Focus;
    std::vector<Walk> Walks;
};

// A component whose walkability and record a test sets; counts how often it was asked.
class ProbeComponent : public Game::Level::Components::LevelBaseComponentBehaviour {
public:
    bool Walkable = true;
    int Asked = 0;
    std::shared_ptr<ContentBase> Record;
    bool IsWalkable() override {
        ++Asked;
        return Walkable;
    }
    std::shared_ptr<ContentBase> GetContent() const override { return Record; }
    void SetContent(std::shared_ptr<ContentBase> content) override { Record = std::move(content); }
};

class LevelFixture : public ::testing::Test {
protected:
    static constexpr int Size = 5;

    void SetUp() override {
        Game::Boot();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        Reset();
        actors = RecordingActors{};
        levels = std::make_unique<Model::Levels::LevelsModel>(LevelsSession{}, definitions);
        levels->StartLevel("fixture");
        levels->CurrentLevelName = "fixture";
        levels->CurrentLevel->Init(Size, Size);
        Engine::GameObject* hubObject = Engine::GameObject::Create("LevelManager");
        hub = hubObject->AddComponent<Game::Level::LevelManager>();
        // The hub's own start (the scene load) is not part of these tests.
        hub->SetEnabled(false);
        hub->UseLevelsModel(levels.get());
        AppContext::LevelManager = hub;
        installedActors.emplace(&actors);
    }
    void TearDown() override {
        installedActors.reset();
        Reset();
    }
    static void Reset() {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        AppContext::ResetStatics();
    }

    Model::Levels::LevelModel& Level() { return *levels->CurrentLevel; }

    // A new object at `position` with the component T; it starts in the next Step.
    template <class T>
    T* Place(const std::string& name, Engine::Vector3 position) {
        Engine::GameObject* o = Engine::GameObject::Create(name);
        o->transform()->SetPosition(position);
        return o->AddComponent<T>();
    }
    ProbeComponent* Probe(const std::string& name, Engine::Vector3 position, bool walkable,
                          std::shared_ptr<ContentBase> record = nullptr) {
        auto* p = Place<ProbeComponent>(name, position);
        p->Walkable = walkable;
        p->UID = name;
        p->Record = std::move(record);
        return p;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
    bool WalkableAt(int x, int y) {
        hub->UpdateWalkableData();
        return Level().GetAStarGrid()->GetNode(x, y)->IsWalkable;
    }

    LevelsTest::FakeLevelDefinitions definitions;
    std::unique_ptr<Model::Levels::LevelsModel> levels;
    Game::Level::LevelManager* hub = nullptr;
    RecordingActors actors;
    std::optional<ScopedService<Game::Level::ILevelActors>> installedActors;
    ::Test::LogRecorder recorder{true};
};

}  // namespace LevelTest
