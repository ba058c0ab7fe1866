#include "engine/backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"

namespace Engine::Backend::Sdl {

namespace {

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes every step of a failed device search to standard error itself (eight lines
// without a sound card); the game says once what it means. SDL loads the library by the same
// name, so it gets the same (silenced) copy, kept loaded for the run.
void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "): sound is off");
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& key) {
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::optional<std::filesystem::path> path;
    if (Resources::IsSafeKey(key)) {
        path = Resources::FindResource(key + ".wav");
        if (!path) path = Resources::FindResource(key + ".ogg");
    }
    if (path) chunk = Mix_LoadWAV(path->string().c_str());
    if (chunk == nullptr)
        Log::Error("Missing sound clip \"" + key + "\": " +
                   (path ? std::string("unreadable file ") + path->string() + " (" + Mix_GetError() + ")"
                         : "no file Resources/" + key + ".wav or .ogg"));
    _chunks.emplace(key, chunk);
    return chunk;
}

void SdlAudio::Update(const std::vector<AudioSource*>& sources) {
    std::set<const AudioSource*> seen;
    for (AudioSource* source : sources) {
        if (!source->clip || source->clip->key.empty()) continue;
        // Loaded as soon as a source holds it, so a first play does not wait for the disk.
        if (ChunkFor(source->clip->key) == nullptr || !source->isPlaying()) continue;
        seen.insert(source);
        auto it = _playing.find(source);
        if (it != _playing.end() && it->second.source.Get() != source) {  // an address used again
            _playing.erase(it);
            it = _playing.end();
        }
        // A channel is ours while it still plays our chunk; a replay starts the clip afresh.
        bool live = it != _playing.end() && Mix_Playing(it->second.channel) &&
                    Mix_GetChunk(it->second.channel) == it->second.chunk;
        bool restarted = live && source->time() < it->second.lastTime;
        if (live && restarted) Mix_HaltChannel(it->second.channel);
        if (!live || restarted) {
            if (it != _playing.end() && !live && !source->loop) continue;  // played to its end
            Mix_Chunk* chunk = ChunkFor(source->clip->key);
            if (chunk == nullptr) continue;
            int channel = Mix_PlayChannel(-1, chunk, source->loop ? -1 : 0);
            if (channel < 0) continue;
            it = _playing.insert_or_assign(source, Playing{Handle<AudioSource>(source), channel, chunk, 0}).first;
        }
        it->second.lastTime = source->time();
        Mix_Volume(it->second.channel, int(std::lround(std::clamp(source->EffectiveVolume(), 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
    for (auto it = _playing.begin(); it != _playing.end();) {
        if (seen.count(it->first) && it->second.source) {
            ++it;
            continue;
        }
        if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk)
            Mix_HaltChannel(it->second.channel);
        it = _playing.erase(it);
    }
}

}  // namespace Engine::Backend::Sdl
