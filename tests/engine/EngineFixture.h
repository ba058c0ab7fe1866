/*
 * Resets the process-wide engine around each test and hands the test one loaded scene. Recorder
 * components append their hooks to a shared journal while Frames steps the engine, so a test can
 * compare the order of the calls. SetUp empties the journal, since it would otherwise carry over
 * between tests.
 */
#pragma once
// A fresh engine per test, and a journal components write their hooks into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace EngineTest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes "<name>.<Hook>" for every hook.
class Recorder : public Engine::Component {
public:
    // Set to false to keep the per-frame hooks out of the journal.
    bool logUpdates = true;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const char* hook) { Journal().push_back(name() + "." + hook); }
};

// Collects log lines of the given type.
class LogCapture {
public:
    explicit LogCapture(Engine::LogType type = Engine::LogType::Exception) {
        // The listener keeps `this`, so the destructor has to remove it before the object is gone.
        _token = Engine::Log::AddListener([this, type](const std::string& m, const std::string& s, Engine::LogType t) {
            if (t == type) lines.push_back(m + (s.empty() ? "" : " | " + s));
        });
    }
    ~LogCapture() { Engine::Log::RemoveListener(_token); }
    std::vector<std::string> lines;

private:
    Engine::Log::Token _token;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Journal().clear();
        Engine::Log::SetStderrEnabled(false);
        scene = Engine::Scene::Create("Test");
        scene->SetLoaded(true);
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Log::SetStderrEnabled(true);
        // Counted after the reset, so an object still alive here is one the reset did not destroy.
        EXPECT_EQ(Engine::GameObject::LiveCount(), 0);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Step();
    }
    Engine::Scene* scene = nullptr;
};

}  // namespace EngineTest
