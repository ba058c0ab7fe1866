#pragma once
// Collects the engine log while alive, for tests that check the game's log lines. Lines are
// kept as written; the readers below also give them plain, with DebugLog's colouring of
// "DEBUG " taken out again.
#include <string>
#include <vector>

#include "engine/Log.h"
#include "frame/DebugLog.h"

namespace Test {

class LogRecorder {
public:
    struct Line {
        std::string text;
        bool isError;
    };

    // A quiet recorder also keeps the lines off standard error while it lives.
    explicit LogRecorder(bool quiet = false) : _quiet(quiet) {
        if (_quiet) Engine::Log::SetStderrEnabled(false);
        Engine::Log::DeliverQueued();  // lines queued before this recorder are not its own
        _token = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            Lines.push_back({message, type == Engine::LogType::Error});
        });
    }
    ~LogRecorder() {
        Engine::Log::RemoveListener(_token);
        if (_quiet) Engine::Log::SetStderrEnabled(true);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Every line so far, as written.
    std::vector<Line> Lines;

    // Lines equal to the text, as DebugLog writes it or as the engine log was given it.
    int Count(const std::string& text, bool isError) const {
        Engine::Log::DeliverQueued();
        const std::string coloured = DebugLog::Colour(text);
        int n = 0;
        for (const auto& l : Lines)
            if ((l.text == coloured || l.text == text) && l.isError == isError) ++n;
        return n;
    }
    std::vector<std::string> Texts() const { return Plain([](const Line&) { return true; }); }
    std::vector<std::string> Infos() const { return Plain([](const Line& l) { return !l.isError; }); }
    std::vector<std::string> Errors() const { return Plain([](const Line& l) { return l.isError; }); }
    bool Has(const std::string& info) const {
        for (const auto& l : Infos())
            if (l == info) return true;
        return false;
    }
    bool ErrorMentions(const std::string& part) const {
        for (const auto& e : Errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() {
        Engine::Log::DeliverQueued();
        Lines.clear();
    }

    static std::string Uncoloured(std::string text) {
        const std::string coloured = DebugLog::Colour("DEBUG ");
        for (auto at = text.find(coloured); at != std::string::npos; at = text.find(coloured, at))
            text.replace(at, coloured.size(), "DEBUG ");
        return text;
    }

private:
    template <class Keep>
    std::vector<std::string> Plain(Keep keep) const {
        Engine::Log::DeliverQueued();
        std::vector<std::string> out;
        for (const auto& l : Lines)
            if (keep(l)) out.push_back(Uncoloured(l.text));
        return out;
    }

    bool _quiet;
    Engine::Log::Token _token = 0;
};

}  // namespace Test
