// The first hunt's hints seen: kept in the data folder's hints.json across starts, read again
// for another folder, and an unreadable file moved aside rather than written over.

#include "game/state/hints_seen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using game::HintsSeen;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class HintsSeenTest : public testing::Test {
protected:
    ~HintsSeenTest() override { engine::Application::SetPersistentDataPath(""); }
    void UseFolder(const fs::path& folder) {
        engine::Application::SetPersistentDataPath(folder.string());
    }
};

TEST_F(HintsSeenTest, AHintSeenIsStoredAtOnceAndStaysSeenInItsFolderOnly) {
    testing_support::TempDir first, second;
    UseFolder(first.path());
    EXPECT_FALSE(HintsSeen::Seen("move"));
    EXPECT_TRUE(HintsSeen::MarkSeen("move"));
    EXPECT_TRUE(HintsSeen::MarkSeen("move"));  // once is enough
    EXPECT_TRUE(HintsSeen::MarkSeen("run"));
    EXPECT_TRUE(HintsSeen::Seen("move"));
    std::string error;
    const auto stored = engine::storage::ParseJson(Read(first.path() / "hints.json"), &error);
    ASSERT_TRUE(stored.has_value()) << error;
    EXPECT_EQ((*stored)["seen"], engine::storage::Json::array({"move", "run"}));
    UseFolder(second.path());
    EXPECT_FALSE(HintsSeen::Seen("move")) << "another player's folder";
    UseFolder(first.path());
    EXPECT_TRUE(HintsSeen::Seen("run"));
}

TEST_F(HintsSeenTest, AnUnreadableFileIsMovedAsideAndCountsAsNoneSeen) {
    engine::LogOutput::SetStandardError(false);
    for (const char* text : {"{not json", "{\"seen\": \"move\"}", "{\"seen\": [1, 2]}", "[]"}) {
        SCOPED_TRACE(text);
        testing_support::TempDir folder;
        std::ofstream(folder.path() / "hints.json") << text;
        UseFolder(folder.path());
        EXPECT_FALSE(HintsSeen::Seen("move"));
        int asideCount = 0;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("hints.json.corrupt-")) {
                ++asideCount;
                EXPECT_EQ(Read(entry.path()), text);
            }
        }
        EXPECT_EQ(asideCount, 1);
        EXPECT_TRUE(HintsSeen::MarkSeen("move"));
        EXPECT_TRUE(fs::exists(folder.path() / "hints.json"));
    }
    engine::LogOutput::SetStandardError(true);
}

}  // namespace
