#include "engine/storage/quarantine.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "tests/support/temp_dir.h"

namespace engine::storage {
namespace {

// Rebuilds the stamp on its own, in UTC, so the local time zone has no influence: 0 gives
// 19700101T000000Z. Those 16 characters and the terminator fit the buffer.
std::string Stamp(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

TEST(Quarantine, MovesTheFileAsideUnderATimeStampedName) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "saveload.json";
    ASSERT_TRUE(WriteFileAtomically(file, "{\"name\": "));
    LogCapture log;
    // The second may change during the call, so the clock is read on both sides and either stamp
    // is accepted.
    const std::time_t before = std::time(nullptr);
    const auto aside = Quarantine(file, "syntax error at line 1");
    const std::time_t after = std::time(nullptr);

    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(aside.parent_path(), dir.path());
    const std::string name = aside.filename().string();
    EXPECT_TRUE(name == "saveload.json.corrupt-" + Stamp(before) ||
                name == "saveload.json.corrupt-" + Stamp(after))
        << name;
    std::string error;
    EXPECT_EQ(ReadFile(aside, &error), "{\"name\": ");
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(
        log.Lines(),
        (std::vector<LogLine>{{LogLevel::Error, file.string() +
                                                    " is unreadable (syntax error at line 1); "
                                                    "moved it aside to " +
                                                    aside.string()}}));
}

TEST(Quarantine, NeverReplacesAnEarlierQuarantinedFile) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "saveload.json";
    // Earlier quarantines of this second and the next, whichever the clock shows.
    const std::time_t now = std::time(nullptr);
    // Takes both the plain name and the "-2" name for this second and the next, so the result does
    // not depend on the clock moving on between here and the call.
    for (std::time_t when : {now, now + 1}) {
        const auto earlier = file.string() + ".corrupt-" + Stamp(when);
        ASSERT_TRUE(WriteFileAtomically(earlier, "earlier"));
        ASSERT_TRUE(WriteFileAtomically(earlier + "-2", "earlier too"));
    }
    ASSERT_TRUE(WriteFileAtomically(file, "latest"));
    const auto aside = Quarantine(file, "bad");
    // The stamp ends in Z and a counter follows when the name is taken. With the plain name and
    // "-2" in use, the next free one is "-3".
    EXPECT_TRUE(aside.string().ends_with("Z-3")) << aside;
    std::string error;
    EXPECT_EQ(ReadFile(aside, &error), "latest");
    for (std::time_t when : {now, now + 1}) {
        EXPECT_EQ(ReadFile(file.string() + ".corrupt-" + Stamp(when), &error), "earlier");
    }
}

TEST(Quarantine, AFileThatCannotBeMovedIsReported) {
    testing_support::TempDir dir;
    LogCapture log;
    // A missing file cannot be renamed. The caller gets an empty path rather than an exception and
    // can test for that.
    EXPECT_EQ(Quarantine(dir.path() / "gone.json", "bad"), std::filesystem::path());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with((dir.path() / "gone.json").string() +
                                                " is unreadable (bad) and cannot be moved aside"));
}

TEST(Quarantine, DataThatIsNoFileIsSetAsideUnderTheSameKindOfName) {
    testing_support::TempDir dir;
    // No file of this name exists before or after. The path just supplies the folder and the first
    // part of the new name.
    const auto origin = dir.path() / "SaveMapData";
    LogCapture log;
    const auto aside = SetAside(origin, "{\"Maps\":[ {", "not valid JSON");

    EXPECT_FALSE(FileExists(origin));
    EXPECT_TRUE(aside.filename().string().starts_with("SaveMapData.corrupt-")) << aside;
    std::string error;
    EXPECT_EQ(ReadFile(aside, &error), "{\"Maps\":[ {");
    // The wording differs from `Quarantine`: the data was "kept", since there was no file to move.
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{{LogLevel::Error, origin.string() +
                                                          " is unreadable (not valid JSON); kept "
                                                          "it as " +
                                                          aside.string()}}));
}

}  // namespace
}  // namespace engine::storage
