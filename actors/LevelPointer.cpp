/*
 * Turns each frame's mouse or touch input into one pointer with a press, a hold, a release and a
 * position. For touches, Sample compares the fingers its previous call left down with this frame's
 * list, while PressPosition reads the input directly and stores nothing.
 */
#include "actors/LevelPointer.h"

#include <algorithm>

#include "engine/Input.h"

namespace Game::Level {

namespace {

bool Lifted(const Engine::Touch& touch) {
    return touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled;
}

}  // namespace

void LevelPointer::Sample() {
    if (!Engine::Input::RealTouches()) {
        // Mouse frames wipe the touch state, so the next touch counts as landing on an empty
        // screen.
        _fingersDown.clear();
        _primaryFinger.reset();
        _multiTouch = false;
        _down = Engine::Input::PointerDown();
        _up = Engine::Input::PointerUp();
        _held = Engine::Input::PointerHeld();
        _position = Engine::Input::PointerPosition();
        return;
    }
    // Touches lists fingers in the order they landed, the ones lifted this frame included.
    const std::vector<Engine::Touch>& touches = Engine::Input::Touches();
    // Must be read before the list is rebuilt, since it stands for the previous frame.
    const bool wasHeld = !_fingersDown.empty();
    _fingersDown.clear();
    for (const Engine::Touch& t : touches)
        if (!Lifted(t)) _fingersDown.push_back(t.fingerId);

    // A finger that lands and lifts within one frame gives down and up together, with held false.
    _down = !wasHeld;
    _held = !_fingersDown.empty();
    _up = !_held;
    if (_down) _multiTouch = false;
    if (touches.size() >= 2) _multiTouch = true;

    auto find = [&](int id) {
        return std::find_if(touches.begin(), touches.end(), [id](const Engine::Touch& t) { return t.fingerId == id; });
    };
    auto primary = _primaryFinger && !_down ? find(*_primaryFinger) : touches.end();
    // With fingers 4 and 7 down, lifting 4 makes 7 the primary. When the last finger lifts,
    // nothing is held, so it stays primary and the release is reported at its own position.
    if (primary == touches.end() || (Lifted(*primary) && _held)) {
        primary = std::find_if(touches.begin(), touches.end(), [](const Engine::Touch& t) { return !Lifted(t); });
        if (primary == touches.end()) primary = touches.begin();
    }
    _primaryFinger = primary->fingerId;
    _position = primary->position;
}

Engine::Vector3 LevelPointer::PressPosition() {
    Engine::Vector2 position = Engine::Input::PointerPosition();
    if (Engine::Input::RealTouches()) {
        const std::vector<Engine::Touch>& touches = Engine::Input::Touches();
        auto first = std::find_if(touches.begin(), touches.end(), [](const Engine::Touch& t) { return !Lifted(t); });
        if (first == touches.end()) first = touches.begin();
        if (first != touches.end()) position = first->position;
    }
    return {position.x, position.y, 0.0f};
}

}  // namespace Game::Level
