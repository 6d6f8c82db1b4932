// The menu's sound manager: music and clicks at the stored volumes.

#include "game/frontend/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/state/global_value.h"
#include "tests/support/menu_device.h"

namespace {

using game::GlobalValue;
using game::SoundManager;

class SoundManagerTest : public testing::Test, protected testing_support::MenuDevice {};

TEST_F(SoundManagerTest, MusicAndClicksPlayAtTheStoredVolumes) {
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetBgVolume(0.3f);
    GlobalValue::SetSoundVolume(0.8f);
    StartMenu();
    auto sounds = TakeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "music/menu");
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.3f) << "from its first sample";
    EXPECT_TRUE(sounds[0].loop);

    SoundManager::Instence->Audioclick(SoundManager::play);
    RunFrames(1);
    SoundManager::Instence->Audioclick(SoundManager::other);
    RunFrames(1);
    sounds = TakeSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].clip, "click/play");
    EXPECT_EQ(sounds[1].clip, "click/other");
    for (const auto& played : sounds) {
        EXPECT_FLOAT_EQ(played.volume, 0.8f);
        EXPECT_EQ(played.source, "audiosource");
    }
    // The second click cut the first one short: the source plays only the new clip.
    const engine::audio::AudioSource& clicks = *SoundManager::Instence->audiosource;
    EXPECT_EQ(clicks.clip()->name(), "click/other");
    EXPECT_TRUE(clicks.isPlaying());
}

TEST_F(SoundManagerTest, TheFirstManagerStaysRegistered) {
    StartMenu();
    const engine::Ref<SoundManager> first = SoundManager::Instence;
    ASSERT_TRUE(first);
    engine::GameObject::Create("second").AddComponent<SoundManager>();
    EXPECT_TRUE(SoundManager::Instence == first);
    // The next menu scene's manager registers once the old one has gone with its scene.
    StartMenu();
    ASSERT_TRUE(SoundManager::Instence);
    EXPECT_FALSE(SoundManager::Instence == first);
}

}  // namespace
