/*
 * Shows a text one step at a time. Init takes the text out of the element and splits it at spaces;
 * Update then counts down a delay, writes the words up to the current index back and asks
 * NextIndex for the next stop. Finish moves the index past the end, so the next Update writes the
 * whole text.
 */
#include "ui/Components/TextWriterAnimBehaviour.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"

namespace UI::Components {

void TextWriterAnimBehaviour::Init(Engine::Text* textElement) {
    _textElement = textElement;
    _wordsIndexToShow = 0;
    _words.clear();
    const std::string text = textElement ? textElement->text : std::string();
    std::size_t start = 0;
    while (true) {
        const std::size_t space = text.find(' ', start);
        // Two spaces in a row give an empty word, and an empty text gives one empty word, so the
        // list is never empty after Init.
        _words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    _timeDelay = _delayToAddWordInSeconds;
    if (textElement) textElement->text.clear();
    _initialised = true;
}

void TextWriterAnimBehaviour::Finish() {
    _wordsIndexToShow = _words.size();
    _timeDelay = 0.0f;
}

// Adding one to the index, rather than taking one from the size, avoids unsigned wrap-around when
// there are no words.
bool TextWriterAnimBehaviour::IsFinished() const { return _wordsIndexToShow + 1 >= _words.size(); }

std::size_t TextWriterAnimBehaviour::NextIndex(const std::vector<std::string>& words, std::size_t shown) {
    if (words.empty()) return 0;
    const std::size_t last = words.size() - 1;
    if (shown >= last) return last;
    // Over the words after the shown one: running counts of '<' and '>', and twice the '<'
    // of the latest word that has any; the step ends where both counts are equal and equal
    // that number, so a tag is never shown cut.
    std::size_t opens = 0, closes = 0, remembered = 0;
    bool taggedBefore = false;
    for (std::size_t i = shown + 1; i <= last; ++i) {
        const auto o = static_cast<std::size_t>(std::count(words[i].begin(), words[i].end(), '<'));
        const auto c = static_cast<std::size_t>(std::count(words[i].begin(), words[i].end(), '>'));
        if (o == 0 && c == 0 && !taggedBefore) return i;
        opens += o;
        closes += c;
        if (o > 0) remembered = 2 * o;
        taggedBefore = taggedBefore || o > 0 || c > 0;
        // With "Take", "<b>two", "keys</b>", "now" and shown 0, "<b>two" gives counts 1 and 1
        // against 2, so the loop goes on; "keys</b>" makes them 2 and 2, and index 2 is returned.
        if (opens == closes && opens == remembered) return i;
    }
    return last;
}

void TextWriterAnimBehaviour::Update() {
    if (!_initialised) return;
    _timeDelay -= Engine::Time::deltaTime;
    if (_timeDelay > 0.0f) return;
    std::string shown;
    // Finish leaves the index one past the last word, so it is cut back here.
    const std::size_t upTo = std::min(_wordsIndexToShow, _words.empty() ? 0 : _words.size() - 1);
    for (std::size_t i = 0; i <= upTo && i < _words.size(); ++i) shown += _words[i] + " ";
    if (_textElement) _textElement->text = shown;
    _timeDelay = _delayToAddWordInSeconds;
    _wordsIndexToShow = NextIndex(_words, _wordsIndexToShow);
}

void TextWriterAnimBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(TextWriterAnimBehaviour, "UI.Components.TextWriterAnimBehaviour");
}

}  // namespace UI::Components
