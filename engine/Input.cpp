#include "engine/Input.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Engine {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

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

struct State {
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

State& state() {
    static State s;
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
        it->deltaPosition = it->deltaPosition + (e.position - it->position);
        it->position = e.position;
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
            it->phase = e.phase;
        else if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
    }
}

}  // namespace

bool Input::PointerDown() { return state().down; }
bool Input::PointerUp() { return state().up; }
bool Input::PointerHeld() { return state().held; }
Vector2 Input::PointerPosition() { return state().position; }
const std::vector<Touch>& Input::Touches() { return state().touches; }
float Input::WheelDelta() { return state().wheel; }

bool Input::GetKey(std::string_view name) { return state().keysHeld.count(lower(name)) > 0; }
bool Input::GetKeyDown(std::string_view name) { return state().keysDown.count(lower(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) { return state().keysUp.count(lower(name)) > 0; }

void Input::FeedPointerPress(Vector2 position) {
    auto& p = state().pending;
    p.pressed = true;
    p.moved = true;
    p.position = position;
}
void Input::FeedPointerRelease(Vector2 position) {
    auto& p = state().pending;
    p.released = true;
    p.moved = true;
    p.position = position;
}
void Input::FeedPointerMove(Vector2 position) {
    auto& p = state().pending;
    p.moved = true;
    p.position = position;
}
void Input::FeedText(std::string_view text) { state().pending.text += text; }
const std::string& Input::TypedText() { return state().text; }
bool Input::RealTouches() { return !state().realTouches.empty(); }
void Input::FeedWheel(float delta) { state().pending.wheel += delta; }
void Input::FeedKey(std::string_view name, bool down) { state().pending.keys.emplace_back(lower(name), down); }
void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    state().pending.touches.push_back({fingerId, phase, position});
}

void Input::SetBackend(std::shared_ptr<InputBackend> backend) { state().backend = std::move(backend); }
InputBackend* Input::Backend() { return state().backend.get(); }

void Input::BeginFrame() {
    auto& s = state();
    if (s.backend) s.backend->Poll();
    Pending p = std::move(s.pending);
    s.pending = {};

    bool wasHeld = s.held;
    Vector2 previous = s.position;
    if (p.moved) s.position = p.position;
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
            if (s.keysHeld.insert(name).second) s.keysDown.insert(name);
        } else if (s.keysHeld.erase(name) > 0) {
            s.keysUp.insert(name);
        }
    }
}

void Input::Reset() { state() = State{}; }

}  // namespace Engine
