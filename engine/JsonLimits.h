#pragma once
// Nesting depth of JSON text, checked before a document is parsed: the parser and the
// values it builds recurse once per level, so a hand-made file nested a hundred thousand
// levels deep would overflow the stack. What the game writes stays far below the limit.
#include <cstddef>
#include <string_view>

namespace Engine {

inline constexpr std::size_t MaxJsonNesting = 256;

// The deepest nesting of arrays and objects in the text (brackets inside strings do not
// count); the scan stops once `limit` is passed and returns a value above it.
std::size_t JsonNestingDepth(std::string_view text, std::size_t limit = MaxJsonNesting);

inline bool JsonNestingWithinLimit(std::string_view text) { return JsonNestingDepth(text) <= MaxJsonNesting; }

}  // namespace Engine
