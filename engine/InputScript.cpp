/*
 * Parses a text script into commands sorted by frame and replays them as live input. `Load` reads
 * the file and passes it to `Parse`, which stops at the first bad line. `ScriptInputBackend` walks
 * the sorted list with one index: each `Poll` applies the commands that are due, feeding input
 * events to `Input` and sending pause, resume and quit to `Application`.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Files.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/TextEscape.h"
#include "engine/Time.h"

namespace Engine {
namespace {

// The words are views into the line, so they live only as long as the script text does. Counting
// '\r' as a blank lets files with Windows line ends parse the same.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// A word of the script as an error message shows it.
std::string shown(std::string_view word) { return "'" + EscapeControlCharacters(word) + "'"; }

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    int lineNumber = 0;
    // Reads lineNumber by reference, so the message names the line being parsed at the time of the
    // call. Callers may pass no error string.
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    // Editors may start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break has no end; the rest then becomes empty, which ends the
        // loop. Adding 1 to npos would wrap to 0 and read the same line for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = words(line);
        if (w.empty()) continue;

        if (w[0] == "screen") {
            if (script.screen) return fail("'screen' is given twice");
            if (!script.commands.empty()) return fail("'screen' must come before the first command");
            // The word count is tested before w[1] and w[2] are read; a wrong count gives nullopt
            // and so shares the error below.
            auto width = w.size() == 3 ? Numbers::ParseInt64(w[1]) : std::nullopt;
            auto height = w.size() == 3 ? Numbers::ParseInt64(w[2]) : std::nullopt;
            // The lower bound of 1 also keeps `Poll` from dividing by zero when it scales
            // positions.
            if (!width || !height || *width < 1 || *height < 1 || *width > 100000 || *height > 100000)
                return fail("'screen' needs a width and a height in pixels (1 to 100000)");
            script.screen = Vector2{static_cast<float>(*width), static_cast<float>(*height)};
            continue;
        }

        if (w[0] == "seed") {
            if (script.seed) return fail("'seed' is given twice");
            if (!script.commands.empty()) return fail("'seed' must come before the first command");
            auto seed = w.size() == 2 ? Numbers::ParseInt64(w[1]) : std::nullopt;
            if (!seed || *seed < 0) return fail("'seed' needs a whole number of 0 or more");
            script.seed = static_cast<std::uint64_t>(*seed);
            continue;
        }

        InputCommand command;
        command.line = lineNumber;
        auto frame = Numbers::ParseInt64(w[0]);
        // A misspelt directive ends up here too: "sede 42" is reported as a missing frame number,
        // showing 'sede'.
        if (!frame || *frame < 1) return fail("expected a frame number (1 or more), got " + shown(w[0]));
        command.frame = *frame;
        if (w.size() < 2) return fail("missing command");
        std::string_view name = w[1];
        // Counts the words after the frame number and the command name: "10 press 100 200" has
        // four words, so n is 2. It has to be tested before `number`, which indexes the words
        // without a check of its own.
        auto expectArgs = [&](std::size_t n) { return w.size() == n + 2; };
        // Positions and amounts are finite: "nan" or "inf" would poison every position after them.
        auto number = [&](std::size_t index, float& out) {
            auto v = Numbers::ParseFloat(w[index]);
            if (!v || !std::isfinite(*v)) return false;
            out = *v;
            return true;
        };

        if (name == "press" || name == "release" || name == "move") {
            if (!expectArgs(2) || !number(2, command.position.x) || !number(3, command.position.y))
                return fail(shown(name) + " needs finite numbers x and y");
            command.kind = name == "press" ? InputCommand::Kind::Press
                         : name == "release" ? InputCommand::Kind::Release
                                             : InputCommand::Kind::Move;
        } else if (name == "key") {
            // The key name is not checked against a list; a name nothing asks for simply has no
            // effect. `Input::FeedKey` folds its case.
            if (!expectArgs(2) || (w[2] != "down" && w[2] != "up")) return fail("'key' needs down or up and a key name");
            command.kind = w[2] == "down" ? InputCommand::Kind::KeyDown : InputCommand::Kind::KeyUp;
            command.key = std::string(w[3]);
        } else if (name == "wheel") {
            if (!expectArgs(1) || !number(2, command.amount)) return fail("'wheel' needs a finite amount");
            command.kind = InputCommand::Kind::Wheel;
        } else if (name == "touch") {
            static const std::pair<std::string_view, TouchPhase> phases[] = {{"begin", TouchPhase::Began},
                                                                            {"move", TouchPhase::Moved},
                                                                            {"end", TouchPhase::Ended},
                                                                            {"cancel", TouchPhase::Canceled}};
            // Finger and phase are read before the full count is tested, so each guards its own
            // index. In "32 touch 1 begin 50 60" the finger is w[2], the phase w[3] and the
            // position w[4] and w[5].
            auto finger = w.size() > 2 ? Numbers::ParseInt64(w[2]) : std::nullopt;
            // A missing phase word gives the end of the table, just as an unknown one does, so a
            // single test covers both.
            auto phase = w.size() > 3 ? std::find_if(std::begin(phases), std::end(phases),
                                                     [&](const auto& entry) { return entry.first == w[3]; })
                                      : std::end(phases);
            if (!expectArgs(4) || !finger || *finger < 0 || *finger > 1000 || phase == std::end(phases) ||
                !number(4, command.position.x) || !number(5, command.position.y))
                return fail("'touch' needs a finger id, begin, move, end or cancel, and finite numbers x and y");
            command.kind = InputCommand::Kind::Touch;
            command.fingerId = static_cast<int>(*finger);
            command.touchPhase = phase->second;
        } else if (name == "pause" || name == "resume" || name == "quit") {
            if (!expectArgs(0)) return fail(shown(name) + " takes no arguments");
            command.kind = name == "pause" ? InputCommand::Kind::Pause
                         : name == "resume" ? InputCommand::Kind::Resume
                                            : InputCommand::Kind::Quit;
        } else {
            return fail("unknown command " + shown(name));
        }
        script.commands.push_back(std::move(command));
    }
    // `Poll` stops at the first command that is not yet due, so the list must be in frame order.
    // The sort has to be stable to keep file order within a frame, such as a press before its
    // release.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    // With the error code this does not throw; a path that does not exist gives false and is
    // reported by the failed read below.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + " is a folder, not an input script";
        return std::nullopt;
    }
    auto text = Files::ReadText(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::string why;
    auto script = Parse(*text, &why);
    if (!script && error) *error = path + ": " + why;
    return script;
}

// Seeding happens on construction, before the first `Poll`. The body reads the member because the
// parameter has already been moved from.
ScriptInputBackend::ScriptInputBackend(InputScript script) : _script(std::move(script)) {
    if (_script.seed) Random::Seed(*_script.seed);
}

void ScriptInputBackend::Poll() {
    // Read each frame: a window may change its size while the script runs.
    Vector2 scale{1.0f, 1.0f};
    if (_script.screen) {
        // A script made for 1920 x 1080 and replayed on 960 x 540 gets a scale of 0.5 on both
        // axes, so a press at (100, 200) lands at (50, 100).
        scale = {static_cast<float>(Device::ScreenWidth()) / _script.screen->x,
                 static_cast<float>(Device::ScreenHeight()) / _script.screen->y};
    }
    // The index only moves forward, so each command runs at most once. With <=, commands of frames
    // that were not polled are caught up here, and all of them then fall into the same input
    // sample.
    while (_next < _script.commands.size() && _script.commands[_next].frame <= Time::frameCount) {
        const InputCommand& c = _script.commands[_next++];
        const Vector2 at{c.position.x * scale.x, c.position.y * scale.y};
        switch (c.kind) {
            case InputCommand::Kind::Press: Input::FeedPointerPress(at); break;
            case InputCommand::Kind::Release: Input::FeedPointerRelease(at); break;
            case InputCommand::Kind::Move: Input::FeedPointerMove(at); break;
            case InputCommand::Kind::KeyDown: Input::FeedKey(c.key, true); break;
            case InputCommand::Kind::KeyUp: Input::FeedKey(c.key, false); break;
            case InputCommand::Kind::Wheel: Input::FeedWheel(c.amount); break;
            case InputCommand::Kind::Touch: Input::FeedTouch(c.fingerId, c.touchPhase, at); break;
            // Pause, resume and quit call the application at once, while the fed events wait until
            // `Input::BeginFrame` takes the pending record after this `Poll`.
            case InputCommand::Kind::Pause: Application::SetPaused(true); break;
            case InputCommand::Kind::Resume: Application::SetPaused(false); break;
            case InputCommand::Kind::Quit: Application::Quit(0); break;
        }
    }
}

}  // namespace Engine
