/*
 * Writes each log line to stderr and to an optional file, then hands it to the listeners. `Write`
 * escapes the text and prints it under the lock; a line from the main thread is delivered straight
 * away, one from another thread is queued until `DeliverQueued` runs, which belongs on the main
 * thread. Listeners are called from a copy of the list with the lock released, so they may log or
 * change the list themselves.
 */
#include "engine/Log.h"

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cmath>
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

// The mutex guards the listeners, the queue, the file and the settings. The clock values are
// atomic, so `SetClock` does not need the lock.
struct LogState {
    std::mutex mutex;
    // Until `BindMainThread` is called, the thread that first uses the log counts as the main one.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<Log::Token, Log::Listener>> listeners;
    std::vector<Line> queued;
    Log::Token nextToken = 1;
    std::ofstream file;
    bool stderrEnabled = true;
    bool stderrIsTerminal = ::isatty(STDERR_FILENO) == 1;
    // Read by lines of any thread.
    std::atomic<std::int64_t> frame{0};
    std::atomic<double> gameTime{0.0};
};

LogState& logState() {
    static LogState s;
    return s;
}

// The try block sits inside the loop so that later listeners still get the line. The failure goes
// to stderr directly, since logging it would call the same listener again and could recurse
// without end.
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

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "<color=#rrggbb>" or "<color=#rrggbbaa>" at `pos`: its length and the colour, else 0.
std::size_t colourTag(std::string_view text, std::size_t pos, int rgb[3]) {
    constexpr std::string_view open = "<color=#";
    if (text.substr(pos, open.size()) != open) return 0;
    std::size_t digits = pos + open.size();
    std::size_t end = text.find('>', digits);
    // The end is found first, so the digits read below are known to lie inside the text.
    if (end == std::string_view::npos || (end - digits != 6 && end - digits != 8)) return 0;
    for (std::size_t i = digits; i < end; ++i)
        if (hexDigit(text[i]) < 0) return 0;
    // Two hex digits make one channel: "ff8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128,
    // then 0. The last two of eight digits are checked above but not used.
    for (int c = 0; c < 3; ++c) rgb[c] = hexDigit(text[digits + 2 * c]) * 16 + hexDigit(text[digits + 2 * c + 1]);
    return end + 1 - pos;
}

// Values in a line (names from saves, text from files) may hold control characters; none
// but the line breaks and tabs of the game's own multi-line messages reaches an output raw.
std::string escaped(std::string_view text) { return EscapeControlCharacters(text, "\n\t"); }

}  // namespace

// Replaces colour tags with terminal colour codes, or just removes them when ansi is false.
// Malformed tags, and a closing tag with none open, stay in the text as they are.
std::string Log::RenderMarkup(std::string_view text, bool ansi) {
    constexpr std::string_view close = "</color>";
    std::string out;
    out.reserve(text.size());
    int open = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        int rgb[3];
        if (std::size_t length = colourTag(text, pos, rgb)) {
            if (ansi)
                out += "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
                       std::to_string(rgb[2]) + "m";
            ++open;
            pos += length;
        } else if (open > 0 && text.substr(pos, close.size()) == close) {
            if (ansi) out += "\x1b[0m";
            --open;
            pos += close.size();
        } else {
            out += text[pos++];
        }
    }
    // Ends a colour whose closing tag is missing, which would otherwise spill into later terminal
    // output.
    if (ansi && open > 0) out += "\x1b[0m";
    return out;
}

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
    auto& s = logState();
    // Escaping comes before the markup is rendered: an escape character inside a message is made
    // harmless text, while the colour codes added later reach the terminal intact.
    Line line{type, escaped(message), escaped(stackTrace)};
    std::vector<std::pair<Token, Listener>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        // Listeners get the markup; a terminal shows it as colour, the file as plain text.
        std::string text = ClockPrefix(s.frame.load(std::memory_order_relaxed), s.gameTime.load(std::memory_order_relaxed)) +
                           "[" + ToString(type) + "] " + line.message;
        if (!line.stackTrace.empty()) text += "\n" + line.stackTrace;
        text += "\n";
        // Printing under the lock keeps lines from different threads from mixing.
        if (s.stderrEnabled) std::fputs(RenderMarkup(text, s.stderrIsTerminal).c_str(), stderr);
        if (s.file.is_open()) {
            s.file << RenderMarkup(text, false);
            // Flushed for each line, so that what was logged is handed to the system even if the
            // process crashes right after.
            s.file.flush();
        }
        if (std::this_thread::get_id() != s.mainThread) {
            // The line may be moved only here, after the printed text has been built from it.
            s.queued.push_back(std::move(line));
            return;
        }
        // A listener removed while this line is being delivered can still receive it, because
        // delivery runs on this copy.
        snapshot = s.listeners;
    }
    deliver(snapshot, line);
}

Log::Token Log::AddListener(Listener listener) {
    auto& s = logState();
    std::lock_guard lock(s.mutex);
    Token token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Log::RemoveListener(Token token) {
    auto& s = logState();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [token](const auto& entry) { return entry.first == token; });
}

void Log::BindMainThread() {
    auto& s = logState();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

void Log::DeliverQueued() {
    auto& s = logState();
    std::vector<Line> lines;
    std::vector<std::pair<Token, Listener>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        if (s.queued.empty()) return;
        // The swap empties the queue in one step; lines queued during delivery wait for the next
        // call.
        lines.swap(s.queued);
        snapshot = s.listeners;
    }
    for (const auto& line : lines) deliver(snapshot, line);
}

bool Log::SetFile(const std::string& path) {
    auto& s = logState();
    std::lock_guard lock(s.mutex);
    // An open stream must be closed first, since opening it again would fail. An empty path just
    // turns file output off.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetClock(std::int64_t frame, double gameTime) {
    auto& s = logState();
    // Relaxed order is enough as the values are only printed; a line from another thread may pair
    // a new frame with the previous time.
    s.frame.store(frame, std::memory_order_relaxed);
    s.gameTime.store(gameTime, std::memory_order_relaxed);
}

// Frame 120 at 2.5 seconds gives "[f120 2.500s] ".
std::string Log::ClockPrefix(std::int64_t frame, double gameTime) {
    char buffer[64] = "[f";
    char* end = buffer + sizeof buffer;
    char* p = std::to_chars(buffer + 2, end, frame).ptr;
    *p++ = ' ';
    // Fixed notation whatever the locale; a clock that is not a number still leads the line.
    if (!std::isfinite(gameTime)) gameTime = 0.0;
    // Stopping 4 short of the end leaves room for the three characters that follow.
    p = std::to_chars(p, end - 4, gameTime, std::chars_format::fixed, 3).ptr;
    *p++ = 's';
    *p++ = ']';
    *p++ = ' ';
    return std::string(buffer, p);
}

void Log::SetStderrEnabled(bool enabled) {
    auto& s = logState();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

// The log file, the stderr setting and the token counter are kept, so a token from before the
// reset does not match a listener added later.
void Log::Reset() {
    auto& s = logState();
    std::lock_guard lock(s.mutex);
    s.listeners.clear();
    s.queued.clear();
}

}  // namespace Engine
