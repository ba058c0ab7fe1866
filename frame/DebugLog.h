#pragma once
// The game's one logging call: colours the word "DEBUG " for the engine console and writes
// the line to the engine log as an error or an information line.
#include <string>
#include <string_view>

class DebugLog {
public:
    static void Log(std::string_view logString, bool isError = false);
    // The text as written: every "DEBUG " wrapped in the console colour tags.
    static std::string Colour(std::string_view logString);
};
