/*
 * Plays the game's music and effects from two child objects that Awake creates under the
 * component's own object. Because both hang below it, RefreshMute can silence everything by
 * deactivating that one object. PlaySound searches the pool before it adds a source, and
 * StopAllSounds walks the same pool. SetVideoRewardMute refreshes by itself, but nothing here
 * watches the audio setting, so RefreshMute has to be called after that changes.
 */
#include "frame/sounds/SoundManager.h"

#include "engine/audio/AudioFields.h"
#include "engine/scene/ComponentRegistration.h"

#include "frame/AppContext.h"
#include "frame/Constants.h"

namespace Sounds {

void SoundManager::Awake() {
    AppContext::SoundManager = this;
    _audioSourceSoundsHolder = Engine::GameObject::Create("AudioSourceSounds", gameObject()->transform());
    _audioSourceMusicHolder = Engine::GameObject::Create("AudioSourceMusic", gameObject()->transform());
    auto* music = _audioSourceMusicHolder->AddComponent<Engine::AudioSource>();
    music->clip = DefaultMusic;
    music->loop = true;
    music->outputAudioMixerGroup = MusicMixerGroup;
    // Play-on-activation stays on, so un-muting starts the music again.
    music->playOnAwake = true;
    music->Play();
    // Comes last, so the holders and the music source are fully set up before a muted start
    // deactivates the object.
    RefreshMute();
}

Engine::AudioSource* SoundManager::PlaySound(const Engine::AudioClipPtr& audioClip, bool isLoop) {
    for (const auto& pooled : _audioSourceSounds) {
        Engine::AudioSource* source = pooled.Get();
        // A handle whose source is gone is passed over but keeps its place in the pool.
        if (source == nullptr || source->isPlaying()) continue;
        // Only the clip and the loop flag change on reuse; the mixer group and play-on-awake keep
        // the values from creation.
        source->clip = audioClip;
        source->loop = isLoop;
        source->Play();
        return source;
    }
    // A null clip gives the object an empty name suffix instead of being dereferenced.
    auto* object = Engine::GameObject::Create("Sound: " + (audioClip ? audioClip->name : std::string()),
                                             _audioSourceSoundsHolder ? _audioSourceSoundsHolder->transform() : nullptr);
    auto* source = object->AddComponent<Engine::AudioSource>();
    // Effects never replay on un-muting.
    source->playOnAwake = false;
    source->clip = audioClip;
    source->loop = isLoop;
    source->outputAudioMixerGroup = SoundMixerGroup;
    source->Play();
    _audioSourceSounds.emplace_back(source);
    return source;
}

void SoundManager::StopAllSounds() {
    for (const auto& pooled : _audioSourceSounds)
        if (auto* source = pooled.Get()) source->Stop();
}

void SoundManager::SetVideoRewardMute(bool mute) {
    _isMuteByVideoAd = mute;
    RefreshMute();
}

// Either cause is enough: when a video ends while the audio setting is off, the game stays muted.
bool SoundManager::IsMuted() const { return _isMuteByVideoAd || !Constants::IsSettingGameAudioEnabled(); }

void SoundManager::RefreshMute() { gameObject()->SetActive(!IsMuted()); }

// Null until Awake has created the music holder.
Engine::AudioSource* SoundManager::MusicSource() const {
    return _audioSourceMusicHolder ? _audioSourceMusicHolder->GetComponent<Engine::AudioSource>() : nullptr;
}

void SoundManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(SoundManager, "Sounds.SoundManager",
                              field("MusicMixerGroup", &SoundManager::MusicMixerGroup),
                              field("DefaultMusic", &SoundManager::DefaultMusic),
                              field("SoundMixerGroup", &SoundManager::SoundMixerGroup),
                              field("Sound_Celebrate", &SoundManager::Sound_Celebrate),
                              field("Sound_Dig", &SoundManager::Sound_Dig),
                              field("Sound_DigChest", &SoundManager::Sound_DigChest),
                              field("Sound_Door", &SoundManager::Sound_Door),
                              field("Sound_RaisePlatform", &SoundManager::Sound_RaisePlatform),
                              field("Sound_Dragging", &SoundManager::Sound_Dragging),
                              field("Sound_PuzzleDone", &SoundManager::Sound_PuzzleDone),
                              field("Sound_Walk", &SoundManager::Sound_Walk));
}

}  // namespace Sounds
