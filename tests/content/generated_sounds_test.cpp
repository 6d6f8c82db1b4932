// The game's generated sounds: every name the game asks for is there, and
// every clip is a few seconds of sound that is neither silent nor clipped,
// and the same on every run.

#include "content/generated_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/audio/clip_registry.h"
#include "engine/core/log.h"

namespace content {
namespace {

// Makes a campaign whose maps have nothing set but their ids. Repeated ids are kept, so the code
// under test has to cope with them.
game::MapsData Maps(std::initializer_list<int> ids) {
    game::MapsData campaign;
    for (int id : ids) {
        game::Maps map;
        map.Id = id;
        campaign.maps.push_back(map);
    }
    return campaign;
}

TEST(GeneratedSounds, EveryClipTheGameAsksForIsRegisteredByName) {
    engine::audio::ClipRegistry clips;
    AddGeneratedSounds(clips, Maps({0, 1, 1, 7}));  // two maps share an id
    std::vector<std::string> expected{std::string(kClickPlaySound),
                                      std::string(kClickOtherSound),
                                      std::string(kMenuMusic),
                                      std::string(kAttackSound),
                                      std::string(kHitSound),
                                      std::string(kWinStinger),
                                      std::string(kLoseStinger),
                                      std::string(kRainSound),
                                      std::string(kWindSound),
                                      "ambience/0",
                                      "ambience/1",
                                      "ambience/7"};
    for (int kind = 0; kind < game::kAnimaltypeCount; ++kind) {
        const auto type = static_cast<game::Animaltype>(kind);
        expected.push_back(CallSound(type));
        for (const char* what : {"hurt", "death", "alarm"}) {
            expected.push_back(game::sounds::CreatureSound(what, game::AnimaltypeName(type)));
        }
    }
    // Every playable animal of the catalogue strikes, calls, cries and dies in its own voice.
    for (const char* model :
         {"models/player_lion", "models/player_cheetah", "models/player_leopard",
          "models/player_hyena", "models/player_panther", "models/player_tiger",
          "models/player_white_lion"}) {
        for (const char* what : {"attack", "call", "hurt", "death"}) {
            expected.push_back(game::sounds::PlayerSound(what, model));
        }
    }
    for (int ground = 0; ground < game::sounds::kGroundCount; ++ground) {
        expected.push_back(game::sounds::StepSound(static_cast<game::sounds::Ground>(ground)));
    }
    using namespace game::sounds;
    for (std::string_view name :
         {kPurchase, kAdvertReward, kLevelUp, kPause, kResume, kSkill, kCalmMusic, kTenseMusic}) {
        expected.emplace_back(name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(clips.Names(), expected);
    EXPECT_EQ(CallSound(game::Animaltype::whiteLoin), "call/whiteLoin");
}

TEST(GeneratedSounds, EachIsAFewSecondsOfUnclippedSoundTheSameOnEveryRun) {
    engine::LogOutput::SetStandardError(false);
    engine::audio::ClipRegistry clips, again;
    AddGeneratedSounds(clips, Maps({0, 1, 2}));
    AddGeneratedSounds(again, Maps({0, 1, 2}));
    std::set<std::vector<std::int16_t>> distinct;
    for (const std::string& name : clips.Names()) {
        SCOPED_TRACE(name);
        const auto clip = clips.Find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GE(clip->length(), 0.05);
        EXPECT_LE(clip->length(), 10.0);
        int peak = 0;
        double energy = 0;
        for (std::int16_t s : clip->samples()) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GE(peak, 16000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        const double rms = std::sqrt(energy / static_cast<double>(clip->samples().size()));
        EXPECT_GT(rms, 1000.0) << "mostly silent";
        EXPECT_EQ(clip->samples(), again.Find(name)->samples());
        distinct.insert(clip->samples());
    }
    EXPECT_EQ(distinct.size(), clips.size()) << "two names sound the same";
    // The loops last whole bars or whole tremolo cycles.
    EXPECT_DOUBLE_EQ(clips.Find(kMenuMusic)->length(), 8.0);
    EXPECT_DOUBLE_EQ(clips.Find("ambience/1")->length(), 6.0);
    // The hunt's two music layers are cross-faded while both play: they keep the same beat.
    EXPECT_DOUBLE_EQ(clips.Find(game::sounds::kCalmMusic)->length(),
                     clips.Find(game::sounds::kTenseMusic)->length());
    engine::LogOutput::SetStandardError(true);
}

}  // namespace
}  // namespace content
