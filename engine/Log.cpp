#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/TextEscape.h"

namespace Engine {
namespace {

struct Line {
    LogType type;
    std::string message;
    std::string stackTrace;
};

struct State {
    std::mutex mutex;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<Log::Token, Log::Listener>> listeners;
    std::vector<Line> queued;
    Log::Token nextToken = 1;
    std::ofstream file;
    bool stderrEnabled = true;
};

State& state() {
    static State s;
    return s;
}

void deliver(const std::vector<std::pair<Log::Token, Log::Listener>>& listeners, const Line& line) {
    for (const auto& [token, listener] : listeners) {
        try {
            listener(line.message, line.stackTrace, line.type);
        } catch (...) {
            // A failing hook must not take logging down with it.
            std::fprintf(stderr, "[Error] log listener threw\n");
        }
    }
}

// Values in a line (names from saves, text from files) may hold control characters; none
// but the line breaks and tabs of the game's own multi-line messages reaches an output raw.
std::string escaped(std::string_view text) { return EscapeControlCharacters(text, "\n\t"); }

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Info: return "Info";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
    }
    return "Info";
}

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    auto& s = state();
    Line line{type, escaped(message), escaped(stackTrace)};
    std::vector<std::pair<Token, Listener>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        std::string text = std::string("[") + ToString(type) + "] " + line.message;
        if (!line.stackTrace.empty()) text += "\n" + line.stackTrace;
        text += "\n";
        if (s.stderrEnabled) std::fputs(text.c_str(), stderr);
        if (s.file.is_open()) {
            s.file << text;
            s.file.flush();
        }
        if (std::this_thread::get_id() != s.mainThread) {
            s.queued.push_back(std::move(line));
            return;
        }
        snapshot = s.listeners;
    }
    deliver(snapshot, line);
}

Log::Token Log::AddListener(Listener listener) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Token token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Log::RemoveListener(Token token) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [token](const auto& entry) { return entry.first == token; });
}

void Log::BindMainThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

void Log::DeliverQueued() {
    auto& s = state();
    std::vector<Line> lines;
    std::vector<std::pair<Token, Listener>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        if (s.queued.empty()) return;
        lines.swap(s.queued);
        snapshot = s.listeners;
    }
    for (const auto& line : lines) deliver(snapshot, line);
}

bool Log::SetFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetStderrEnabled(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void Log::Reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.clear();
    s.queued.clear();
}

}  // namespace Engine
