// strata: boots the engine, loads the main scene and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameBoot.h"
#include "engine/AppData.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/TextEscape.h"
#include "engine/backend/Backend.h"
#include "engine/backend/headless/HeadlessBackend.h"
#ifdef STRATA_DESKTOP
#include "engine/backend/sdl/SdlWindow.h"
#endif

namespace {

// The data folder next to the sources: given by the build, else found from this file's path.
std::string defaultDataDir() {
#ifdef STRATA_DEFAULT_DATA_DIR
    return STRATA_DEFAULT_DATA_DIR;
#else
    // Two steps up from this file reach the project root: /work/app/main.cpp gives /work and then
    // /work/data. If the compiler was given a relative path, the result is relative to the working
    // folder.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();
#endif
}

// Put together at run time because it shows the data root this build would really use.
std::string usage() {
    return std::string(
               "usage: strata [options]\n"
               "  --headless         run without a window (the default when neither DISPLAY nor\n"
               "                     WAYLAND_DISPLAY is set; a display is used when present)\n"
               "  --window WxH       the window's size in pixels (default 1280x720)\n"
               "  --frames N         stop after N frames (runs as fast as possible)\n"
               "  --screenshot FILE  write the last frame as a PNG when the run ends (window only)\n"
               "  --screenshot-at N FILE  write frame N (as --frame-times counts) as a PNG; repeatable\n"
               "  --frame-times FILE write each frame's CPU and GPU-submit milliseconds (window only)\n"
               "  --data-dir DIR     app data folder (saves, preferences); by default\n"
               "                     $XDG_DATA_HOME/strata, else ~/.local/share/strata, and\n"
               "                     ./strata-data in the working folder when HOME is not set.\n"
               "                     One running game at a time may use a folder.\n"
               "  --resources DIR    data root holding Scenes/ and Resources/\n"
               "                     (default: ") +
           defaultDataDir() +
           ")\n"
           "  --input FILE       replay an input script (see docs/architecture.md), e.g.\n"
           "                     " +
           defaultDataDir() +
           "/Input/tour.txt\n"
           "  --log-file FILE    also append every log line to FILE\n"
           "  --fast             do not pace frames to 30 per second of real time\n"
           "  --game-clock       the UTC clock (camp charges, energy, offers) advances with game\n"
           "                     time from the start, so a fast run sees the time a paced one would\n"
           "  --help             show this text\n"
           "A headless run takes its input only from --input; without one, nothing taps or presses.\n"
           "Start-up failures end the run with one line 'strata: ...' and exit status 1.\n";
}

// The optional members tell an option that was not given from one given with an empty value.
struct Options {
    // Negative means no limit. The parser takes only 0 and up, so a negative count here shows that
    // --frames was absent.
    std::int64_t frames = -1;
    std::optional<std::string> dataDir, resources, input, logFile;
    bool fast = false;
    bool gameClock = false;
    bool help = false;
    bool headless = false;
    Engine::Backend::WindowOptions window;
};

// "1280x720": two whole numbers from 1 to 16384.
bool parseSize(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto w = Engine::Numbers::ParseInt(text.substr(0, x));
    auto h = Engine::Numbers::ParseInt(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
    // Written only after both numbers have passed, so a bad size leaves the caller's defaults
    // alone.
    width = *w;
    height = *h;
    return true;
}

// Returns the exit status, so callers can report and leave in one statement. Escaping keeps the
// message to one line even when a path in it holds a line break.
int fail(const std::string& reason) {
    std::fprintf(stderr, "strata: %s\n", Engine::EscapeControlCharacters(reason).c_str());
    return 1;
}

// A run that cannot go on: the reason goes to the log file and listeners, and once to
// standard error as the run's last line.
int failRun(const std::string& reason) {
    // Standard error is off while the reason is logged, since fail prints it there afterwards;
    // otherwise it would appear twice.
    Engine::Log::SetStderrEnabled(false);
    Engine::Log::Error(reason);
    Engine::Log::SetStderrEnabled(true);
    return fail(reason);
}

// The log file's folder must exist; the file itself is made.
bool openLogFile(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // With an error code the file checks do not throw; a path that cannot be examined counts as
    // not being a folder.
    std::error_code ec;
    fs::path file(path);
    // A bare name such as run.log has no parent path, so the working folder is checked instead.
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        error = "cannot write the log file " + path + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    if (fs::is_directory(file, ec)) {
        error = "cannot write the log file " + path + ": it is a folder";
        return false;
    }
    if (!Engine::Log::SetFile(path)) {
        error = "cannot open the log file " + path;
        return false;
    }
    return true;
}

// Said once when the UI is up in a run that nothing drives and nothing ends.
void explainWaitingForInput() {
    Engine::Log::Warning(
        "Headless run without an input script: nothing taps or presses, so the game waits here "
        "(on a first run the intro waits for a tap). Drive it with --input FILE, e.g. --input " +
        defaultDataDir() + "/Input/tour.txt, limit it with --frames N, or end it with Ctrl+C.");
}

// Nullopt (with `error`) on a bad command line.
std::optional<Options> parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves the loop's index past it. For "--frames 60" at index 1
        // it returns argv[2], and the loop goes on at 3. The next argument is taken whatever it
        // looks like, so "--input --fast" reads --fast as the file name.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later on the line still ends in an error
            // instead of the help text.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--window") {
            auto v = value();
            if (!v) return std::nullopt;
            if (!parseSize(*v, o.window.width, o.window.height)) {
                error = "--window needs a size WIDTHxHEIGHT such as 1280x720, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot" || arg == "--frame-times") {
            auto v = value();
            if (!v) return std::nullopt;
            (arg == "--screenshot" ? o.window.screenshot : o.window.frameTimes) = *v;
        } else if (arg == "--screenshot-at") {
            // This option takes two values, and the calls must keep this order: the frame number
            // first, then the file. Each use adds a pair, which makes the option repeatable.
            auto frame = value();
            if (!frame) return std::nullopt;
            auto n = Engine::Numbers::ParseInt64(*frame);
            if (!n || *n < 1) {
                error = "--screenshot-at needs a frame number of 1 or more, got '" + *frame + "'";
                return std::nullopt;
            }
            auto file = value();
            if (!file) return std::nullopt;
            o.window.screenshotsAt.emplace_back(*n, *file);
        } else if (arg == "--fast") {
            o.fast = true;
        } else if (arg == "--game-clock") {
            o.gameClock = true;
        } else if (arg == "--frames") {
            auto v = value();
            if (!v) return std::nullopt;
            auto n = Engine::Numbers::ParseInt64(*v);
            if (!n || *n < 0) {
                error = "--frames needs a whole number of 0 or more, got '" + *v + "'";
                return std::nullopt;
            }
            o.frames = *n;
        } else if (arg == "--data-dir" || arg == "--resources" || arg == "--input" || arg == "--log-file") {
            // One branch reads the value for all four, then the name picks where it goes. Given
            // twice, the later value replaces the earlier one.
            auto v = value();
            if (!v) return std::nullopt;
            if (arg == "--data-dir") o.dataDir = *v;
            else if (arg == "--resources") o.resources = *v;
            else if (arg == "--input") o.input = *v;
            else o.logFile = *v;
        } else {
            error = "unknown option '" + std::string(arg) + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parse(argc, argv, error);
    if (!options) return fail(error);
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }

    Engine::Log::BindMainThread();
    // Opened ahead of the remaining set-up, so that the warnings and notes logged below reach the
    // file too.
    if (options->logFile && !openLogFile(*options->logFile, error)) return fail(error);
    if (options->dataDir) {
        std::error_code ec;
        // The error code is not looked at, because the folder check that follows decides: a folder
        // that was there before is as good as a new one.
        std::filesystem::create_directories(*options->dataDir, ec);
        if (!std::filesystem::is_directory(*options->dataDir, ec))
            return fail("cannot use app data folder " + *options->dataDir);
        Engine::AppData::SetFolder(*options->dataDir);
    } else {
        std::error_code ec;
        // Nothing is created here for the default folder; whatever Folder() names has to exist by
        // now, or the run ends.
        if (!std::filesystem::is_directory(Engine::AppData::Folder(), ec))
            return fail("cannot use app data folder " + Engine::AppData::Folder().string());
    }
    // Before anything reads or writes the folder.
    if (!Engine::AppData::Lock(error)) return fail(error);
    Engine::Resources::SetRoot(options->resources ? *options->resources : defaultDataDir());
    // Stays null without --input. Whichever backend is installed below, window or headless, gets
    // this same script.
    std::shared_ptr<Engine::InputBackend> script;
    if (options->input) {
        auto loaded = Engine::InputScript::Load(*options->input, &error);
        if (!loaded) return fail("bad input script: " + error);
        script = std::make_shared<Engine::ScriptInputBackend>(std::move(*loaded));
    }
    Engine::Application::InstallSignalHandlers();
    if (options->gameClock) {
        // The start is read while the clock still has its former source, then stays fixed in the
        // callback. From there only game time counts: when Time::time is 90, the clock reads start
        // plus 90 seconds.
        const Engine::UtcTimePoint start = Engine::Clock::UtcNow();
        Engine::Clock::SetSource([start] {
            return start + std::chrono::duration_cast<Engine::UtcTimePoint::duration>(std::chrono::duration<double>(Engine::Time::time));
        });
    }

    // A measured or scripted run does not wait for the display between frames.
    bool paced = !options->fast && options->frames < 0;
    options->window.vsync = paced;
#ifdef STRATA_DESKTOP
    std::unique_ptr<Engine::Backend::Sdl::Window> window;
#endif
    // Having no display, failing to open a window and being built without a window backend all end
    // the same way: a log line, and the headless backend below.
    if (!options->headless) {
        if (!Engine::Backend::DisplayAvailable()) {
            Engine::Log::Info("No display (DISPLAY and WAYLAND_DISPLAY are unset): running headless");
        } else {
#ifdef STRATA_DESKTOP
            window = Engine::Backend::Sdl::Window::Open(options->window, script, error);
            if (!window) Engine::Log::Warning("No window (" + error + "): running headless");
#else
            Engine::Log::Info("This build has no window backend (SDL2 was not found when it was built): running headless");
#endif
        }
    }
    // Declared in both builds, so the code that follows can ask about the window without its own
    // build switch.
    bool windowed = false;
#ifdef STRATA_DESKTOP
    windowed = window != nullptr;
#endif
    if (!windowed) {
        // Exactly one backend serves the run: this one is installed only when no window was
        // opened.
        Engine::Backend::Headless::Install(script);
        if (!options->window.screenshot.empty() || !options->window.screenshotsAt.empty() ||
            !options->window.frameTimes.empty())
            Engine::Log::Warning("A headless run draws nothing: no screenshot or frame times are written");
    }

    // Scene files refer to component types by name, so these must be registered before the main
    // scene is read.
    Game::Boot();

    const std::string mainScene = "MainScene";
    // Looked up separately from loading, so that a missing file is reported with the full path
    // where it was expected.
    auto scenePath = Engine::Resources::FindScene(mainScene);
    if (!scenePath)
        return failRun("missing scene file " + (Engine::Resources::Root() / "Scenes" / (mainScene + ".json")).string());
    Engine::Scene* scene = Engine::SceneManager::LoadScene(mainScene, &error);
    if (!scene) return failRun(error);

    if (!windowed && !options->input && options->frames < 0) {
        // The listener needs its own token to remove itself, but the token exists only once Add
        // has returned. Both sides therefore share a slot that starts at 0 and is filled by the
        // assignment.
        auto token = std::make_shared<Engine::EventToken>(0);
        *token = Engine::SceneManager::sceneLoaded.Add([token](Engine::Scene* loaded) {
            if (loaded == nullptr || loaded->name() != "UIScene") return;
            // Removed at the first UIScene, so loading that scene again does not repeat the
            // message; other scenes leave the listener waiting.
            Engine::SceneManager::sceneLoaded.Remove(*token);
            explainWaitingForInput();
        });
    }

    // A frame count means a measured or scripted run: no pacing.
    Engine::Runtime::Run(options->frames, paced);
    // The outcome is copied out before Runtime::Reset, so it cannot depend on what the reset
    // clears.
    bool failed = Engine::Application::Failed();
    std::string reason = Engine::Application::FailureReason();
    const int exitCode = Engine::Application::ExitCode();
#ifdef STRATA_DESKTOP
    // Finish is called only after a run that did not fail, so an earlier reason is never replaced.
    // If Finish itself fails, an otherwise good run becomes a failed one.
    if (window && !failed && !window->Finish(error)) {
        failed = true;
        reason = error;
    }
#endif
    // The runtime is reset while the window still exists; the window is closed after it, so the
    // order of these two matters.
    Engine::Runtime::Reset();
#ifdef STRATA_DESKTOP
    window.reset();
#endif
    // A failure takes precedence over the application's exit code: failRun returns 1 whatever
    // exitCode holds.
    if (failed) return failRun(reason);
    return exitCode;
}
