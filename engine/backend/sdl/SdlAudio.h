#pragma once
// Plays what the audio sources say through SDL2_mixer: a source that starts playing gets a
// channel, its volume (through its mixer group, 0 when muted) is kept up every frame, and a
// source that stops, goes inactive or is destroyed frees its channel. Clips are
// "Resources/<key>.wav" (or .ogg); a missing one logs one error and stays silent.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "engine/Handle.h"

namespace Engine {
class AudioSource;
}

namespace Engine::Backend::Sdl {

class SdlAudio {
public:
    // Null when there is no sound device (said once as a warning, and nothing else is printed):
    // sound is off.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio();

    // The frame's active sources.
    void Update(const std::vector<AudioSource*>& sources);

private:
    SdlAudio() = default;
    Mix_Chunk* ChunkFor(const std::string& key);

    struct Playing {
        Handle<AudioSource> source;
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        float lastTime = 0;
    };
    std::map<const AudioSource*, Playing> _playing;
    std::map<std::string, Mix_Chunk*> _chunks;  // null: missing
};

}  // namespace Engine::Backend::Sdl
