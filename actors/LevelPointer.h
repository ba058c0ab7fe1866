#pragma once
// The level's primary pointer: the mouse, or, while fingers touch the screen, the gesture's
// first finger. A gesture is pressed when a finger lands on an empty screen and released when
// the last finger lifts; its position is the earliest finger still down, so lifting the first
// of two fingers hands the pointer to the other without a release or a jump.
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace Game::Level {

class LevelPointer {
public:
    // Reads this frame's input. Call it once every frame before the queries, also in frames
    // whose input is ignored, so that a gesture's press and release are not missed.
    void Sample();
    // Where the pointer is now, as Sample would read it at a press; for a press taken before
    // this frame's Sample, which would still give the last frame's position.
    static Engine::Vector3 PressPosition();

    bool Down() const { return _down; }
    bool Up() const { return _up; }
    bool Held() const { return _held; }
    Engine::Vector2 Position() const { return _position; }
    Engine::Vector3 Position3() const { return {_position.x, _position.y, 0.0f}; }
    // The present gesture (or the one released this frame) has had two fingers at once.
    bool MultiTouch() const { return _multiTouch; }

private:
    std::vector<int> _fingersDown;
    std::optional<int> _primaryFinger;
    bool _down = false;
    bool _up = false;
    bool _held = false;
    bool _multiTouch = false;
    Engine::Vector2 _position;
};

}  // namespace Game::Level
