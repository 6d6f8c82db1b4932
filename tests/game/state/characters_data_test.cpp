/*
 * Exercises saving, loading and resetting the animal catalogue against real files in the data
 * folder of a test world. The fixture fills a catalogue of four animals, and its helpers go around
 * the catalogue to plant a file or read it back, so memory, stored text and log can each be
 * checked on their own. Stored entries are applied by position onto records that already exist,
 * which is why a catalogue is filled before it loads. The later tests follow the files set aside
 * when a stored one is unreadable, was repaired on reading or is about to be reset.
 */
#include "game/state/characters_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/nrbf.h"
#include "tests/support/game_world.h"

namespace {

// The constructor body runs once both members exist. The world is declared before the catalogue,
// so it is built first and torn down last.
class CharactersDataTest : public testing::Test {
protected:
    CharactersDataTest() { Fill(catalogue); }

    // Static and taking its target as a parameter, so a test can fill a second catalogue after a
    // restart. It clears the list first, which lets the table tests call it again to drop what the
    // previous row loaded.
    static void Fill(game::CharactersData& data) {
        data.characters.clear();
        for (const char* name : {"Lion", "Cheetah", "Leopard", "Hyena"}) {
            game::Characters& c = data.characters.emplace_back();
            c.name = name;
            // The record is already in the list at this point, so the size is 1 for Lion and 4 for
            // Hyena, which gives the identifiers 0 to 3, equal to the positions.
            c.Id = static_cast<int>(data.characters.size()) - 1;
            c.priceCoins = 500;
        }
    }

    std::filesystem::path folder() const {
        return world.dataFolder() / "SaveSystemData" / "CharactersData";
    }
    std::filesystem::path file() const { return folder() / "CharactersData+Characters[].data"; }

    // Returns the container as it lies on disk, undecoded, for byte-for-byte comparisons. A file
    // that cannot be opened gives an empty string.
    std::string Bytes() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Unwraps the container to the JSON text inside. A decoding failure is recorded with its
    // reason and yields an empty text, so the calling test goes on without dereferencing a missing
    // value.
    std::string StoredText() const {
        std::string error;
        const auto text = engine::storage::ReadNrbfString(Bytes(), &error);
        EXPECT_TRUE(text) << error;
        return text.value_or("");
    }
    void Store(std::string_view text) const { StoreBytes(engine::storage::WriteNrbfString(text)); }
    // An output stream does not create directories, so the folder has to come first. The temporary
    // stream closes at the end of its statement, so the bytes are in the file before a test loads
    // it.
    void StoreBytes(const std::string& bytes) const {
        std::filesystem::create_directories(folder());
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    // Ownership in catalogue order. The record's unlock flag is stored under the key isLock, and
    // there "true" means owned, not locked.
    std::vector<bool> Owned() const {
        std::vector<bool> owned;
        for (const auto& c : catalogue.characters) {
            owned.push_back(c.unlock);
        }
        return owned;
    }

    testing_support::GameWorld world;
    game::CharactersData catalogue;
};

TEST_F(CharactersDataTest, ResetOwnsAndSelectsOnlyTheFirstAnimalAndWritesTheFile) {
    // Every record is spoiled first, so the reset has to clear flags as well as set them, and has
    // to renumber: the identifiers go from 7, 7, 7, 7 to 0, 1, 2, 3.
    for (auto& c : catalogue.characters) {
        c.unlock = c.selected = true;
        c.Id = 7;
    }
    EXPECT_FALSE(catalogue.IsSaveCharacterDataFile());
    // The capture covers the reset alone, because the log is later required to hold the stored
    // text and nothing else.
    engine::LogCapture log;

    catalogue.ResetData();

    // The adjacent literals join into one line. The comparison is exact, so the spacing counts
    // too, including the two blanks inside an empty Items list.
    const std::string expected =
        R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"true", "isSelected":"true", "Items":[  ]}, )"
        R"({"Name":"Cheetah", "ID":"1", "isLock":"false", "isSelected":"false", "Items":[  ]}, )"
        R"({"Name":"Leopard", "ID":"2", "isLock":"false", "isSelected":"false", "Items":[  ]}, )"
        R"({"Name":"Hyena", "ID":"3", "isLock":"false", "isSelected":"false", "Items":[  ]} ]})";
    EXPECT_EQ(StoredText(), expected);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{expected});
    EXPECT_TRUE(catalogue.IsSaveCharacterDataFile());
    EXPECT_EQ(Owned(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(CharactersDataTest, MissingFileIsWrittenFromTheRecords) {
    // Only Leopard is owned. Had the load reset the catalogue instead of writing it out as it
    // stands, Lion would be the owned one.
    catalogue.characters[2].unlock = true;
    engine::LogCapture log;
    catalogue.LoadGameData();
    // Stops the test here if nothing was logged, since front() on an empty list is undefined.
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts().front(), "File Does not Exist");
    EXPECT_NE(StoredText().find(R"("Name":"Leopard", "ID":"2", "isLock":"true")"),
              std::string::npos);
    EXPECT_EQ(Owned(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(CharactersDataTest, APurchaseSurvivesARestart) {
    catalogue.ResetData();
    // The reset has already made Lion owned and selected. Buying Hyena on top means the restart
    // has to bring back both the old state and the new purchase.
    catalogue.characters[3].unlock = true;
    catalogue.SaveCharacterData();

    world.Restart();
    // A separate object with freshly filled records, so Hyena's ownership can only come from the
    // file.
    game::CharactersData restarted;
    Fill(restarted);
    restarted.LoadGameData();
    EXPECT_TRUE(restarted.characters[3].unlock);
    EXPECT_TRUE(restarted.characters[0].selected);
}

TEST_F(CharactersDataTest, StoredEntriesApplyByPosition) {
    // The loop marks Leopard as owned before each load, so a true in third place means its record
    // was left alone. In the first row "FALSE" and " True " are understood despite case and
    // blanks, and the two missing entries change nothing. In the second, "yes" reads as owned,
    // while the empty objects overwrite their records with an empty name, identifier 0 and not
    // owned; the fifth entry is dropped and the load logs one line.
    const struct {
        const char* what;
        std::string text;
        std::vector<bool> owned;
        std::vector<std::string> names;
        int secondId;  // an identifier that is not a number reads 0
        bool warned;
    } cases[] = {
        {"a short list leaves the rest as they are",
         R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"FALSE"}, {"Name":"Cat", "ID":"x", "isLock":" True "} ]})",
         {false, true, true, false},
         {"Lion", "Cat", "Leopard", "Hyena"},
         0,
         false},
        {"a long list is cut to the catalogue",
         R"({"Character":[ {"isLock":"yes"}, {}, {}, {}, {"Name":"Ghost", "isLock":"true"} ]})",
         {true, false, false, false},
         {"", "", "", ""},
         0,
         true},
        {"no list changes nothing",
         R"({"Items":[  ]})",
         {false, false, true, false},
         {"Lion", "Cheetah", "Leopard", "Hyena"},
         1,
         false},
        {"a text that is not an object changes nothing",
         "[1,2]",
         {false, false, true, false},
         {"Lion", "Cheetah", "Leopard", "Hyena"},
         1,
         false},
        {"an empty text changes nothing",
         "",
         {false, false, true, false},
         {"Lion", "Cheetah", "Leopard", "Hyena"},
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row's load has changed names, identifiers and flags, so each row starts
        // from a new catalogue.
        Fill(catalogue);
        catalogue.characters[2].unlock = true;
        Store(c.text);
        engine::LogCapture log;

        catalogue.LoadGameData();

        EXPECT_EQ(Owned(), c.owned);
        std::vector<std::string> names;
        for (const auto& character : catalogue.characters) {
            names.push_back(character.name);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(catalogue.characters[1].Id, c.secondId);
        EXPECT_EQ(log.Lines().size(), c.warned ? 1u : 0u);
        // Encoding the same text again must give the bytes on disk, which shows that even a list
        // cut to size is not written back by the load.
        EXPECT_EQ(Bytes(), engine::storage::WriteNrbfString(c.text)) << "loading writes nothing";
    }
}

TEST_F(CharactersDataTest, ANameWithQuotesRoundTrips) {
    // The name holds quotes and a trailing backslash, both of which JSON must escape. Left bare,
    // the backslash would escape the closing quote of the value.
    catalogue.characters[1].name = "Big \"Red\" Cat\\";
    catalogue.SaveCharacterData();
    EXPECT_NE(StoredText().find(R"("Name":"Big \"Red\" Cat\\")"), std::string::npos);

    // Overwritten in memory before the load, so the final comparison can only succeed with the
    // name read from the file.
    catalogue.characters[1].name = "changed";
    catalogue.LoadGameData();
    EXPECT_EQ(catalogue.characters[1].name, "Big \"Red\" Cat\\");
}

TEST_F(CharactersDataTest, UnreadableFilesAreMovedAsideAndWrittenAfresh) {
    // Each row fails at a different layer: plain JSON with no container around it, an intact
    // container whose JSON breaks off, and a valid container cut to its first 9 bytes.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a container", "{\"Character\":[  ]}"},
        {"a container of broken JSON", engine::storage::WriteNrbfString("{\"Character\":[ {")},
        {"a torn container", engine::storage::WriteNrbfString("{\"Character\":[  ]}").substr(0, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous row's set-aside copy and fresh file, since exactly one copy is
        // expected below.
        std::filesystem::remove_all(folder());
        StoreBytes(c.bytes);
        engine::LogCapture log;

        catalogue.LoadGameData();

        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            const std::string name = entry.path().filename().string();
            // Matched by prefix because the copy's name goes on after the label.
            if (name.starts_with("CharactersData+Characters[].data.corrupt-")) {
                std::ifstream in(entry.path(), std::ios::binary);
                kept.emplace_back(std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>());
            }
        }
        EXPECT_EQ(kept, std::vector<std::string>{c.bytes});
        const auto lines = log.Lines();
        // Both entries are indexed next. The error comes first; moving the bad file away leaves
        // its path empty, so the load then carries on as for a missing file and writes the
        // records.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[1].text, "File Does not Exist");
        EXPECT_NE(StoredText().find(R"("Name":"Lion")"), std::string::npos) << "a fresh file";
    }
}

TEST_F(CharactersDataTest, AFileReadWithRepairsOrResetIsKeptAsideBeforeItIsWrittenOver) {
    // Collects the contents of the copies whose name is the save file's name, a dot, the label and
    // a dash. It looks at the folder on each call, so it sees the copies made up to then.
    auto copies = [&](const std::string& label) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            if (entry.path().filename().string().starts_with(file().filename().string() + "." +
                                                             label + "-")) {
                std::ifstream in(entry.path(), std::ios::binary);
                found.emplace_back(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
            }
        }
        return found;
    };
    // The first row has nothing to repair and must leave no copy. Each other row has one value
    // that cannot be taken as it stands, so saving would lose the original text.
    const struct {
        const char* what;
        std::string text;
        bool repaired;
    } cases[] = {
        {"as the game writes it",
         R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"true", "isSelected":"true", )"
         R"("Items":[  ]} ]})",
         false},
        {"a flag that is not true or false",
         R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"yes", "isSelected":"true"} ]})",
         true},
        {"an identifier that is not a number",
         R"({"Character":[ {"Name":"Lion", "ID":"first", "isLock":"true", "isSelected":"true"} ]})",
         true},
        {"a name of another type",
         R"({"Character":[ {"Name":7, "ID":"0", "isLock":"true", "isSelected":"true"} ]})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder());
        Store(c.text);
        // Taken before the load and the saves, because the copy has to match the file as it was
        // first found.
        const std::string stored = Bytes();
        catalogue.LoadGameData();
        catalogue.SaveCharacterData();
        // The second save must add no copy. By then the file holds repaired data, and a second
        // copy would make the list longer than the single expected entry.
        catalogue.SaveCharacterData();
        EXPECT_EQ(copies("before-repair"),
                  c.repaired ? std::vector<std::string>{stored} : std::vector<std::string>{});
    }
    // Gives the file a purchase that the reset will wipe, so the copy made before the reset has
    // something to preserve.
    catalogue.characters[2].unlock = true;
    catalogue.SaveCharacterData();
    const std::string owned = Bytes();
    catalogue.ResetData();
    EXPECT_EQ(copies("before-reset"), std::vector<std::string>{owned});
}

}  // namespace
