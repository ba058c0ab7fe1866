/*
 * Turns a resource key into a clip's length and format without keeping the samples: Load finds and
 * reads the file, ReadWavInfo walks its chunks, and the result is cached by key. A failed load is
 * cached too, as a clip of length 0, so it is not tried again until ClearCache. A mutex guards the
 * clip cache; the table of mixer groups has none, so its use must stay on one thread.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {
namespace {

std::uint32_t u32(std::string_view b, std::size_t at) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended. The bytes 44
    // AC 00 00 give 0xAC44, 44100, whatever the host's byte order; the caller checks that they lie
    // within `b`.
    auto c = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
    return c(0) | (c(1) << 8) | (c(2) << 16) | (c(3) << 24);
}
std::uint16_t u16(std::string_view b, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

struct ClipCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};
ClipCache& clipCache() {
    static ClipCache c;
    return c;
}

std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>>& groups() {
    static std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> g;
    return g;
}

}  // namespace

// The length is the data size over the byte rate: 176400 bytes at 88200 bytes a second last 2
// seconds. Chunks other than format and data are skipped, and the first data chunk ends the walk.
WavInfo ReadWavInfo(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") throw std::runtime_error("not a RIFF/WAVE file");
    std::uint32_t byteRate = 0;
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint64_t size = u32(b, at + 4);
        std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) throw std::runtime_error("the format chunk is cut short");
            info.channels = u16(b, body + 2);
            info.frequency = static_cast<int>(u32(b, body + 4));
            byteRate = u32(b, body + 8);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw std::runtime_error("the data chunk comes before the format chunk");
            if (byteRate == 0) throw std::runtime_error("the format gives no byte rate");
            // A writer that streamed the file may leave the size open: count what is there.
            std::uint64_t available = b.size() - body;
            if (size > available) size = available;
            info.length = static_cast<float>(double(size) / double(byteRate));
            return info;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
        // Where std::size_t is 32 bits, a huge chunk size could wrap the position round to an
        // earlier one and repeat the walk.
        if (at < body) break;
    }
    throw std::runtime_error("no data chunk");
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Negative lengths and NaN become 0, since neither compares greater than 0.
    clip->length = length > 0 ? length : 0;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view key) {
    auto& cache = clipCache();
    {
        // The lock is let go before the file is read, so a slow load does not hold up other
        // threads.
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->key = std::string(key);
    auto slash = key.rfind('/');
    // "doors/open" gives the name "open"; a key without a slash is its own name.
    clip->name = std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
    if (auto path = Resources::FindResource(key)) {
        try {
            if (path->extension() != ".wav") throw std::runtime_error("only WAVE files are read");
            std::string why;
            auto bytes = Files::ReadText(*path, &why);
            if (!bytes) throw std::runtime_error("the file cannot be read: " + why);
            WavInfo info = ReadWavInfo(*bytes);
            clip->length = info.length;
            clip->frequency = info.frequency;
            clip->channels = info.channels;
        } catch (const std::exception& e) {
            Log::Warning("Audio clip \"" + std::string(key) + "\" (" + path->filename().string() + "): " + e.what() +
                         "; its length is 0");
        }
    } else if (Resources::IsSafeKey(key)) {
        Log::Warning("Audio clip \"" + std::string(key) + "\" is not packaged; its length is 0");
    }
    std::lock_guard lock(cache.mutex);
    // Two threads may have loaded the same key at once; the first clip stored wins and both get
    // it.
    return cache.clips.try_emplace(std::string(key), std::move(clip)).first->second;
}

// Clips still held elsewhere live on, but the next Load of their key makes a new object.
void AudioClip::ClearCache() {
    auto& cache = clipCache();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Get(std::string_view name) {
    auto& g = groups();
    if (auto it = g.find(name); it != g.end()) return it->second;
    auto group = std::make_shared<AudioMixerGroup>();
    group->name = std::string(name);
    return g.emplace(std::string(name), std::move(group)).first->second;
}

// Sources keep the groups they hold; a later Get of the same name makes another group, whose
// volume and mute do not reach them.
void AudioMixerGroup::Reset() { groups().clear(); }

}  // namespace Engine
