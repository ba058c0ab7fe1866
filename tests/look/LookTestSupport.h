#pragma once
// A booted game's component types over a fresh engine with one loaded scene, the clock
// stepping a chosen fixed time, the packaged data as resources.
#include <gtest/gtest.h>

#include <string>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scene/SceneManager.h"

namespace LookTest {

class LookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Log::SetStderrEnabled(false);
        scene = Engine::Scene::Create("Look");
        scene->SetLoaded(true);
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
        Engine::Log::SetStderrEnabled(true);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Step();
    }
    static Engine::GameObject* Make(const std::string& name, Engine::GameObject* parent = nullptr) {
        return Engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    Engine::Scene* scene = nullptr;
};

}  // namespace LookTest
