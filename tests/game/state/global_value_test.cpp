/*
 * Checks the global values kept in the preference store by running one table of properties through
 * the same steps. Each row writes a sample with the setter, reads it with the getter and then
 * looks in the store under the expected key, and the getters are asked again after a restart. The
 * accessors are static and work on the store of the current test world, so a world has to exist
 * before any row is used. A second test shows that values are kept as given, without clamping.
 */
#include "game/state/global_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/game_world.h"

namespace {

using game::GlobalValue;

// One row per property: the key it must use and a write/read through it.
struct Property {
    // Points at a string literal, so the closures can copy the pointer without owning any text.
    const char* key;
    std::function<void()> write;         // writes a non-default value
    std::function<bool()> readsWritten;  // the getter returns that value
    std::function<bool()> readsDefault;  // the getter returns the type's default
    std::function<bool(engine::storage::PreferenceStore&)> storedUnderKey;
};

std::vector<Property> Properties() {
    // Builds an integer row around the sample 7, which differs from the default 0. The accessors
    // and the key are captured by value, because the row outlives this call.
    const auto integer = [](const char* key, void (*set)(int), int (*get)()) {
        return Property{key, [set] { set(7); }, [get] { return get() == 7; },
                        [get] { return get() == 0; },
                        [key](auto& store) { return store.GetInt(key) == 7; }};
    };
    // The sample 0.25 has an exact binary form, so plain equality works without a tolerance.
    const auto real = [](const char* key, void (*set)(float), float (*get)()) {
        return Property{key, [set] { set(0.25f); }, [get] { return get() == 0.25f; },
                        [get] { return get() == 0.0f; },
                        [key](auto& store) { return store.GetFloat(key) == 0.25f; }};
    };
    // The keys are spelled as stored, and some differ from their accessors: the sound volume lives
    // under BtnVolume. Changing one would leave values saved earlier unread.
    return {
        integer("FirstRun", &GlobalValue::SetFirstRun, &GlobalValue::FirstRun),
        integer("CurrentPlayer", &GlobalValue::SetCurrentPlayer, &GlobalValue::CurrentPlayer),
        integer("TotalCoins", &GlobalValue::SetTotalCoins, &GlobalValue::TotalCoins),
        integer("TotalDiamonds", &GlobalValue::SetTotalDiamonds, &GlobalValue::TotalDiamonds),
        Property{"SaveMapData", [] { GlobalValue::SetSaveMapData("{\"Maps\":[  ]}"); },
                 [] { return GlobalValue::SaveMapData() == "{\"Maps\":[  ]}"; },
                 [] { return GlobalValue::SaveMapData().empty(); },
                 [](auto& store) { return store.GetString("SaveMapData") == "{\"Maps\":[  ]}"; }},
        real("BgVolume", &GlobalValue::SetBgVolume, &GlobalValue::BgVolume),
        real("BtnVolume", &GlobalValue::SetSoundVolume, &GlobalValue::SoundVolume),
        integer("qualityseting", &GlobalValue::SetSelectQuality, &GlobalValue::SelectQuality),
        integer("Privacy_", &GlobalValue::SetPrivacypoilcy, &GlobalValue::Privacypoilcy),
        integer("totalkils_", &GlobalValue::SetTotalKills, &GlobalValue::TotalKills),
    };
}

TEST(GlobalValueTest, EveryPropertyUsesItsOwnKeyAndSurvivesARestart) {
    testing_support::GameWorld world;
    const auto properties = Properties();
    for (const Property& property : properties) {
        SCOPED_TRACE(property.key);
        // Earlier rows are already written when this runs. Two integer rows sharing a key would
        // show here, as the later one would read 7 instead of 0.
        EXPECT_TRUE(property.readsDefault()) << "fresh device";
        property.write();
        EXPECT_TRUE(property.readsWritten()) << "read back at once, no flush";
        EXPECT_TRUE(property.storedUnderKey(world.prefs()));
    }
    // A sorted copy is needed because the store's keys are compared in sorted order, whatever the
    // order of the declared list.
    std::vector<std::string> keys(GlobalValue::Keys.begin(), GlobalValue::Keys.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(world.prefs().Keys(), keys) << "each property writes its one key, no other";

    world.Restart();
    for (const Property& property : properties) {
        EXPECT_TRUE(property.readsWritten()) << property.key;
    }
}

TEST(GlobalValueTest, ValuesAreStoredUncheckedAndReplaced) {
    testing_support::GameWorld world;
    // A negative balance and a volume above 1 both come back unchanged, so any limit has to be
    // applied by the caller.
    GlobalValue::SetTotalCoins(-40);
    GlobalValue::SetBgVolume(3.5f);
    EXPECT_EQ(GlobalValue::TotalCoins(), -40);
    EXPECT_EQ(GlobalValue::BgVolume(), 3.5f);
    // The new value replaces the old one: the result is 12, not the sum of -28.
    GlobalValue::SetTotalCoins(12);
    EXPECT_EQ(GlobalValue::TotalCoins(), 12);
}

}  // namespace
