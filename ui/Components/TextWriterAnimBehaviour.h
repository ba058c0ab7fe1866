#pragma once
// The word-by-word reveal of a text, as speech and dialog texts appear.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Text;
}

namespace UI::Components {

// Reveals a text word by word, never cutting a rich-text tag.
class TextWriterAnimBehaviour : public Engine::Component {
public:
    void Init(Engine::Text* textElement);
    void Finish();
    bool IsFinished() const;

    // The index the step after `shown` reveals up to (words with tags are taken whole).
    static std::size_t NextIndex(const std::vector<std::string>& words, std::size_t shown);

    static void RegisterType();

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

}  // namespace UI::Components
