/*
 * Keeps a playback state for clips that have been asked for by name and moves the playing one on
 * with game time. State creates or refreshes an entry, Play picks the one to run, and Update
 * advances it, fires its events and poses its curves through Pose. Clips are looked up by name on
 * each use, so the clip list and the state list need not line up. The frame number that Play
 * stores tells Update to hold the first pose, and also that an event has just started a clip.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Engine {

const AnimationClip* Animation::FindClip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Entries are made on first request, so Stop and Sample by name can add one too. The pointer leads
// into a vector and holds only until another clip's state is added.
AnimationState* Animation::State(const std::string& name) {
    const AnimationClip* c = FindClip(name);
    if (!c) return nullptr;
    for (AnimationState& s : _states)
        if (s.name == name) {
            s.length = c->length;  // the clip list is data and may change
            return &s;
        }
    _states.push_back(AnimationState{name, c->length});
    return &_states.back();
}

bool Animation::Play() { return !clip.empty() && Play(clip); }

bool Animation::Play(const std::string& name) {
    // Looked up before the others are stopped, so an unknown name leaves the current clip running.
    AnimationState* s = State(name);
    if (!s) return false;
    for (AnimationState& other : _states) other.playing = false;
    s->time = s->speed < 0 ? s->length : 0.0;
    s->playing = true;
    _playedFrame = Time::frameCount;
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : _states) {
        s.playing = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = State(name)) {
        s->playing = false;
        s->time = 0;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const AnimationState& s) { return s.playing; });
}

// A state whose clip has left the list counts as stopped, even before Update clears its flag.
bool Animation::IsPlaying(const std::string& name) const {
    for (const AnimationState& s : _states)
        if (s.name == name) return s.playing && FindClip(name) != nullptr;
    return false;
}

bool Animation::HasClip(const std::string& name) const { return FindClip(name) != nullptr; }

float Animation::ClipLength(const std::string& name) const {
    const AnimationClip* c = FindClip(name);
    return c ? c->length : 0.0f;
}

void Animation::Pose(const AnimationClip& c, double time) {
    if (!c.curves.empty()) detail::SampleCurves(*gameObject(), c.curves, float(time), c.name, gameObject()->name(), _warned);
}

void Animation::Sample(const std::string& name, float time) {
    AnimationState* s = State(name);
    if (!s) return;
    // With a length of 2, a time of 3 becomes 2 and -1 becomes 0. A negative length counts as 0,
    // which keeps the clamp's bounds in order.
    s->time = std::clamp(double(time), 0.0, double(std::max(0.0f, s->length)));
    Pose(*FindClip(name), s->time);
}

void Animation::Update() {
    if (_playedFrame == Time::frameCount) {
        // Played this frame: shown at its start until it advances.
        for (const AnimationState& s : _states)
            if (s.playing) {
                if (const AnimationClip* c = FindClip(s.name)) Pose(*c, s.time);
                break;
            }
        return;
    }
    // Walked by index, because an event can make State add an entry and move the vector's storage.
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (!_states[i].playing) continue;
        const AnimationClip* c = FindClip(_states[i].name);
        if (!c) {
            _states[i].playing = false;
            continue;
        }
        std::string name = _states[i].name;
        Handle<Animation> self(this);
        // Advanced in a local copy, written back only if this run is still current after the
        // events. At 0.9 in an unlooped clip of length 1, a step of 0.2 gives 1.0 and ended is
        // true.
        double time = _states[i].time;
        bool ended = detail::AdvanceClip(time, double(Time::deltaTime) * _states[i].speed, c->length, c->loop, c->events,
                                         [&](const AnimationEvent& e) {
                                             if (self) AnimationEvents::Send(*gameObject(), e.function, e.intParameter);
                                         });
        // An event may have destroyed the player, or played another clip.
        if (!self || _playedFrame == Time::frameCount || i >= _states.size() || !_states[i].playing) return;
        _states[i].time = time;
        // The clip list is data an event may have changed: looked up again.
        if (const AnimationClip* now = FindClip(name)) Pose(*now, time);
        // Switching an object on may have run code that destroyed the player or played a clip.
        if (!self || _playedFrame == Time::frameCount || i >= _states.size()) return;
        if (ended) {
            _states[i].playing = false;
            // Raised last and with the local copy of the name, since a handler may play another
            // clip or destroy the player.
            clipEnded.RaiseGuarded("animation clip ended event", name);
            return;
        }
    }
}

}  // namespace Engine
