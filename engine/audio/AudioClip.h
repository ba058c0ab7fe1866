#pragma once
// Sound as data. A clip is a packaged sound ("Resources/<key>.wav") known by its length; a
// mixer group scales and mutes the sources routed to it. No sound is made here: the desktop
// backend plays what the sources say, headless runs only keep time.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

struct AudioClip {
    std::string key;   // the resource key; empty for clips made in code
    std::string name;  // the key's last segment
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;

    // The clip under a resource key, loaded once and shared. Its length comes from the WAV
    // header; a missing or unreadable file gives a clip of length 0 and a warning, so a
    // build without sound assets still runs.
    static std::shared_ptr<const AudioClip> Load(std::string_view key);
    static std::shared_ptr<const AudioClip> Create(std::string name, float length);
    // Forgets loaded clips (tests, a change of data root).
    static void ClearCache();
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

struct AudioMixerGroup {
    std::string name;
    float volume = 1;  // linear, 0..1
    bool mute = false;

    // The group of that name, made on first use and shared by every source routed to it.
    static std::shared_ptr<AudioMixerGroup> Get(std::string_view name);
    static void Reset();
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// The length of a RIFF/WAVE file's sound in seconds, from its header; throws
// std::runtime_error naming what is wrong when the bytes are no PCM WAVE file.
struct WavInfo {
    float length = 0;
    int frequency = 0;
    int channels = 0;
};
WavInfo ReadWavInfo(std::string_view bytes);

}  // namespace Engine
