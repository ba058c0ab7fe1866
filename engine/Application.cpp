#include "engine/Application.h"

#include <atomic>
#include <csignal>
#include <string>

#include "engine/Log.h"

namespace Engine {
namespace {

struct State {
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

State& state() {
    static State s;
    return s;
}

volatile std::sig_atomic_t g_signal = 0;

extern "C" void onSignal(int signalNumber) { g_signal = signalNumber; }

}  // namespace

Event<bool>& Application::pauseChanged() { return state().pauseChanged; }
Event<bool>& Application::focusChanged() { return state().focusChanged; }
Event<>& Application::quitting() { return state().quitting; }

bool Application::isPaused() { return state().paused; }
void Application::SetPaused(bool paused) {
    if (state().paused == paused) return;
    state().paused = paused;
    state().pauseChanged.RaiseGuarded("application pause event", paused);
}

bool Application::isFocused() { return state().focused; }
void Application::SetFocused(bool focused) {
    if (state().focused == focused) return;
    state().focused = focused;
    state().focusChanged.RaiseGuarded("application focus event", focused);
}

void Application::Quit(int exitCode) {
    if (state().quitRequested) return;
    state().quitRequested = true;
    state().exitCode = exitCode;
}
bool Application::QuitRequested() { return state().quitRequested; }

void Application::Fail(const std::string& reason) {
    auto& s = state();
    if (!s.failed) {
        s.failed = true;
        s.failureReason = reason;
    }
    s.quitRequested = true;
    s.exitCode = 1;
}
bool Application::Failed() { return state().failed; }
const std::string& Application::FailureReason() { return state().failureReason; }
int Application::ExitCode() { return state().exitCode; }

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
bool Application::screenSleepEnabled() { return state().screenSleep; }
void Application::SetScreenSleepEnabled(bool enabled) { state().screenSleep = enabled; }
int Application::vSyncCount() { return state().vSync; }
void Application::SetVSyncCount(int count) { state().vSync = count; }

void Application::InstallSignalHandlers() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // A closed terminal ends the run as a termination request does.
    std::signal(SIGHUP, onSignal);
}

void Application::ProcessSignals() {
    int signalNumber = g_signal;
    if (signalNumber == 0) return;
    g_signal = 0;
    const char* name = signalNumber == SIGINT ? "SIGINT" : signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGHUP ? "SIGHUP" : nullptr;
    Log::Info(std::string("signal ") + (name ? name : std::to_string(signalNumber)) + ": pausing, then quitting");
    SetPaused(true);
    Quit(0);
}

void Application::SimulateSignal(int signalNumber) { g_signal = signalNumber; }

void Application::Reset() {
    g_signal = 0;
    state() = State{};
}

}  // namespace Engine
