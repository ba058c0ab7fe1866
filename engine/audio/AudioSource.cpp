/*
 * Keeps a play position for a clip. Play zeroes it and notes the frame, Update moves it on from
 * the following frame, and at the clip's length it wraps or playback ends.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on '" + name() + "'");
        return;
    }
    _playing = true;
    _time = 0;
    _startFrame = Time::frameCount;
}

void AudioSource::Stop() {
    _playing = false;
    _time = 0;
}

float AudioSource::EffectiveVolume() const {
    if (outputAudioMixerGroup && outputAudioMixerGroup->mute) return 0;
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (outputAudioMixerGroup) v *= std::clamp(outputAudioMixerGroup->volume, 0.0f, 1.0f);
    return v;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!_playing || _startFrame == Time::frameCount) return;
    if (!clip) {
        Stop();
        return;
    }
    _time += Time::deltaTime;
    double length = clip->length;
    if (_time < length) return;
    if (loop && length > 0) {
        // The overshoot is kept: 2.3 seconds into a 2 second clip goes on at 0.3. A clip of length
        // 0 stops even when looping, as fmod by 0 gives NaN.
        _time = std::fmod(_time, length);
    } else {
        _playing = false;
        _time = 0;
    }
}

}  // namespace Engine
