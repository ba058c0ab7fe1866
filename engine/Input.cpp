/*
 * Gathers input events into a pending record and turns them into one fixed snapshot per frame. The
 * Feed methods write only to that record; `BeginFrame` polls the backend, takes the record whole
 * and derives pointer, touch, wheel, key and text state from it, which the queries then read.
 * Everything lives in one static state without a lock, so feeding, sampling and querying belong on
 * one thread.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Engine {
namespace {

// Applied when a key is fed and when it is queried, so "Space" and "space" meet the same entry.
// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Events since the last sampling. The pointer is kept as flags plus its latest position, while
// keys and touches are lists because their order within the frame matters.
struct Pending {
    std::string text;
    bool pressed = false;
    bool released = false;
    bool moved = false;
    Vector2 position;
    float wheel = 0.0f;
    std::vector<std::pair<std::string, bool>> keys;
    struct TouchEvent {
        int fingerId;
        TouchPhase phase;
        Vector2 position;
    };
    std::vector<TouchEvent> touches;
};

struct InputState {
    std::shared_ptr<InputBackend> backend;
    Pending pending;
    // Sampled frame.
    bool down = false, up = false, held = false;
    Vector2 position;
    float wheel = 0.0f;
    std::vector<Touch> touches;
    // Real touches in the order they began, as of the last sampled frame.
    std::vector<Touch> realTouches;
    std::set<std::string, std::less<>> keysHeld, keysDown, keysUp;
    std::string text;
};

InputState& inputState() {
    static InputState s;
    return s;
}

// Touches that ended last frame are gone; this frame's events move, end or start touches;
// the rest stand still. A finger that begins again while tracked starts over.
void SampleRealTouches(std::vector<Touch>& touches, const std::vector<Pending::TouchEvent>& events) {
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const auto& e : events) {
        auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (e.phase == TouchPhase::Began) {
            if (it != touches.end()) touches.erase(it);
            touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            continue;
        }
        if (it == touches.end()) continue;  // moves or ends of a finger that never began
        // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
        it->deltaPosition = it->deltaPosition + (e.position - it->position);
        it->position = e.position;
        // A finger that begins and moves in one frame still reads as Began, so its start is not
        // missed; an end or cancel overrides either phase.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
            it->phase = e.phase;
        else if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
    }
}

}  // namespace

bool Input::PointerDown() { return inputState().down; }
bool Input::PointerUp() { return inputState().up; }
bool Input::PointerHeld() { return inputState().held; }
Vector2 Input::PointerPosition() { return inputState().position; }
const std::vector<Touch>& Input::Touches() { return inputState().touches; }
float Input::WheelDelta() { return inputState().wheel; }

bool Input::GetKey(std::string_view name) { return inputState().keysHeld.count(lower(name)) > 0; }
bool Input::GetKeyDown(std::string_view name) { return inputState().keysDown.count(lower(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) { return inputState().keysUp.count(lower(name)) > 0; }

void Input::FeedPointerPress(Vector2 position) {
    auto& p = inputState().pending;
    p.pressed = true;
    p.moved = true;
    p.position = position;
}
void Input::FeedPointerRelease(Vector2 position) {
    auto& p = inputState().pending;
    p.released = true;
    p.moved = true;
    p.position = position;
}
void Input::FeedPointerMove(Vector2 position) {
    auto& p = inputState().pending;
    p.moved = true;
    p.position = position;
}
void Input::FeedText(std::string_view text) { inputState().pending.text += text; }
const std::string& Input::TypedText() { return inputState().text; }
bool Input::RealTouches() { return !inputState().realTouches.empty(); }
void Input::FeedWheel(float delta) { inputState().pending.wheel += delta; }
void Input::FeedKey(std::string_view name, bool down) { inputState().pending.keys.emplace_back(lower(name), down); }
void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    inputState().pending.touches.push_back({fingerId, phase, position});
}

void Input::SetBackend(std::shared_ptr<InputBackend> backend) { inputState().backend = std::move(backend); }
InputBackend* Input::Backend() { return inputState().backend.get(); }

void Input::BeginFrame() {
    auto& s = inputState();
    // Must come before the pending record is taken, so that what the backend feeds here counts for
    // this frame.
    if (s.backend) s.backend->Poll();
    Pending p = std::move(s.pending);
    // The move leaves the flags and the wheel amount as they were; without this reset a press
    // would repeat in the next frame.
    s.pending = {};

    bool wasHeld = s.held;
    Vector2 previous = s.position;
    if (p.moved) s.position = p.position;
    // A further press while the pointer is already held gives no second down.
    s.down = p.pressed && !wasHeld;
    // A press and release within one frame reads as both, and nothing held afterwards.
    s.up = p.released && (wasHeld || p.pressed);
    s.held = p.released ? false : (wasHeld || p.pressed);
    s.wheel = p.wheel;

    SampleRealTouches(s.realTouches, p.touches);
    s.touches.clear();
    if (!s.realTouches.empty()) {
        s.touches = s.realTouches;
    } else if (s.down || s.held || s.up) {
        // The primary pointer doubles as touch 0.
        Touch t;
        t.fingerId = 0;
        t.position = s.position;
        // On the press frame the jump from the last known position is not a drag, so the delta is
        // zero.
        t.deltaPosition = s.down ? Vector2{} : s.position - previous;
        if (s.down) t.phase = TouchPhase::Began;
        else if (s.up) t.phase = TouchPhase::Ended;
        else t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        s.touches.push_back(t);
    }

    s.text = std::move(p.text);
    s.keysDown.clear();
    s.keysUp.clear();
    for (auto& [name, down] : p.keys) {
        if (down) {
            // The insert succeeds only for a key not yet held, so repeated down events for a held
            // key give one key-down. A key pressed and released within one frame lands in both
            // keysDown and keysUp.
            if (s.keysHeld.insert(name).second) s.keysDown.insert(name);
        } else if (s.keysHeld.erase(name) > 0) {
            s.keysUp.insert(name);
        }
    }
}

// Drops the backend along with held keys, touches and pending events; a new backend must be set
// before one is polled again.
void Input::Reset() { inputState() = InputState{}; }

}  // namespace Engine
