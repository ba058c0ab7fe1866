/*
 * Turns XML text or a fixture file into loaded definitions for the tests and records what the
 * engine logs while a LogCapture is in scope.
 */
#pragma once
// Helpers of the game data tests: log capture and documents from text or fixtures.
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "gamestate/definitions/Definitions.h"

namespace DefinitionsTest {

struct LogLine {
    std::string text;
    Engine::LogType type;
};

// Collects the engine log lines while alive; keeps standard error quiet.
class LogCapture {
public:
    LogCapture() {
        Engine::Log::SetStderrEnabled(false);
        // The listener holds this object's address, so a capture must stay where it was built
        // until its destructor removes the listener.
        _token = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            lines.push_back({message, type});
        });
    }
    ~LogCapture() {
        Engine::Log::RemoveListener(_token);
        Engine::Log::SetStderrEnabled(true);
    }
    // Counts lines whose whole text is equal; a part of a line does not match.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines) n += line.text == text ? 1 : 0;
        return n;
    }
    std::vector<LogLine> lines;

private:
    Engine::Log::Token _token = 0;
};

inline std::string FixturePath(const std::string& relative) {
    return std::string(STRATA_FIXTURES_DIR) + "/definitions/" + relative;
}

inline std::string ReadFixture(const std::string& relative) {
    auto text = Engine::Files::ReadText(FixturePath(relative));
    if (!text) throw std::runtime_error("missing fixture " + relative);
    return *text;
}

// A parse error passes through to the caller, and the capture's destructor still runs. Tests that
// check log lines call ParseText themselves under their own capture.
inline std::unique_ptr<Definition::Definitions> Load(const std::string& xml) {
    auto definitions = std::make_unique<Definition::Definitions>();
    LogCapture quiet;
    definitions->ParseText(xml);
    return definitions;
}

// The document `<root>` + body + `</root>`.
inline std::unique_ptr<Definition::Definitions> LoadBody(const std::string& body) { return Load("<root>" + body + "</root>"); }

}  // namespace DefinitionsTest
