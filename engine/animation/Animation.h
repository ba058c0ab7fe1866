#pragma once
// A clip player: named clips with lengths, one of them the default, each with its own speed
// (negative plays it backwards, from its end). Time advances with game time in the player's
// Update; a clip played in one frame first advances in the next, so IsPlaying turns false
// once the clip's length (over its speed) of game time has passed. Each Update of a playing
// clip poses its curves at the clip's time (a clip played this frame at its start); a clip
// that ends is posed at its end exactly, which then holds.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/animation/AnimationData.h"

namespace Engine {

// The playback state of one clip.
struct AnimationState {
    std::string name;
    float length = 0;
    float speed = 1;  // negative runs backwards
    double time = 0;  // seconds into the clip
    bool playing = false;
};

class Animation final : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip's name; empty: none

    // Plays the default clip / the named one from its start (from its end at a negative
    // speed), stopping every other. False, and nothing changes, without such a clip.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    bool HasClip(const std::string& name) const;
    // The clip's length in seconds; 0 without such a clip.
    float ClipLength(const std::string& name) const;
    // The named clip's state (speed and time can be set); nullptr without such a clip.
    AnimationState* State(const std::string& name);
    // Puts the named clip at `time` (clamped to the clip), posing its curves there, without
    // starting it.
    void Sample(const std::string& name, float time);

    // Raised with the clip's name when a clip that does not loop reaches its end.
    Event<const std::string&> clipEnded;

    std::string TypeName() const override { return "Animation"; }

protected:
    void Update() override;

private:
    const AnimationClip* FindClip(const std::string& name) const;
    void Pose(const AnimationClip& clip, double time);
    std::vector<AnimationState> _states;
    std::set<std::string> _warned;  // what the curves missed, warned of once
    std::int64_t _playedFrame = -1;
};

}  // namespace Engine
