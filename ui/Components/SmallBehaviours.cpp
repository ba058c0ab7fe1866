/*
 * Drives several independent components from the engine's callbacks. The sequence and the text
 * reveal both count a delay down in Update and then move an index forward, while the aspect and
 * developer-mode components set their state in Awake. Sequence steps hand their work to tweens,
 * and the text reveal needs Init before its Update does anything.
 */
#include "ui/Components/SmallBehaviours.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Numbers.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/Constants.h"

namespace UI::Components {

// ---- sequences

void ScriptableSequenceBehaviour::OnEnable() {
    _elementIndex = 0;
    // An empty list or an empty first handle gives no delay, so the first Update that finds
    // elements acts at once.
    _timer = !Elements.empty() && Elements[0] ? Elements[0]->DelayInSeconds : 0.0f;
}

void ScriptableSequenceBehaviour::Update() {
    if (Elements.empty()) return;
    _timer -= Engine::Time::deltaTime;
    if (_timer > 0.0f) return;
    // An empty handle is passed over but still uses up this frame.
    if (ScriptableSequenceElementBehaviour* element = Elements[_elementIndex].Get()) element->Run();
    ++_elementIndex;
    if (_elementIndex >= Elements.size()) {
        SetEnabled(false);
        return;
    }
    // Late frames do not add up: if the timer ends at -0.01, a following delay of 0.3 becomes
    // 0.29.
    if (Elements[_elementIndex]) _timer += Elements[_elementIndex]->DelayInSeconds;
}

void ScriptableSequenceFadeInBehaviour::Run() {
    if (CanvasGroup) Engine::Tweens::Fade(CanvasGroup.Get(), 1.0f, Duration);
}

void ScriptableSequenceIntegerValueBehaviour::Run() {
    // The tween's callback can come after this component is destroyed, so it holds a handle rather
    // than this.
    Engine::Handle<ScriptableSequenceIntegerValueBehaviour> self(this);
    Engine::Tweens::Int(_currentValue, _targetValue, Duration, [self](int value) {
        if (ScriptableSequenceIntegerValueBehaviour* me = self.Get()) {
            me->_currentValue = value;
            if (me->UITextElement) me->UITextElement->text = Engine::Numbers::Format(value);
        }
    });
}

void ScriptableSequenceScaleBounceBehaviour::Run() {
    if (!Target) return;
    // Starts the bounce from Amount on all three axes, whatever the scale was before.
    Target->SetLocalScale({Amount, Amount, Amount});
    Engine::Tweens::LocalScale(Target.Get(), Engine::Vector3{1, 1, 1}, Duration).SetEase(Engine::Ease::OutBounce);
}

// ---- text reveal

void TextWriterAnimBehaviour::Init(Engine::Text* textElement) {
    _textElement = textElement;
    _wordsIndexToShow = 0;
    _words.clear();
    const std::string text = textElement ? textElement->text : std::string();
    std::size_t start = 0;
    // Splits at each single space: "a  b" gives "a", "" and "b", so double spaces survive the
    // rejoining. Even an empty text gives one empty word, so _words is never empty after Init.
    while (true) {
        const std::size_t space = text.find(' ', start);
        _words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    _timeDelay = _delayToAddWordInSeconds;
    if (textElement) textElement->text.clear();
    _initialised = true;
}

void TextWriterAnimBehaviour::Finish() {
    // One past the last word is allowed here because Update limits the index; with the delay at 0,
    // the next Update writes the whole text.
    _wordsIndexToShow = _words.size();
    _timeDelay = 0.0f;
}

// The index is the one the next write reveals up to, so three words count as finished at index 2.
// Adding 1 on the left avoids the unsigned wrap of size() - 1 when there are no words.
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
        // Plain words outside tags come one per step.
        if (o == 0 && c == 0 && !taggedBefore) return i;
        opens += o;
        closes += c;
        if (o > 0) remembered = 2 * o;
        taggedBefore = taggedBefore || o > 0 || c > 0;
        // For "a", "<b>x", "y</b>", "z" with 0 shown, word 1 brings both counts to 1 but
        // remembered to 2, so the loop goes on; word 2 brings both counts to 2 and index 2 is
        // returned. The bold pair thus appears in one step.
        if (opens == closes && opens == remembered) return i;
    }
    return last;
}

void TextWriterAnimBehaviour::Update() {
    if (!_initialised) return;
    _timeDelay -= Engine::Time::deltaTime;
    if (_timeDelay > 0.0f) return;
    std::string shown;
    // The empty check keeps size() - 1 from wrapping around.
    const std::size_t upTo = std::min(_wordsIndexToShow, _words.empty() ? 0 : _words.size() - 1);
    for (std::size_t i = 0; i <= upTo && i < _words.size(); ++i) shown += _words[i] + " ";
    if (_textElement) _textElement->text = shown;
    _timeDelay = _delayToAddWordInSeconds;
    // Moves on only after writing, so the first write after Init shows word 0 alone.
    _wordsIndexToShow = NextIndex(_words, _wordsIndexToShow);
}

// ---- aspect and developer mode

float CanvasAspectMatcher::MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight) {
    // The ratios decide, not the sizes: 1024x768 (1.33) against 1920x1080 (1.78) gives 0.
    return screenWidth / screenHeight > referenceWidth / referenceHeight ? 1.0f : 0.0f;
}

void CanvasAspectMatcher::Awake() {
    auto* canvas = gameObject()->GetComponent<Engine::Canvas>();
    if (canvas == nullptr) return;
    canvas->matchWidthOrHeight =
        MatchFor(static_cast<float>(Engine::Device::ScreenWidth()), static_cast<float>(Engine::Device::ScreenHeight()),
                 canvas->referenceResolution.x, canvas->referenceResolution.y);
}

void OnlyInDevModeBehaviour::Awake() {
    Constants::OnDevModeChanged.Add(this, [this] { gameObject()->SetActive(Constants::DEVELOPER_MODE); });
    gameObject()->SetActive(Constants::DEVELOPER_MODE);
}

// Pairs with the Add in Awake, using the same owner key.
void OnlyInDevModeBehaviour::OnDestroy() { Constants::OnDevModeChanged.RemoveOwner(this); }

}  // namespace UI::Components
