#pragma once
// The engine log: every line goes to standard error (and an optional file) at once, its
// control characters escaped; listeners (the game's log hook) are called on the main thread
// only. Colour markup in a line ("<color=#ff00ff>DEBUG </color>") reaches the listeners as
// written; standard error shows it as ANSI colour when it is a terminal (else as plain text),
// the file as plain text. Lines logged on other threads are queued and handed to the
// listeners at the start of the next frame. Standard error and the file get each line led by
// the frame and the game time it was logged in ("[f123 4.100s] [Info] …"); listeners get the
// message alone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Info, Warning, Error, Exception };

const char* ToString(LogType type);

class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    using Token = std::uint64_t;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    static Token AddListener(Listener listener);
    static void RemoveListener(Token token);

    // The thread that calls this becomes the main thread (the frame loop does so at boot).
    static void BindMainThread();
    // Called by the frame loop at the start of every frame.
    static void DeliverQueued();

    // Also append every line to this file (empty: none). False when it cannot be opened.
    static bool SetFile(const std::string& path);
    // The frame number and game time that lead the lines written from now on (the clock
    // sets them at the start of every frame).
    static void SetClock(std::int64_t frame, double gameTime);
    // "[f<frame> <seconds with three decimals>s] ", as a line is led.
    static std::string ClockPrefix(std::int64_t frame, double gameTime);
    // Silences standard error (tests that provoke many errors); the file and listeners still get lines.
    static void SetStderrEnabled(bool enabled);

    // The text with its <color=#rrggbb[aa]>…</color> tags as ANSI colour, or dropped.
    static std::string RenderMarkup(std::string_view text, bool ansi);

    // Drops listeners and queued lines; for tests.
    static void Reset();
};

}  // namespace Engine
