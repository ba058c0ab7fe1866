/*
 * Rewrites the text by copying the stretches between the marked words and putting the coloured
 * form in place of each, then sends the result to the engine log at the chosen level.
 */
#include "frame/DebugLog.h"

#include "engine/Log.h"

std::string DebugLog::Colour(std::string_view text) {
    static constexpr std::string_view word = "DEBUG ";
    static constexpr std::string_view coloured = "<color=#ff00ff>DEBUG </color>";
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(word, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(coloured);
        pos = hit + word.size();
    }
    // Copies what follows the last hit, or the whole text when there was none.
    out.append(text.substr(pos));
    return out;
}

void DebugLog::Log(std::string_view logString, bool isError) {
    auto text = Colour(logString);
    if (isError)
        Engine::Log::Error(text);
    else
        Engine::Log::Info(text);
}
