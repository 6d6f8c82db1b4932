// A recording's file as the replay reads it: the head with its saves, byte for byte; one
// frame's lines at a time; and where reading stops in a file that is cut short or damaged.

#include "app/recording.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/run_recorder.h"
#include "tests/support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::platform::DeviceEvent;

RecordingHead SampleHead() {
    RecordingHead head;
    head.version = "0.1.0+0123456789ab";
    head.content = "b5828946ceef2e8d";
    head.seed = 18446744073709551615ull;
    head.windowed = true;
    head.screen = {1920, 1080};
    head.settings = {{"autoplay", 3}};
    head.environment = {{"KESTROVA_ADS", "first:fill=false"}};
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    // Every length a base64 group can end with, and every byte value.
    for (std::size_t size = 0; size <= 4; ++size) {
        head.saves.push_back(
            {"SaveSystemData/file" + std::to_string(size), everyByte.substr(250, size)});
    }
    head.saves.push_back({"prefs.sqlite3", everyByte});
    return head;
}

fs::path Write(const fs::path& file, const std::vector<std::string>& lines, bool lastWhole = true) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out << lines[i];
        if (i + 1 < lines.size() || lastWhole) {
            out << "\n";
        }
    }
    return file;
}

std::string Line(const Json& line) {
    std::string text = RecordingLine(line);
    text.pop_back();  // Write adds the line break
    return text;
}

TEST(Recording, TheHeadKeepsEverySaveByteForByte) {
    testing_support::TempDir dir;
    const RecordingHead head = SampleHead();
    std::string error;
    const auto reader =
        RecordingReader::Open(Write(dir.path() / "r", {Line(HeadLine(head))}), &error);
    ASSERT_TRUE(reader) << error;
    const RecordingHead& read = reader->head();
    EXPECT_EQ(read.version, head.version);
    EXPECT_EQ(read.content, head.content);
    EXPECT_EQ(read.seed, head.seed);
    EXPECT_TRUE(read.windowed);
    EXPECT_EQ(read.screen, head.screen);
    EXPECT_EQ(read.environment, head.environment);
    ASSERT_EQ(read.saves.size(), head.saves.size());
    for (std::size_t i = 0; i < head.saves.size(); ++i) {
        EXPECT_EQ(read.saves[i].file, head.saves[i].file);
        EXPECT_EQ(read.saves[i].bytes, head.saves[i].bytes) << head.saves[i].file;
    }
    EXPECT_TRUE(reader->exhausted());
    EXPECT_FALSE(reader->end());
}

TEST(Recording, AHeadThatIsNoRecordingsOrPointsOutsideTheFolderIsRefused) {
    testing_support::TempDir dir;
    const auto headWith = [](const char* member, Json value) {
        Json head = HeadLine(SampleHead());
        head[member] = std::move(value);
        return Line(head);
    };
    const struct {
        std::string first;
        const char* says;
    } cases[] = {
        {"", "cannot read it"},
        {"not json", "its first line is not a recording's head"},
        {R"({"f": 1})", "its first line is not a recording's head"},
        {headWith("recording", 2), "another layout (2)"},
        {headWith("seed", -1), "lacks a member or has one of the wrong type"},
        {headWith("screen", Json::array({0, 720})), "lacks a member"},
        {headWith("saves", Json::array({{{"file", "../prefs.sqlite3"}, {"bytes", ""}}})),
         "outside the data folder"},
        {headWith("saves", Json::array({{{"file", "/etc/passwd"}, {"bytes", ""}}})),
         "outside the data folder"},
        {headWith("saves", Json::array({{{"file", "a"}, {"bytes", "abc"}}})), "damaged"},
        {headWith("saves", Json::array({{{"file", "a"}, {"bytes", "a=bc"}}})), "damaged"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir.path() / "r";
        if (c.first.empty()) {
            std::ofstream(file, std::ios::trunc);
        } else {
            Write(file, {c.first});
        }
        std::string error;
        EXPECT_FALSE(RecordingReader::Open(file, &error)) << c.first;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.first << ": " << error;
    }
}

TEST(Recording, FramesAreTakenOneAtATimeWithEveryKindOfLine) {
    testing_support::TempDir dir;
    const DeviceEvent moved{.kind = DeviceEvent::Kind::PointerMoved,
                            .position = {0.1f, 719.5f},
                            .delta = {-3.0f, 1.0e-7f}};
    const DeviceEvent finger{
        .kind = DeviceEvent::Kind::Finger, .down = true, .id = -9000000000, .position = {5, 6}};
    const std::vector<std::string> lines{
        Line(HeadLine(SampleHead())),
        Line({{"f", 1}, {"op", {{"op", "click"}, {"path", "btnPlay"}}}}),
        Line(DeviceLine(1, moved)),
        Line(DeviceLine(1, finger)),
        Line({{"f", 1}, {"dt", 0.016666666666666666}}),
        Line({{"f", 4}, {"screen", Json::array({800, 600})}}),
        Line({{"f", 4}, {"input", "00ff"}}),
        Line({{"f", 60}, {"check", {{"scene", "aa"}}}}),
        Line({{"end", {{"frame", 61}}}}),
    };
    std::string error;
    auto reader = RecordingReader::Open(Write(dir.path() / "r", lines), &error);
    ASSERT_TRUE(reader) << error;
    const FrameRecords first = reader->Take(1);
    ASSERT_EQ(first.ops.size(), 1u);
    EXPECT_EQ(first.ops[0]["path"], "btnPlay");
    ASSERT_EQ(first.devices.size(), 2u);
    EXPECT_EQ(first.devices[0], moved);  // floats come back to the bit
    EXPECT_EQ(first.devices[1], finger);
    EXPECT_EQ(first.seconds, 0.016666666666666666);
    EXPECT_FALSE(first.screen);
    EXPECT_TRUE(reader->Take(2).empty());
    EXPECT_TRUE(reader->Take(3).empty());
    const FrameRecords fourth = reader->Take(4);
    EXPECT_EQ(fourth.screen, glm::ivec2(800, 600));
    EXPECT_EQ(fourth.input, "00ff");
    EXPECT_FALSE(reader->exhausted());
    EXPECT_EQ(reader->Take(60).check, Json({{"scene", "aa"}}));
    EXPECT_TRUE(reader->exhausted());
    ASSERT_TRUE(reader->end());
    EXPECT_EQ((*reader->end())["frame"], 61);
    EXPECT_EQ(reader->lastFrame(), 60);
    EXPECT_EQ(reader->stopReason(), "");
}

TEST(Recording, ReadingStopsAtALineCutShortOrNotARecordings) {
    testing_support::TempDir dir;
    const std::string head = Line(HeadLine(SampleHead()));
    const std::string good = Line({{"f", 2}, {"input", "ab"}});
    const struct {
        std::vector<std::string> after;  // the lines after the head and a good line at frame 2
        bool lastWhole;
        const char* reason;
    } cases[] = {
        {{}, true, "the file ends after line 2"},
        {{R"({"f": 3, "inp)"}, false, "line 3 is cut short"},
        {{Line({{"f", 3}, {"input", "cd"}})}, false, "line 3 is cut short"},
        {{Line({{"end", {{"frame", 3}}}})}, false, "line 3 is cut short"},
        {{"garbage"}, true, "line 3 is not a recording's"},
        {{Line({{"f", 1}, {"input", "cd"}})}, true, "line 3 is not a recording's"},  // back in time
        {{Line({{"f", 3}, {"device", "key"}, {"code", 9999}})},
         true,
         "line 3 is not a recording's"},
        {{Line({{"f", 3}, {"device", "telepathy"}})}, true, "line 3 is not a recording's"},
        {{Line({{"f", 3}, {"dt", -1}})}, true, "line 3 is not a recording's"},
        {{Line({{"f", 3}, {"what", 1}})}, true, "line 3 is not a recording's"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines{head, good};
        lines.insert(lines.end(), c.after.begin(), c.after.end());
        std::string error;
        auto reader = RecordingReader::Open(Write(dir.path() / "r", lines, c.lastWhole), &error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->Take(2).input, "ab") << c.reason;
        EXPECT_TRUE(reader->Take(100).empty()) << c.reason;
        EXPECT_TRUE(reader->exhausted()) << c.reason;
        EXPECT_FALSE(reader->end()) << c.reason;
        EXPECT_EQ(reader->stopReason(), c.reason);
        EXPECT_EQ(reader->lastFrame(), 2) << c.reason;
    }
}

TEST(Recording, AutoplayKeepsTheNewestRecordingsInReplays) {
    testing_support::TempDir dir;
    const fs::path replays = dir.path() / "replays";
    fs::create_directories(replays);
    for (int i = 0; i < 7; ++i) {
        std::ofstream(replays / ("autoplay-2026010" + std::to_string(i) + "T000000.000Z" +
                                 std::string(kRecordingExtension)));
    }
    std::ofstream(replays / "mine.kestrova-replay");  // not the bot's: never removed
    const fs::path next = NewAutoplayRecording(dir.path());
    EXPECT_EQ(next.parent_path(), replays);
    EXPECT_TRUE(next.filename().string().starts_with("autoplay-"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(replays)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    const std::vector<std::string> kept{"autoplay-20260103T000000.000Z.kestrova-replay",
                                        "autoplay-20260104T000000.000Z.kestrova-replay",
                                        "autoplay-20260105T000000.000Z.kestrova-replay",
                                        "autoplay-20260106T000000.000Z.kestrova-replay",
                                        "mine.kestrova-replay"};
    EXPECT_EQ(left, kept);
    EXPECT_FALSE(fs::exists(next));  // named, for the recorder to make
}

}  // namespace
}  // namespace app
