#pragma once
// The resource counters count to a new amount rather than jump to it.
#include <cstdint>

#include "engine/Handle.h"

namespace Engine {
class Text;
}

namespace UI::SharedComponents {

// Counts the text from `from` to `to` in a quarter second, shown rounded up; a count still
// running goes on, and the newest one ends last with the newest value.
void CountTextTo(const Engine::Handle<Engine::Text>& text, std::int32_t from, std::int32_t to);

}  // namespace UI::SharedComponents
