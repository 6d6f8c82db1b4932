#include "game/state/characters_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "engine/storage/nrbf.h"
#include "tests/support/game_world.h"

namespace {

using engine::storage::Json;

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

    std::string Bytes() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::string StoredText() const {
        std::string error;
        const auto text = engine::storage::ReadNrbfString(Bytes(), &error);
        EXPECT_TRUE(text) << error;
        return text.value_or("");
    }
    void Store(std::string_view text) const { StoreBytes(engine::storage::WriteNrbfString(text)); }
    void StoreBytes(const std::string& bytes) const {
        std::filesystem::create_directories(folder());
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    // The copies beside the file labelled `label`, with their contents.
    std::vector<std::pair<std::filesystem::path, std::string>> Copies(
        const std::string& label) const {
        std::vector<std::pair<std::filesystem::path, std::string>> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            if (entry.path().filename().string().starts_with(file().filename().string() + "." +
                                                             label + "-")) {
                std::ifstream in(entry.path(), std::ios::binary);
                found.emplace_back(entry.path(), std::string(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>()));
            }
        }
        return found;
    }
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
    const struct {
        const char* what;
        std::string text;
        std::vector<bool> owned;
        std::vector<std::string> names;
        int secondId;  // an identifier that is not a number reads 0
        bool repaired;
    } cases[] = {
        {"a short list leaves the rest as they are",
         R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"FALSE"}, {"Name":"Cat", "ID":"x", "isLock":" True "} ]})",
         {false, true, true, false},
         {"Lion", "Cat", "Leopard", "Hyena"},
         0,
         true},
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
         true},
        {"a text that is not an object changes nothing",
         "[1,2]",
         {false, false, true, false},
         {"Lion", "Cheetah", "Leopard", "Hyena"},
         1,
         true},
        {"an empty text changes nothing",
         "",
         {false, false, true, false},
         {"Lion", "Cheetah", "Leopard", "Hyena"},
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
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
        EXPECT_EQ(!log.Lines().empty(), c.repaired) << "each repair is a warning line";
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
    auto copies = [&](const std::string& label) {
        std::vector<std::string> found;
        for (const auto& [path, content] : Copies(label)) {
            found.push_back(content);
        }
        return found;
    };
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
        const std::string stored = Bytes();
        catalogue.LoadGameData();
        catalogue.SaveCharacterData();
        catalogue.SaveCharacterData();
        EXPECT_EQ(copies("before-repair"),
                  c.repaired ? std::vector<std::string>{stored} : std::vector<std::string>{});
    }
    catalogue.characters[2].unlock = true;
    catalogue.SaveCharacterData();
    const std::string owned = Bytes();
    catalogue.ResetData();
    EXPECT_EQ(copies("before-reset"), std::vector<std::string>{owned});
}

struct Animal {
    std::string name;
    int id;
    bool owned;
    bool selected;
    bool operator==(const Animal&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Animal& a) {
    return out << a.name << " " << a.id << (a.owned ? " owned" : "")
               << (a.selected ? " selected" : "");
}

// One damage to the file at a time, the Leopard's entry (the third) for an entry's members. The
// player owns the Lion and the Leopard; the asset holds other flags, so that an animal that keeps
// them shows. Every entry that can be read is read, each fault is a warning naming the member and
// the value used, and the file as it was is kept once before it is written over.
TEST_F(CharactersDataTest, EveryDamagedMemberIsNamedAndTheFileKeptBeforeItIsWrittenOver) {
    using Edit = std::function<void(Json&)>;
    const auto entry = [](Edit edit) { return [edit](Json& root) { edit(root["Character"][2]); }; };
    const auto rename = [](const char* from, const char* to) {
        return [from, to](Json& object) {
            Json value = std::move(object[from]);
            object.erase(from);
            object[to] = std::move(value);
        };
    };
    const auto set = [](const char* key, Json value) {
        return [key, value](Json& object) { object[key] = value; };
    };
    const auto erase = [](const char* key) { return [key](Json& object) { object.erase(key); }; };
    const Animal lion{"Lion", 0, true, true}, cheetah{"Cheetah", 1, false, false},
        leopard{"Leopard", 2, true, false}, hyena{"Hyena", 3, false, false};
    const Animal assetLion{"Lion", 0, false, false}, assetLeopard{"Snow Leopard", 2, false, true},
        assetHyena{"Hyena", 3, true, false};
    const std::vector<Animal> asStored = {lion, cheetah, leopard, hyena};
    const std::vector<Animal> asAsset = {assetLion, cheetah, assetLeopard, assetHyena};
    const auto withLeopard = [&](Animal read) {
        return std::vector<Animal>{lion, cheetah, read, hyena};
    };
    const struct {
        const char* what;
        Edit damage;
        std::vector<std::string> warnings;  // after "<file>: "
        std::vector<Animal> animals;
    } cases[] = {
        {"Name missing",
         entry(erase("Name")),
         {R"(member "Character[2].Name" is missing; it reads as "")"},
         withLeopard({"", 2, true, false})},
        {"Name misspelt",
         entry(rename("Name", "name")),
         {R"(member "Character[2].Name" is missing; it reads as "")",
          R"(member "Character[2].name" is unknown; it is dropped)"},
         withLeopard({"", 2, true, false})},
        {"Name of another type",
         entry(set("Name", 7)),
         {R"(member "Character[2].Name" is not a string; it reads as "7")"},
         withLeopard({"7", 2, true, false})},
        {"ID missing",
         entry(erase("ID")),
         {R"(member "Character[2].ID" is missing; it reads as "0")"},
         withLeopard({"Leopard", 0, true, false})},
        {"ID misspelt",
         entry(rename("ID", "Id")),
         {R"(member "Character[2].ID" is missing; it reads as "0")",
          R"(member "Character[2].Id" is unknown; it is dropped)"},
         withLeopard({"Leopard", 0, true, false})},
        {"ID of another type",
         entry(set("ID", 2)),
         {R"(member "Character[2].ID" is not a string; it reads as "2")"},
         withLeopard(leopard)},
        {"ID out of range",
         entry(set("ID", "99999999999")),
         {R"(member "Character[2].ID" is "99999999999"; it reads as "0")"},
         withLeopard({"Leopard", 0, true, false})},
        {"isLock missing",
         entry(erase("isLock")),
         {R"(member "Character[2].isLock" is missing; it reads as "false")"},
         withLeopard({"Leopard", 2, false, false})},
        {"isLock misspelt",
         entry(rename("isLock", "islock")),
         {R"(member "Character[2].isLock" is missing; it reads as "false")",
          R"(member "Character[2].islock" is unknown; it is dropped)"},
         withLeopard({"Leopard", 2, false, false})},
        {"isLock of another type",
         entry(set("isLock", true)),
         {R"(member "Character[2].isLock" is not a string; it reads as "true")"},
         withLeopard(leopard)},
        {"isLock written another way",
         entry(set("isLock", "yes")),
         {R"(member "Character[2].isLock" is "yes"; it reads as "true")"},
         withLeopard(leopard)},
        {"isSelected missing",
         entry(erase("isSelected")),
         {R"(member "Character[2].isSelected" is missing; it reads as "false")"},
         withLeopard(leopard)},
        {"isSelected misspelt",
         entry(rename("isSelected", "IsSelected")),
         {R"(member "Character[2].isSelected" is missing; it reads as "false")",
          R"(member "Character[2].IsSelected" is unknown; it is dropped)"},
         withLeopard(leopard)},
        {"isSelected of another type",
         entry(set("isSelected", Json::array())),
         {R"(member "Character[2].isSelected" is not a string; it reads as "false")"},
         withLeopard(leopard)},
        {"Items missing",
         entry(erase("Items")),
         {R"(member "Character[2].Items" is missing; it reads as [  ])"},
         asStored},
        {"Items misspelt",
         entry(rename("Items", "items")),
         {R"(member "Character[2].Items" is missing; it reads as [  ])",
          R"(member "Character[2].items" is unknown; it is dropped)"},
         asStored},
        {"Items of another type",
         entry(set("Items", "spear")),
         {R"(member "Character[2].Items" is not an array; it reads as [  ])"},
         asStored},
        {"Items not empty",
         entry(set("Items", Json::array({"spear"}))),
         {R"(member "Character[2].Items" is not empty; it reads as [  ])"},
         asStored},
        {"an unknown member of an entry",
         entry(set("Price", 500)),
         {R"(member "Character[2].Price" is unknown; it is dropped)"},
         asStored},
        {"an entry that is not an object",
         [](Json& root) { root["Character"][2] = "Leopard"; },
         {R"(member "Character[2]" is not an object; the animal keeps its flags)"},
         withLeopard(assetLeopard)},
        {"Character missing",
         rename("Character", "Characters"),
         {R"(member "Characters" is unknown; it is dropped)",
          R"(member "Character" is missing; every animal keeps its flags)"},
         asAsset},
        {"Character misspelt in letter case",
         rename("Character", "character"),
         {R"(member "character" is misspelt; it is read as "Character")"},
         asStored},
        {"Character of another type",
         set("Character", Json::object({{"Name", "Lion"}})),
         {R"(member "Character" is not an array; every animal keeps its flags)"},
         asAsset},
        {"a root that is not an object",
         [](Json& root) { root = Json::array({root["Character"][0]}); },
         {"the catalogue is not a JSON object; every animal keeps its flags"},
         asAsset},
        {"an unknown member of the root",
         set("Version", 2),
         {R"(member "Version" is unknown; it is dropped)"},
         asStored},
        {"more animals than the game has",
         [](Json& root) { root["Character"].push_back(root["Character"][3]); },
         {"the file lists 5 animals, the catalogue 4; the extra entries are ignored"},
         asStored},
        {"fewer animals, as a version with fewer wrote",
         [](Json& root) { root["Character"].erase(3); },
         {},
         {lion, cheetah, leopard, assetHyena}},
    };
    const Json stored = Json::parse(
        R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"true", "isSelected":"true", "Items":[  ]}, )"
        R"({"Name":"Cheetah", "ID":"1", "isLock":"false", "isSelected":"false", "Items":[  ]}, )"
        R"({"Name":"Leopard", "ID":"2", "isLock":"true", "isSelected":"false", "Items":[  ]}, )"
        R"({"Name":"Hyena", "ID":"3", "isLock":"false", "isSelected":"false", "Items":[  ]} ]})");
    const auto animals = [&] {
        std::vector<Animal> read;
        for (const auto& c : catalogue.characters) {
            read.push_back({c.name, c.Id, c.unlock, c.selected});
        }
        return read;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder());
        Fill(catalogue);
        catalogue.characters[2].name = "Snow Leopard";
        catalogue.characters[2].selected = true;
        catalogue.characters[3].unlock = true;
        Json damaged = stored;
        c.damage(damaged);
        Store(engine::storage::WriteSingleLineJson(damaged));
        const std::string original = Bytes();
        std::vector<std::string> warnings;
        for (const std::string& warning : c.warnings) {
            warnings.push_back(file().string() + ": " + warning);
        }
        {
            engine::LogCapture log;
            catalogue.LoadGameData();
            EXPECT_EQ(animals(), c.animals);
            EXPECT_EQ(log.Texts(), warnings);
        }
        engine::LogCapture log;
        catalogue.SaveCharacterData();
        catalogue.SaveCharacterData();
        const auto aside = Copies("before-repair");
        if (c.warnings.empty()) {
            EXPECT_TRUE(aside.empty());
        } else {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(aside[0].second, original);
            EXPECT_TRUE(log.Contains(file().string() +
                                     " was read with repairs; kept the previous file as " +
                                     aside[0].first.string()));
        }
        log.Clear();
        catalogue.LoadGameData();
        EXPECT_EQ(animals(), c.animals);
        EXPECT_TRUE(log.Lines().empty()) << "the saved file needs no repair";
    }
}

}  // namespace
