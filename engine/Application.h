#pragma once
// Application state: pause and resume, focus, quit request, and the recorded display
// settings. SIGINT, SIGTERM and SIGHUP pause (so the game saves) and then quit, at the start
// of the next frame; every other end of a run pauses too (see Runtime::Run).
#include <string>

#include "engine/Event.h"

namespace Engine {

class Application {
public:
    // Raised with true on pause, false on resume; only on a change.
    static Event<bool>& pauseChanged();
    static Event<bool>& focusChanged();
    // Raised once when the frame loop ends.
    static Event<>& quitting();

    static bool isPaused();
    static void SetPaused(bool paused);
    static bool isFocused();
    static void SetFocused(bool focused);

    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    // Ends a run that cannot go on (a start-up failure): quits with exit code 1 and keeps the
    // first reason for the executable to report. Such a run ends without the pause, so
    // nothing half-built is saved.
    static void Fail(const std::string& reason);
    static bool Failed();
    static const std::string& FailureReason();

    static int targetFrameRate();  // default 30
    static void SetTargetFrameRate(int framesPerSecond);
    static bool screenSleepEnabled();  // whether the screen may dim while the game runs
    static void SetScreenSleepEnabled(bool enabled);
    static int vSyncCount();  // 0: off
    static void SetVSyncCount(int count);

    static void InstallSignalHandlers();
    // Turns a received signal into pause, then quit (the frame loop calls this).
    static void ProcessSignals();
    // As if a signal had arrived (tests).
    static void SimulateSignal(int signalNumber);

    static void Reset();
};

}  // namespace Engine
