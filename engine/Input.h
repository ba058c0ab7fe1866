#pragma once
// Player input as sampled at the start of each frame: the primary pointer (mouse or first
// touch), touches, wheel and keys. Without real touches the pointer doubles as touch 0. Backends feed events between frames; the frame loop
// samples them, so every query gives one answer for the whole frame.
// Positions are screen pixels, origin bottom-left, y up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What feeds input: a window, or a script in headless runs. Poll is called once at the
// start of every frame and reports what happened since the last one.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void Poll() = 0;
};

class Input {
public:
    // Pressed / released during this frame; held while down (the press frame included).
    static bool PointerDown();
    static bool PointerUp();
    static bool PointerHeld();
    static Vector2 PointerPosition();

    static const std::vector<Touch>& Touches();
    static int touchCount() { return static_cast<int>(Touches().size()); }
    // Whether Touches() lists real touches rather than the pointer's stand-in.
    static bool RealTouches();

    // Wheel movement this frame (positive: away from the player).
    static float WheelDelta();

    // Key names are lower case ("a", "space", "escape", "left", "return").
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // Text typed during this frame (UTF-8), as the backend's text input delivers it.
    static const std::string& TypedText();

    // --- For backends: events since the last frame ---
    static void FeedPointerPress(Vector2 position);
    static void FeedPointerRelease(Vector2 position);
    static void FeedPointerMove(Vector2 position);
    static void FeedWheel(float delta);
    static void FeedKey(std::string_view name, bool down);
    static void FeedText(std::string_view text);
    // A real touch (a touch screen): Began, then Moved any number of times, then Ended or
    // Canceled. While any real touch is tracked, Touches() lists those instead of the
    // pointer's stand-in touch 0.
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);

    // The backend polled every frame (none: input stays idle).
    static void SetBackend(std::shared_ptr<InputBackend> backend);
    static InputBackend* Backend();

    // The frame loop's sampling step.
    static void BeginFrame();
    static void Reset();
};

}  // namespace Engine
