/*
 * Runs a short float tween and writes each step into a text as a formatted whole number.
 */
#include "ui/Widgets/SharedComponents/CountingText.h"

#include <cmath>

#include "engine/Numbers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace UI::SharedComponents {

void CountTextTo(const Engine::Handle<Engine::Text>& text, std::int32_t from, std::int32_t to) {
    Engine::Handle<Engine::Text> target = text;
    Engine::Tweens::Float(static_cast<float>(from), static_cast<float>(to), 0.25f, [target](float value) {
        // Looks the text up at every step, so a text that is gone is skipped.
        if (Engine::Text* shown = target.Get()) shown->text = Engine::Numbers::Format(static_cast<std::int64_t>(std::ceil(value)));
    });
}

}  // namespace UI::SharedComponents
