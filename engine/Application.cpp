/*
 * Keeps the state of the run in one function-local static that the static methods read and write.
 * The pause and focus setters raise an event on a change, while Quit and Fail only record a
 * request that whoever polls QuitRequested has to act on. Signals take a longer path: the handler
 * stores a number, and ProcessSignals later turns it into SetPaused and Quit in ordinary code.
 */
#include "engine/Application.h"

#include <atomic>
#include <csignal>
#include <string>

#include "engine/Log.h"

namespace Engine {
namespace {

struct ApplicationState {
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    int exitCode = 0;
    bool failed = false;
    std::string failureReason;
    int targetFrameRate = 30;
    bool screenSleep = true;
    int vSync = 1;
};

ApplicationState& applicationState() {
    static ApplicationState s;
    return s;
}

// The handler can interrupt code at any point, so it does nothing but store into a sig_atomic_t;
// logging or raising events there would not be async-signal-safe. Zero means nothing is waiting,
// and a second signal before ProcessSignals replaces the first.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void onSignal(int signalNumber) { g_signal = signalNumber; }

}  // namespace

Event<bool>& Application::pauseChanged() { return applicationState().pauseChanged; }
Event<bool>& Application::focusChanged() { return applicationState().focusChanged; }
Event<>& Application::quitting() { return applicationState().quitting; }

bool Application::isPaused() { return applicationState().paused; }
void Application::SetPaused(bool paused) {
    if (applicationState().paused == paused) return;
    // Stored before the event, so a listener that reads isPaused gets the new value and one that
    // sets the same value again returns at once.
    applicationState().paused = paused;
    applicationState().pauseChanged.RaiseGuarded("application pause event", paused);
}

bool Application::isFocused() { return applicationState().focused; }
void Application::SetFocused(bool focused) {
    if (applicationState().focused == focused) return;
    applicationState().focused = focused;
    applicationState().focusChanged.RaiseGuarded("application focus event", focused);
}

void Application::Quit(int exitCode) {
    // The first request wins: Quit(3) followed by Quit(0) leaves exit code 3.
    if (applicationState().quitRequested) return;
    applicationState().quitRequested = true;
    applicationState().exitCode = exitCode;
}
bool Application::QuitRequested() { return applicationState().quitRequested; }

void Application::Fail(const std::string& reason) {
    auto& s = applicationState();
    if (!s.failed) {
        s.failed = true;
        s.failureReason = reason;
    }
    // Unlike Quit, this overrides an earlier request: Quit(0) and then Fail ends with code 1, and
    // a later Quit can no longer change it.
    s.quitRequested = true;
    s.exitCode = 1;
}
bool Application::Failed() { return applicationState().failed; }
const std::string& Application::FailureReason() { return applicationState().failureReason; }
int Application::ExitCode() { return applicationState().exitCode; }

int Application::targetFrameRate() { return applicationState().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { applicationState().targetFrameRate = fps; }
bool Application::screenSleepEnabled() { return applicationState().screenSleep; }
void Application::SetScreenSleepEnabled(bool enabled) { applicationState().screenSleep = enabled; }
int Application::vSyncCount() { return applicationState().vSync; }
void Application::SetVSyncCount(int count) { applicationState().vSync = count; }

void Application::InstallSignalHandlers() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // A closed terminal ends the run as a termination request does.
    std::signal(SIGHUP, onSignal);
}

void Application::ProcessSignals() {
    int signalNumber = g_signal;
    if (signalNumber == 0) return;
    // Cleared before the pause listeners run, so a signal that arrives during them is kept for the
    // next call.
    g_signal = 0;
    const char* name = signalNumber == SIGINT ? "SIGINT" : signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGHUP ? "SIGHUP" : nullptr;
    Log::Info(std::string("signal ") + (name ? name : std::to_string(signalNumber)) + ": pausing, then quitting");
    // If the app is already paused, no second pause event is raised.
    SetPaused(true);
    Quit(0);
}

void Application::SimulateSignal(int signalNumber) { g_signal = signalNumber; }

// Drops a waiting signal along with the state; handlers already installed stay in place.
void Application::Reset() {
    g_signal = 0;
    applicationState() = ApplicationState{};
}

}  // namespace Engine
