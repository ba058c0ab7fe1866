#pragma once
// A sound player on an object: a clip, loop flag, volume and the mixer group it goes out
// through. Playback is kept by game time in the source's Update: a clip started in one frame
// first advances in the next, and a clip that does not loop stops playing once its length
// has passed. Disabling the source (or its object) stops it; with play-on-activation it
// starts again when enabled.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;  // 0..1
    AudioMixerGroupPtr outputAudioMixerGroup;
    bool playOnAwake = true;  // play-on-activation

    // From the start of the clip; nothing without a clip or while the source is not active.
    void Play();
    void Stop();
    bool isPlaying() const { return _playing; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(_time); }
    // What a sound device should use: the source's volume through its group, 0 when muted.
    float EffectiveVolume() const;

    std::string TypeName() const override { return "AudioSource"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _playing = false;
    double _time = 0;
    std::int64_t _startFrame = -1;
};

}  // namespace Engine
