/*
 * Pairs a cell's digit with its on-screen label; SetNumber updates both, so GetNumber can answer
 * without parsing the text.
 */
#pragma once
// One digit cell of a combination-lock reel.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Text;
}

namespace UI::Popups {

class CombinationLockNumberBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> NumberText;

    void SetNumber(std::int32_t number);
    std::int32_t GetNumber() const { return _number; }

    static void RegisterType();

private:
    std::int32_t _number = 0;
};

}  // namespace UI::Popups
