#pragma once
// Small scene components the screens are built from: a timed sequence of little animations,
// the word-by-word text reveal, the aspect matcher of a canvas and the developer-mode switch.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace Engine

namespace UI::Components {

class ScriptableSequenceElementBehaviour : public Engine::Component {
public:
    // Counted from the run of the element before (from the start for the first).
    float DelayInSeconds = 0.0f;
    virtual void Run() = 0;
};

// Runs its elements in order, at most one a frame, then disables itself; enabling it again
// starts over.
class ScriptableSequenceBehaviour : public Engine::Component {
public:
    std::vector<Engine::Handle<ScriptableSequenceElementBehaviour>> Elements;
    void Reset() { SetEnabled(false); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::size_t _elementIndex = 0;
    float _timer = 0.0f;
};

class ScriptableSequenceFadeInBehaviour : public ScriptableSequenceElementBehaviour {
public:
    Engine::Handle<Engine::CanvasGroup> CanvasGroup;
    float Duration = 0.5f;
    void Run() override;
};

class ScriptableSequenceIntegerValueBehaviour : public ScriptableSequenceElementBehaviour {
public:
    Engine::Handle<Engine::Text> UITextElement;
    float Duration = 0.0f;
    void SetValues(int currentValue, int targetValue) {
        _currentValue = currentValue;
        _targetValue = targetValue;
    }
    int CurrentValue() const { return _currentValue; }
    void Run() override;

private:
    int _currentValue = 0, _targetValue = 0;
};

class ScriptableSequenceScaleBounceBehaviour : public ScriptableSequenceElementBehaviour {
public:
    Engine::Handle<Engine::Transform> Target;
    float Amount = 1.2f;
    float Duration = 0.5f;
    void Run() override;
};

// Reveals a text word by word, never cutting a rich-text tag.
class TextWriterAnimBehaviour : public Engine::Component {
public:
    void Init(Engine::Text* textElement);
    void Finish();
    bool IsFinished() const;

    // The index the step after `shown` reveals up to (words with tags are taken whole).
    static std::size_t NextIndex(const std::vector<std::string>& words, std::size_t shown);

protected:
    void Update() override;

private:
    float _delayToAddWordInSeconds = 0.2f;
    Engine::Handle<Engine::Text> _textElement;
    std::vector<std::string> _words;
    std::size_t _wordsIndexToShow = 0;
    float _timeDelay = 0.0f;
    bool _initialised = false;
};

// Matches height on screens wider than the reference, else width.
class CanvasAspectMatcher : public Engine::Component {
public:
    static float MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);

protected:
    void Awake() override;
};

// Its object is active exactly in developer mode.
class OnlyInDevModeBehaviour : public Engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace UI::Components
