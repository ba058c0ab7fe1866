/*
 * Checks that a sound's length is read from its WAVE header and that sources play for just that
 * long. The header tests work on files put together in memory; the source tests count frames of
 * 1/32 s until the source falls silent. The last test joins both: it writes files to a temporary
 * resource folder, loads them as clips and plays one. Clips and mixer groups are kept in
 * program-wide tables, so the fixture clears these around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using namespace Engine;

// Writes the lowest byte first, as WAVE files need, whatever the byte order of the machine.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}

// A PCM WAVE file of `dataBytes` bytes of silence, with an optional chunk before the format,
// and a data size field that may claim more than is there.
std::string Wav(int frequency, int channels, int bits, std::uint32_t dataBytes, bool listChunk = false,
                std::uint32_t claimedData = 0) {
    std::string body = "WAVE";
    if (listChunk) {
        body += "LIST";
        // The size field gives the 3 bytes of content without the padding byte. A reader has to
        // skip 4, or it looks for the next chunk one byte too early.
        put32(body, 3);
        body += "abc";
        body.push_back('\0');  // padding to an even size
    }
    body += "fmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, std::uint16_t(channels));
    put32(body, std::uint32_t(frequency));
    // Bytes per second, the figure a length follows from: 44100 Hz, 2 channels and 16 bits give
    // 176400. The next field is the size of one sample across all channels, here 4.
    put32(body, std::uint32_t(frequency * channels * bits / 8));
    put16(body, std::uint16_t(channels * bits / 8));
    put16(body, std::uint16_t(bits));
    body += "data";
    // A claim of 0 means the true size is written.
    put32(body, claimedData ? claimedData : dataBytes);
    body.append(dataBytes, '\0');
    std::string file = "RIFF";
    // This size counts everything after itself, so it can be written only once the body is
    // complete. It stays true even if the data size is overstated.
    put32(file, std::uint32_t(body.size()));
    return file + body;
}

TEST(WavHeader, GivesTheSoundsLength) {
    struct Case {
        const char* what;
        std::string bytes;
        float length;
        int frequency, channels;
    };
    // Length is data bytes over bytes per second: 8000 / 16000 gives 0.5. In the last case the
    // field claims far more than the 2000 bytes present, and the length comes from those present:
    // 2000 / 8000.
    const Case cases[] = {
        {"mono 16 bit", Wav(8000, 1, 16, 8000), 0.5f, 8000, 1},
        {"stereo 16 bit", Wav(44100, 2, 16, 44100 * 4), 1.0f, 44100, 2},
        {"a chunk before the format", Wav(22050, 1, 8, 22050 / 2, true), 0.5f, 22050, 1},
        {"a size left open by a streaming writer", Wav(8000, 1, 8, 2000, false, 0xffffffffu), 0.25f, 8000, 1},
    };
    for (const Case& c : cases) {
        WavInfo info = ReadWavInfo(c.bytes);
        EXPECT_FLOAT_EQ(info.length, c.length) << c.what;
        EXPECT_EQ(info.frequency, c.frequency) << c.what;
        EXPECT_EQ(info.channels, c.channels) << c.what;
    }
    // The format chunk's contents run from byte 20 to 36 and the data chunk follows. Cutting at 36
    // leaves no data chunk, and cutting at 28 leaves half of the format.
    const std::pair<const char*, std::string> bad[] = {
        {"not a RIFF/WAVE file", "OggS0000000000000000"},
        {"no data chunk", Wav(8000, 1, 16, 0).substr(0, 36)},
        {"the format chunk is cut short", Wav(8000, 1, 16, 10).substr(0, 28)},
    };
    for (const auto& [message, bytes] : bad) {
        // Caught by hand because the message is checked as well as the type; reaching the line
        // after the call means no error was raised.
        try {
            ReadWavInfo(bytes);
            ADD_FAILURE() << message << ": read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

class AudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Runtime::SetFixedDelta(1.0f / 32.0f);
        // Clips and groups live on between tests. Without this, a volume or mute set in one test
        // would carry over into the next.
        AudioClip::ClearCache();
        AudioMixerGroup::Reset();
        Frames(1);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        Frames(1);
    }
    void TearDown() override {
        AudioClip::ClearCache();
        AudioMixerGroup::Reset();
        EngineFixture::TearDown();
    }
    // Returns the number of frames run up to and including the one in which the source stopped, or
    // -1 if it still plays at the limit.
    int FramesUntilSilent(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!source->isPlaying()) return i;
        }
        return -1;
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ASourcePlaysForItsClipsLengthAndCanPlayAgain) {
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip, no sound";
    source->clip = AudioClip::Create("door", 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.5 s at 1/32 s a frame.
    EXPECT_EQ(FramesUntilSilent(), 16);
    source->Play();  // reusable once the clip has ended
    EXPECT_TRUE(source->isPlaying());
    Frames(8);
    EXPECT_EQ(source->time(), 0.25f);
    source->clip = AudioClip::Create("dig", 0.125f);
    // The first clip is only half played; Play drops it and starts the new one from 0, so 4 frames
    // are enough for 0.125 s.
    source->Play();
    EXPECT_EQ(FramesUntilSilent(), 4);

    source->loop = true;
    source->Play();
    Frames(40);
    EXPECT_TRUE(source->isPlaying());
    // A loop's end is the start of its next pass, so the time reads 0 and not 0.125.
    EXPECT_EQ(source->time(), 0.0f) << "40 frames are ten loops of 4";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DeactivationStopsAndPlayOnActivationStartsAgain) {
    source->clip = AudioClip::Create("music", 10.0f);
    source->loop = true;
    source->Play();
    Frames(2);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // The source does not remember that it was playing: it sounds again because of playOnAwake,
    // and with that off it stays silent below.
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "play-on-activation is on by default";
    source->playOnAwake = false;
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MixerGroupsScaleAndMuteTheirSources) {
    source->volume = 0.5f;
    EXPECT_EQ(source->EffectiveVolume(), 0.5f);
    source->outputAudioMixerGroup = AudioMixerGroup::Get("Sounds");
    EXPECT_EQ(AudioMixerGroup::Get("Sounds"), source->outputAudioMixerGroup) << "one group per name";
    source->outputAudioMixerGroup->volume = 0.5f;
    // The source's volume times its group's, 0.5 * 0.5; without a group the source's own value
    // counts alone. The group is read when asked, so a later change reaches sources already
    // assigned to it.
    EXPECT_EQ(source->EffectiveVolume(), 0.25f);
    source->outputAudioMixerGroup->mute = true;
    EXPECT_EQ(source->EffectiveVolume(), 0.0f);
}

TEST_F(AudioTest, ClipsTakeTheirLengthFromTheirFile) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("strata_audio_" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources" / "Sounds");
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before it is loaded.
        std::ofstream(root / "Resources" / "Sounds" / "door.wav", std::ios::binary) << Wav(8000, 1, 16, 12000);
        std::ofstream(root / "Resources" / "Sounds" / "broken.wav", std::ios::binary) << "RIFF";
    }
    fs::path saved = Resources::Root();
    Resources::SetRoot(root);
    LogCapture warnings(LogType::Warning);
    AudioClipPtr door = AudioClip::Load("Sounds/door");
    // 12000 bytes at 16000 bytes per second.
    EXPECT_EQ(door->length, 0.75f);
    EXPECT_EQ(door->name, "door");
    EXPECT_EQ(AudioClip::Load("Sounds/door"), door) << "loaded once";
    // A damaged or missing file still gives a clip, with length 0 and one warning, so callers need
    // not check for null.
    EXPECT_EQ(AudioClip::Load("Sounds/broken")->length, 0.0f);
    EXPECT_EQ(AudioClip::Load("Sounds/none")->length, 0.0f);
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_EQ(warnings.lines[0], "Audio clip \"Sounds/broken\" (broken.wav): not a RIFF/WAVE file; its length is 0");
    EXPECT_EQ(warnings.lines[1], "Audio clip \"Sounds/none\" is not packaged; its length is 0");
    // The root is shared by the whole program, so it is put back before the folder goes.
    Resources::SetRoot(saved);
    fs::remove_all(root);

    source->clip = door;
    source->Play();
    // The file is already deleted; the clip keeps the length it read, and 0.75 s are 24 frames.
    EXPECT_EQ(FramesUntilSilent(), 24);
}

}  // namespace
}  // namespace EngineTest
