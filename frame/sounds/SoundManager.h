#pragma once
// The game's music and sound effects. The music loops on its own source under
// "AudioSourceMusic"; effects play on a pool of sources under "AudioSourceSounds" that grows
// to the most effects heard at once and never shrinks. Muting (the audio setting off, or a
// rewarded video showing) deactivates the whole object: the music source plays again on
// re-activation, effect sources do not.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Sounds {

class SoundManager : public Engine::Component {
public:
    static void RegisterType();
    Engine::AudioMixerGroupPtr MusicMixerGroup;
    Engine::AudioClipPtr DefaultMusic;
    Engine::AudioMixerGroupPtr SoundMixerGroup;
    Engine::AudioClipPtr Sound_Celebrate;
    Engine::AudioClipPtr Sound_Dig;
    Engine::AudioClipPtr Sound_DigChest;
    Engine::AudioClipPtr Sound_Door;
    Engine::AudioClipPtr Sound_RaisePlatform;
    Engine::AudioClipPtr Sound_Dragging;
    Engine::AudioClipPtr Sound_PuzzleDone;
    Engine::AudioClipPtr Sound_Walk;

    // Plays the clip on the first idle pooled source, else on a new one; the caller keeps the
    // source to stop a looped sound.
    Engine::AudioSource* PlaySound(const Engine::AudioClipPtr& audioClip, bool isLoop);
    // Every effect stops; the music goes on.
    void StopAllSounds();
    void SetVideoRewardMute(bool mute);
    bool IsMuted() const;
    void RefreshMute();

    // The pool in order (tests).
    const std::vector<Engine::Handle<Engine::AudioSource>>& Pool() const { return _audioSourceSounds; }
    Engine::AudioSource* MusicSource() const;

    std::string TypeName() const override { return "Sounds.SoundManager"; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::GameObject> _audioSourceSoundsHolder;
    std::vector<Engine::Handle<Engine::AudioSource>> _audioSourceSounds;
    Engine::Handle<Engine::GameObject> _audioSourceMusicHolder;
    bool _isMuteByVideoAd = false;
};

}  // namespace Sounds
