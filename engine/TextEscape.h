#pragma once
// Text from files and saves shown in log lines and messages: control characters and bytes
// that are not UTF-8 become "\xNN", so a value can neither break a line nor hide in it.
#include <string>
#include <string_view>

namespace Engine {

// `keep` lists control characters left as they are (the log keeps "\n" and "\t" of its
// own multi-line messages).
std::string EscapeControlCharacters(std::string_view text, std::string_view keep = {});

}  // namespace Engine
