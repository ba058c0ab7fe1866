/*
 * Tests the sound player on a runtime whose time moves by explicit steps. The fixture points the
 * preferences at an empty temporary folder, builds the player on an inactive object and wakes it
 * once its fields are set. The tests then cover creation, the pool of effect sources, muting by
 * the saved audio setting and muting by a video. The runtime and the application's slots are
 * static, so they are reset both before and after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AppData.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/sounds/SoundManager.h"

namespace {

using Engine::AudioClip;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / "strata_sounds";
        // A run that broke off may have left its folder behind, and an audio setting saved there
        // would decide whether the player starts muted.
        std::filesystem::remove_all(folder);
        Engine::Runtime::Reset();
        Engine::AppData::SetFolder(folder);
        // The reload follows the change of folder, so that values held from the former folder do
        // not reach the test.
        Engine::Preferences::Reload();
        AppContext::ResetStatics();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        AppContext::ResetStatics();
        std::filesystem::remove_all(folder);
    }
    // The sound player as the scene makes it: fields first, then woken.
    Sounds::SoundManager* Create() {
        auto* object = Engine::GameObject::Create("SoundManager");
        // On an active object AddComponent would wake the player at once, before the clip and the
        // two mixer groups are set.
        object->SetActive(false);
        auto* sounds = object->AddComponent<Sounds::SoundManager>();
        sounds->DefaultMusic = AudioClip::Create("theme", 60);
        sounds->MusicMixerGroup = Engine::AudioMixerGroup::Get("Music");
        sounds->SoundMixerGroup = Engine::AudioMixerGroup::Get("Sounds");
        object->SetActive(true);
        return sounds;
    }
    // Thirty steps make one second, so a 0.5 s clip is over after 15 of them.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Step();
    }
    std::filesystem::path folder;
};

TEST_F(SoundManagerTest, CreationBuildsBothHoldersStartsTheMusicAndTakesTheSlot) {
    auto* sounds = Create();
    EXPECT_EQ(AppContext::SoundManager.Get(), sounds);
    auto* music = sounds->MusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject()->name(), "AudioSourceMusic");
    EXPECT_EQ(music->gameObject()->transform()->parent(), sounds->gameObject()->transform());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->outputAudioMixerGroup->name, "Music");
    EXPECT_TRUE(sounds->gameObject()->activeSelf());
    // The music source is kept apart from the pool, which holds effect sources and starts empty.
    EXPECT_TRUE(sounds->Pool().empty());
}

TEST_F(SoundManagerTest, ThePoolReusesTheFirstIdleSourceAndOnlyGrows) {
    auto* sounds = Create();
    auto walk = AudioClip::Create("walk", 1), drag = AudioClip::Create("drag", 1), dig = AudioClip::Create("dig", 0.5f);
    auto* walking = sounds->PlaySound(walk, true);
    auto* dragging = sounds->PlaySound(drag, true);
    auto* digging = sounds->PlaySound(dig, false);
    ASSERT_EQ(sounds->Pool().size(), 3u);
    EXPECT_EQ(walking->gameObject()->name(), "Sound: walk");
    EXPECT_EQ(digging->gameObject()->name(), "Sound: dig");
    EXPECT_FALSE(digging->playOnAwake);
    EXPECT_EQ(digging->outputAudioMixerGroup->name, "Sounds");
    EXPECT_EQ(digging->gameObject()->transform()->parent()->gameObject()->name(), "AudioSourceSounds");
    Frames(30);  // one second: the dig (0.5 s) has ended, the loops go on
    EXPECT_FALSE(digging->isPlaying());
    EXPECT_TRUE(walking->isPlaying() && dragging->isPlaying());
    auto door = AudioClip::Create("door", 0.3f);
    EXPECT_EQ(sounds->PlaySound(door, false), digging);  // reused, not renamed
    EXPECT_EQ(digging->clip, door);
    EXPECT_EQ(sounds->Pool().size(), 3u);
    // Walk and drag still loop and the dig's former source now plays the door, so no entry is
    // idle.
    EXPECT_NE(sounds->PlaySound(dig, false), digging);  // all busy: a fourth source
    EXPECT_EQ(sounds->Pool().size(), 4u);

    sounds->StopAllSounds();
    for (const auto& source : sounds->Pool()) EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(sounds->MusicSource()->isPlaying());
    EXPECT_EQ(sounds->PlaySound(walk, true), walking);  // the first in pool order
}

TEST_F(SoundManagerTest, AudioSettingOffCreatesItMutedAndRefreshingRestartsTheMusicOnly) {
    // Written before creation, because the player takes its mute state from the setting as it
    // wakes.
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_GAME_AUDIO, 0);
    auto* sounds = Create();
    EXPECT_TRUE(sounds->IsMuted());
    EXPECT_FALSE(sounds->gameObject()->activeSelf());
    EXPECT_FALSE(sounds->MusicSource()->isPlaying());
    // A muted player still hands out a source, so a caller gets a usable pointer and silence.
    auto* effect = sounds->PlaySound(AudioClip::Create("dig", 5), false);
    EXPECT_FALSE(effect->isPlaying());  // not heard while muted

    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_GAME_AUDIO, 1);
    sounds->RefreshMute();
    EXPECT_FALSE(sounds->IsMuted());
    EXPECT_TRUE(sounds->gameObject()->activeSelf());
    EXPECT_TRUE(sounds->MusicSource()->isPlaying());
    EXPECT_FALSE(effect->isPlaying());  // old effects do not come back
}

TEST_F(SoundManagerTest, AVideoMutesEvenWithAudioOnAndItsEndRestoresTheSetting) {
    struct Case {
        int audioSetting;
        bool mutedAfterVideo;
    };
    // With the setting at 1 the video's end brings the music back. With 0 the player was muted
    // from the start, and the end of the video must not unmute it.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_GAME_AUDIO, c.audioSetting);
        auto* sounds = Create();
        auto* loop = sounds->PlaySound(AudioClip::Create("walk", 5), true);
        sounds->SetVideoRewardMute(true);
        EXPECT_TRUE(sounds->IsMuted());
        EXPECT_FALSE(sounds->gameObject()->activeSelf());
        EXPECT_FALSE(loop->isPlaying());
        sounds->SetVideoRewardMute(false);
        EXPECT_EQ(sounds->IsMuted(), c.mutedAfterVideo) << c.audioSetting;
        EXPECT_EQ(sounds->gameObject()->activeSelf(), !c.mutedAfterVideo);
        EXPECT_EQ(sounds->MusicSource()->isPlaying(), !c.mutedAfterVideo);
        // The object goes at once, so that the next case creates its player without the former one
        // beside it.
        Engine::DestroyImmediate(sounds->gameObject());
    }
}

}  // namespace
