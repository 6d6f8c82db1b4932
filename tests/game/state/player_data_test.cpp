#include "game/state/player_data.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "tests/support/game_world.h"
#include "tests/support/shipped_content.h"

namespace {

using engine::storage::Json;

// Opened in binary so the text is compared without newline conversion. A missing file reads as an
// empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk when the caller goes on.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("saveload.json.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class PlayerDataTest : public testing::Test {
protected:
    PlayerDataTest() {
        // The asset's configured record: kills and skills survive a reset, which
        // starts from the profile the game ships.
        profile.startingPlayer = testing_support::ShippedStartingPlayer();
        profile.player.name = "Configured";
        profile.player.maxHuntAnimal = 12;
        profile.player.maxHealth = 180;
        profile.player.skills = {{10, 5.0f, false}, {25, 0.5f, true}};
    }
    std::filesystem::path file() const { return world.dataFolder() / "saveload.json"; }

    testing_support::GameWorld world;
    game::PlayerData profile;
};

TEST_F(PlayerDataTest, FreshDeviceLoadWritesTheStartingProfile) {
    profile.LoadData();

    // The exact text fixes member order, indentation and number format. Floats appear in short
    // form: 0.1f is written as 0.1, not as the longer decimal it has when widened to double.
    EXPECT_EQ(ReadText(file()), R"({
    "name": "Player1213",
    "playerLevel": 1,
    "currentXP": 0,
    "requiredXP": 400,
    "maxHuntAnimal": 12,
    "coinAgainstHealth": 20,
    "currHealthCount": 1,
    "maxHealth": 100,
    "coinAgainstDefence": 20,
    "currDefenceCount": 1,
    "maxDefence": 0.1,
    "coinAgainstAttack": 20,
    "currAttackCount": 1,
    "maxDamage": 5,
    "coinAgainstSpeed": 20,
    "currSpeedCount": 1,
    "maxMovementSpeed": 0.1,
    "maxAttackSpeed": 0.2,
    "skills": [
        {
            "damagePercent": 10,
            "coolDownTime": 5.0,
            "unlock": false
        },
        {
            "damagePercent": 25,
            "coolDownTime": 0.5,
            "unlock": true
        }
    ]
})");
    EXPECT_EQ(profile.player.maxDefence, 0.1f);
}

TEST_F(PlayerDataTest, SaveThenLoadGivesTheSameRecord) {
    profile.player.currentXP = 390;
    // Neither 0.37 nor 0.3 has an exact binary form, so equality after the reload shows that the
    // written digits lead back to the same float.
    profile.player.maxMovementSpeed = 0.37f;
    profile.player.maxDefence = 0.3f;
    profile.SaveData();
    const game::Player saved = profile.player;

    game::PlayerData other;
    other.LoadData();
    EXPECT_EQ(other.player, saved);
}

TEST_F(PlayerDataTest, UnreadableProfilesAreMovedAsideAndReplacedByAReset) {
    // The last row gives its length explicitly, because its first byte is zero and a plain string
    // literal would end there.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"torn JSON", R"({"name": "Player1213", "playerLev)"},
        {"empty file", ""},
        {"not an object", "[1, 2]"},
        {"binary garbage", std::string("\x00\xff\x13", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies from earlier rows would add up in the shared folder, and each row expects exactly
        // one.
        for (const auto& copy : CorruptCopies(world.dataFolder())) {
            std::filesystem::remove(copy);
        }
        WriteText(file(), c.content);
        engine::LogCapture log;

        profile.LoadData();

        const auto copies = CorruptCopies(world.dataFolder());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadText(copies.front()), c.content) << "nothing the player had is lost";
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
        EXPECT_EQ(profile.player.name, "Player1213");
        EXPECT_EQ(profile.player.maxHuntAnimal, 12);
        EXPECT_EQ(Json::parse(ReadText(file()))["requiredXP"], 400) << "a fresh file";
    }
}

TEST_F(PlayerDataTest, MembersOfTheWrongTypeCountAsMissing) {
    // Each value is valid JSON that the member cannot hold. A level of 2.5 is not rounded,
    // 3000000000 is above the 32-bit limit of 2147483647, and 1e300 is beyond the range of a
    // float. The text "100" is not converted to a number either.
    const struct {
        const char* member;
        Json value;
        std::function<bool(const game::Player&)> zero;
    } cases[] = {
        {"name", 5, [](const game::Player& p) { return p.name.empty(); }},
        {"maxHealth", "100", [](const game::Player& p) { return p.maxHealth == 0; }},
        {"playerLevel", 2.5, [](const game::Player& p) { return p.playerLevel == 0; }},
        {"currentXP", 3000000000LL, [](const game::Player& p) { return p.currentXP == 0; }},
        {"maxDefence", true, [](const game::Player& p) { return p.maxDefence == 0.0f; }},
        {"maxAttackSpeed", 1e300, [](const game::Player& p) { return p.maxAttackSpeed == 0.0f; }},
        {"skills", Json::object(), [](const game::Player& p) { return p.skills.empty(); }},
    };
    // Starting from a complete record leaves one faulty member per row, so exactly one warning is
    // expected.
    const Json configured = game::ToJson(profile.player);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        Json stored = configured;
        stored[c.member] = c.value;
        WriteText(file(), stored.dump());
        engine::LogCapture log;

        // A new object has no kills configured, so the 12 checked below must have been read from
        // the file.
        game::PlayerData loaded;
        loaded.LoadData();

        EXPECT_TRUE(c.zero(loaded.player));
        EXPECT_EQ(loaded.player.maxHuntAnimal, 12) << "the other members are read";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Warning);
        // The quotes are part of the search, so a longer word containing the member's name does
        // not match.
        EXPECT_NE(log.Lines().front().text.find(std::string("\"") + c.member + "\""),
                  std::string::npos);
    }
}

TEST_F(PlayerDataTest, MissingMembersAndBadSkillEntriesReadAsZero) {
    WriteText(file(), R"({"maxHealth": 150, "skills": [{"damagePercent": 40}, 7]})");
    engine::LogCapture log;
    profile.LoadData();

    game::Player expected;
    expected.maxHealth = 150;
    expected.skills = {{40, 0.0f, false}, {}};
    EXPECT_EQ(profile.player, expected);
    EXPECT_TRUE(log.Contains(file().string() +
                             ": member \"skills[1]\" is not an object; it reads as "
                             R"({"damagePercent":0, "coolDownTime":0.0, "unlock":false})"));
}

TEST_F(PlayerDataTest, ResetKeepsKillsAndSkills) {
    profile.player.playerLevel = 7;
    profile.player.currentXP = 55;
    profile.player.maxDamage = 31;
    // Called without a load before it, which is enough here because no file exists yet.
    profile.ResetData();

    EXPECT_EQ(profile.player.playerLevel, 1);
    EXPECT_EQ(profile.player.currentXP, 0);
    EXPECT_EQ(profile.player.maxDamage, 5);
    EXPECT_EQ(profile.player.maxHealth, 100);
    EXPECT_EQ(profile.player.maxHuntAnimal, 12);
    // The next line indexes the second skill, so a shorter list has to stop the test.
    ASSERT_EQ(profile.player.skills.size(), 2u);
    EXPECT_TRUE(profile.player.skills[1].unlock);

    game::PlayerData reread;
    reread.LoadData();
    EXPECT_EQ(reread.player, profile.player) << "the reset is saved";
}

TEST_F(PlayerDataTest, AResetStartsFromTheStartingProfile) {
    profile.startingPlayer.name = "Newcomer";
    profile.startingPlayer.playerLevel = 3;
    profile.startingPlayer.requiredXP = 999;
    profile.startingPlayer.coinAgainstAttack = 45;
    profile.startingPlayer.maxMovementSpeed = 0.75f;
    profile.startingPlayer.maxHuntAnimal = 70;
    profile.startingPlayer.skills = {{99, 1.0f, true}};
    profile.ResetData();

    game::Player expected = profile.startingPlayer;
    expected.maxHuntAnimal = 12;
    expected.skills = {{10, 5.0f, false}, {25, 0.5f, true}};
    EXPECT_EQ(profile.player, expected) << "all but the kills and the skills";
}

// Finds copies set aside under any label, where the helper above looks for unreadable files only.
std::vector<std::filesystem::path> CopiesLabelled(const std::filesystem::path& folder,
                                                  const std::string& label) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("saveload.json." + label + "-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST_F(PlayerDataTest, ARecordNeverLoadedInThisRunIsNotSavedOverTheFile) {
    WriteText(file(), "{\"name\": \"Stored\", \"playerLevel\": 9}");
    // Refused without touching the file, because this profile has not read it; otherwise the
    // configured record would wipe out the stored level 9. After the load below, the same call
    // succeeds.
    profile.SaveData();
    EXPECT_EQ(ReadText(file()), "{\"name\": \"Stored\", \"playerLevel\": 9}");

    profile.LoadData();
    profile.player.playerLevel = 10;
    profile.SaveData();
    game::PlayerData reread;
    reread.LoadData();
    EXPECT_EQ(reread.player.playerLevel, 10);
}

// The file as it was is kept once: what a repair or a reset dropped can still be recovered.
TEST_F(PlayerDataTest, AFileReadWithRepairsOrResetIsKeptAsideBeforeItIsWrittenOver) {
    // The level is the text "7", which counts as missing and reads as 0. The first save would
    // therefore destroy the only trace of the player's level.
    const std::string repaired = "{\"name\": \"Stored\", \"playerLevel\": \"7\"}";
    WriteText(file(), repaired);
    profile.LoadData();
    EXPECT_EQ(profile.player.playerLevel, 0);
    EXPECT_TRUE(CopiesLabelled(world.dataFolder(), "before-repair").empty()) << "only on a write";
    profile.SaveData();
    // A real change makes the second save write something new. It must still leave one copy,
    // holding the text from before the repair.
    profile.player.currentXP = 5;
    profile.SaveData();
    const auto aside = CopiesLabelled(world.dataFolder(), "before-repair");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), repaired);

    // Read before the reset, so the copy can be compared with the last state played.
    const std::string played = ReadText(file());
    engine::LogCapture log;
    profile.ResetData();
    const auto reset = CopiesLabelled(world.dataFolder(), "before-reset");
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(ReadText(reset[0]), played);
    EXPECT_TRUE(log.Contains(file().string() +
                             " is replaced by a reset; kept the previous file as " +
                             reset[0].string()));
    // The file already equals what this reset writes, so nothing would be lost and the count stays
    // at 1. Without that rule, repeated resets would pile up identical copies.
    profile.ResetData();
    EXPECT_EQ(CopiesLabelled(world.dataFolder(), "before-reset").size(), 1u)
        << "a file that already holds the reset is not copied";
}

// A profile whose members all differ from their zero values, so that a member read as zero shows.
game::Player EveryMemberSet() {
    game::Player p;
    p.name = "Stored";
    p.playerLevel = 6;
    p.currentXP = 120;
    p.requiredXP = 900;
    p.maxHuntAnimal = 31;
    p.coinAgainstHealth = 40;
    p.currHealthCount = 3;
    p.maxHealth = 140;
    p.coinAgainstDefence = 45;
    p.currDefenceCount = 2;
    p.maxDefence = 0.3f;
    p.coinAgainstAttack = 50;
    p.currAttackCount = 4;
    p.maxDamage = 9;
    p.coinAgainstSpeed = 55;
    p.currSpeedCount = 5;
    p.maxMovementSpeed = 0.4f;
    p.maxAttackSpeed = 0.5f;
    p.skills = {{10, 5.0f, true}, {25, 0.5f, true}};
    return p;
}

std::string FlipFirstLetter(std::string key) {
    const auto c = static_cast<unsigned char>(key[0]);
    key[0] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    return key;
}

// Each member missing, misspelt (in letter case, so an unknown member) or of another type: it
// reads as zero as it always has, every other member is read, each fault is a warning naming the
// member and the value used, and the file as it was is kept once before it is written over.
TEST_F(PlayerDataTest, EveryDamagedMemberIsNamedAndTheFileKeptBeforeItIsWrittenOver) {
    using Clear = std::function<void(game::Player&)>;
    const struct {
        const char* member;  // a skill's members are those of the second skill
        Json wrong;          // of another type, or out of range
        const char* type;
        const char* zero;  // the value used, as warnings show it
        Clear clear;
    } members[] = {
        {"name", 5, "a string", R"("")", [](game::Player& p) { p.name.clear(); }},
        {"playerLevel", "6", "a 32-bit integer", "0", [](game::Player& p) { p.playerLevel = 0; }},
        {"currentXP", 3000000000LL, "a 32-bit integer", "0",
         [](game::Player& p) { p.currentXP = 0; }},
        {"requiredXP", 900.5, "a 32-bit integer", "0", [](game::Player& p) { p.requiredXP = 0; }},
        {"maxHuntAnimal", nullptr, "a 32-bit integer", "0",
         [](game::Player& p) { p.maxHuntAnimal = 0; }},
        {"coinAgainstHealth", true, "a 32-bit integer", "0",
         [](game::Player& p) { p.coinAgainstHealth = 0; }},
        {"currHealthCount", "3", "a 32-bit integer", "0",
         [](game::Player& p) { p.currHealthCount = 0; }},
        {"maxHealth", -3000000000LL, "a 32-bit integer", "0",
         [](game::Player& p) { p.maxHealth = 0; }},
        {"coinAgainstDefence", Json::array({45}), "a 32-bit integer", "0",
         [](game::Player& p) { p.coinAgainstDefence = 0; }},
        {"currDefenceCount", Json::object(), "a 32-bit integer", "0",
         [](game::Player& p) { p.currDefenceCount = 0; }},
        {"maxDefence", "0.3", "a 32-bit float", "0.0", [](game::Player& p) { p.maxDefence = 0; }},
        {"coinAgainstAttack", "50", "a 32-bit integer", "0",
         [](game::Player& p) { p.coinAgainstAttack = 0; }},
        {"currAttackCount", 4.25, "a 32-bit integer", "0",
         [](game::Player& p) { p.currAttackCount = 0; }},
        {"maxDamage", false, "a 32-bit integer", "0", [](game::Player& p) { p.maxDamage = 0; }},
        {"coinAgainstSpeed", "55", "a 32-bit integer", "0",
         [](game::Player& p) { p.coinAgainstSpeed = 0; }},
        {"currSpeedCount", nullptr, "a 32-bit integer", "0",
         [](game::Player& p) { p.currSpeedCount = 0; }},
        {"maxMovementSpeed", true, "a 32-bit float", "0.0",
         [](game::Player& p) { p.maxMovementSpeed = 0; }},
        {"maxAttackSpeed", 1e300, "a 32-bit float", "0.0",
         [](game::Player& p) { p.maxAttackSpeed = 0; }},
        {"skills", Json::object(), "an array", "[  ]", [](game::Player& p) { p.skills.clear(); }},
        {"skills[1].damagePercent", "25", "a 32-bit integer", "0",
         [](game::Player& p) { p.skills[1].damagePercent = 0; }},
        {"skills[1].coolDownTime", "0.5", "a 32-bit float", "0.0",
         [](game::Player& p) { p.skills[1].coolDownTime = 0; }},
        {"skills[1].unlock", "true", "true or false", "false",
         [](game::Player& p) { p.skills[1].unlock = false; }},
    };
    enum class Damage { Missing, Misspelt, WrongType };
    for (const auto& m : members) {
        for (const Damage damage : {Damage::Missing, Damage::Misspelt, Damage::WrongType}) {
            SCOPED_TRACE(std::string(m.member) + " damage " +
                         std::to_string(static_cast<int>(damage)));
            for (const auto& copy : CopiesLabelled(world.dataFolder(), "before-repair")) {
                std::filesystem::remove(copy);
            }
            Json stored = game::ToJson(EveryMemberSet());
            const std::string path = m.member;
            const auto dot = path.rfind('.');
            const std::string where = dot == std::string::npos ? "" : path.substr(0, dot + 1);
            const std::string key = path.substr(where.size());
            Json& parent = where.empty() ? stored : stored["skills"][1];
            const std::string warn = file().string() + ": member \"";
            std::vector<std::string> expected = {warn + path + "\" is missing; it reads as " +
                                                 m.zero};
            if (damage == Damage::Misspelt) {
                Json value = parent[key];  // a copy: the insertion may move the members
                parent[FlipFirstLetter(key)] = std::move(value);
                expected.push_back(warn + where + FlipFirstLetter(key) +
                                   "\" is unknown; it is dropped");
            }
            if (damage == Damage::WrongType) {
                parent[key] = m.wrong;
                expected = {warn + path + "\" is not " + m.type + "; it reads as " + m.zero};
            } else {
                parent.erase(key);
            }
            const std::string original = engine::storage::WritePrettyJson(stored);
            WriteText(file(), original);
            game::Player repaired = EveryMemberSet();
            m.clear(repaired);

            game::PlayerData loaded;
            {
                engine::LogCapture log;
                loaded.LoadData();
                EXPECT_EQ(loaded.player, repaired);
                EXPECT_EQ(log.Texts(), expected);
            }
            engine::LogCapture log;
            loaded.SaveData();
            loaded.SaveData();
            const auto aside = CopiesLabelled(world.dataFolder(), "before-repair");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadText(aside[0]), original);
            EXPECT_TRUE(log.Contains(file().string() +
                                     " was read with repairs; kept the previous file as " +
                                     aside[0].string()));
            log.Clear();
            game::PlayerData reread;
            reread.LoadData();
            EXPECT_EQ(reread.player, repaired);
            EXPECT_EQ(log.Texts(), std::vector<std::string>{}) << "the saved file needs no repair";
        }
    }
}

TEST_F(PlayerDataTest, AReloadSavesUnsavedProgressInsteadOfDroppingItAndOtherwiseReadsTheFile) {
    profile.LoadData();
    EXPECT_FALSE(profile.HasUnsavedChanges());
    profile.player.currentXP = 150;  // a mission's progress, in memory only
    profile.player.maxHuntAnimal += 2;
    const game::Player progressed = profile.player;
    ASSERT_TRUE(profile.HasUnsavedChanges());

    // With changes pending, the reload writes memory to the file instead of reading it. Afterwards
    // both hold the same record, so nothing counts as unsaved.
    profile.ReloadData();
    EXPECT_EQ(profile.player, progressed);
    EXPECT_FALSE(profile.HasUnsavedChanges());
    game::PlayerData fromFile;
    fromFile.LoadData();
    EXPECT_EQ(fromFile.player, progressed);

    // Edits the file from outside while memory has nothing pending, the case in which the reload
    // takes the file's version.
    Json edited = Json::parse(ReadText(file()));
    edited["name"] = "Edited";
    WriteText(file(), edited.dump());
    profile.ReloadData();
    EXPECT_EQ(profile.player.name, "Edited") << "nothing unsaved: the file is read";
}

}  // namespace
