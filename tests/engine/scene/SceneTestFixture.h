/*
 * Resets the engine's global state before a scene test and points resource lookups at the fixture
 * folder while it runs. A log listener copies error and exception messages into a list, which
 * tests read directly or print through AllErrors when an expectation fails. The old root is saved
 * before it is replaced, so that TearDown can put it back.
 */
#pragma once
// A fresh engine per test, the scene fixtures as data root and the error lines collected.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneIdentity.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace SceneTests {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedRoot = Engine::Resources::Root();
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::SceneIdentity::Clear();
        Journal().clear();
        Engine::Resources::SetRoot(std::filesystem::path(STRATA_FIXTURES_DIR) / "scenes");
        Engine::Log::SetStderrEnabled(false);
        // The lambda captures this, so TearDown has to remove the listener by its token before the
        // fixture object goes away.
        _listener = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.push_back(message);
        });
    }
    void TearDown() override {
        Engine::Log::RemoveListener(_listener);
        Engine::Log::SetStderrEnabled(true);
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Resources::SetRoot(_savedRoot);
    }

    std::string AllErrors() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }

    std::vector<std::string> errors;

private:
    std::filesystem::path _savedRoot;
    Engine::Log::Token _listener = 0;
};

}  // namespace SceneTests
