#pragma once
// A packaged input script played by the strata executable, headless and fast, on a fresh app
// data folder of its own; the folder is removed with the run.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunCommand.h"

namespace Test {

struct InputScriptRun {
    // `options` go on the command line as they are (e.g. "--game-clock").
    explicit InputScriptRun(const std::string& script, const std::string& options = "")
        : root(std::filesystem::temp_directory_path() /
               ("strata-input-" + script + (options.empty() ? "" : "-o") + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        run = RunCommand(std::string(STRATA_BINARY) + " --headless --fast " + options + " --input '" + STRATA_DATA_DIR +
                         "/Input/" + script + ".txt' --data-dir '" + root.string() + "'");
    }
    ~InputScriptRun() { std::filesystem::remove_all(root); }
    InputScriptRun(const InputScriptRun&) = delete;
    InputScriptRun& operator=(const InputScriptRun&) = delete;

    // A save file of the run, parsed; not an object when it is missing or unreadable.
    nlohmann::json Save(const std::string& name) const {
        std::ifstream in(root / "savegame" / name);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::filesystem::path root;
    CommandRun run;
};

// The record of that UID in one list of a level's save; an empty object when there is none.
inline nlohmann::json Record(const nlohmann::json& level, const std::string& list, const std::string& uid) {
    for (const auto& record : level[list])
        if (record["UID"] == uid) return record;
    return nlohmann::json::object();
}

}  // namespace Test
