// Recording a run and playing it back on the real binary: the replay ends where the run ended,
// with the same saves, and says where it parts from a recording that was changed, cut short,
// made with other content or by another build.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/autoplay_log.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The sanitizer build plays a mission in seconds; these are deadlines, not expectations.
constexpr std::chrono::minutes kRunTimeout{5};

// The player's saves in a data folder, whole, by their place in it: everything but the log, the
// lock, the window's size, recordings, and copies set aside with the time in their names.
std::map<std::string, std::string> Saves(const fs::path& folder) {
    std::map<std::string, std::string> saves;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || relative.starts_with("replays/") ||
            name.starts_with("kestrova.") || name == "window.json" ||
            name.find(".corrupt-") != std::string::npos ||
            name.find(".before-") != std::string::npos || name.find(".tmp-") != std::string::npos) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        saves[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return saves;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) {
        out << line << "\n";
    }
}

std::vector<fs::path> Recordings(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".kestrova-replay") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Replayed {
    std::optional<int> exitCode;
    Json report;  // its line on standard output
    std::string errorOutput;
};

Replayed Replay(const fs::path& recording, const fs::path& errorFile,
                const std::vector<std::string>& extra = {},
                const std::vector<std::string>& environment = {}) {
    std::vector<std::string> args{"--replay", recording.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    KestrovaProcess process(args, errorFile, environment);
    process.CloseInput();
    Replayed replayed;
    if (auto line = process.ReadLine(kRunTimeout)) {
        replayed.report = Json::parse(*line, nullptr, false);
    }
    replayed.exitCode = process.WaitExit(kRunTimeout);
    replayed.errorOutput = process.ErrorOutput();
    return replayed;
}

// A finished autoplay run of one mission on `data`; its recording in replays/.
fs::path RecordAutoplay(const fs::path& data, const std::string& seed) {
    KestrovaProcess run(
        {"--headless", "--data-dir", data.string(), "--seed", seed, "--autoplay", "1"},
        data.parent_path() / ("autoplay-" + seed + ".err"));
    run.CloseInput();
    EXPECT_EQ(run.WaitExit(kRunTimeout), 0) << run.ErrorOutput();
    const auto recordings = Recordings(data / "replays");
    EXPECT_FALSE(recordings.empty());
    return recordings.empty() ? fs::path() : recordings.back();
}

class Replays : public ::testing::Test {
protected:
    fs::path Folder(const std::string& name) {
        const fs::path folder = scratch.path() / name;
        fs::create_directories(folder);
        return folder;
    }
    testing_support::TempDir scratch;
};

TEST_F(Replays, AnAutoplayMissionReplaysWithTheBotOffToTheSameStateAndSaves) {
    const fs::path played = Folder("played");
    // A second run, so the recording starts from saves a first run left (a profile, a
    // catalogue, bought upgrades) rather than from nothing.
    RecordAutoplay(played, "3");
    const fs::path recording = RecordAutoplay(played, "4");
    const auto head = Json::parse(Lines(recording).front());
    EXPECT_FALSE(head["saves"].empty());
    EXPECT_EQ(head["settings"]["arguments"],
              Json::array(
                  {"--headless", "--data-dir", played.string(), "--seed", "4", "--autoplay", "1"}));
    EXPECT_EQ(head["seed"], 4);

    const fs::path replayed = scratch.path() / "replayed";
    const Replayed replay =
        Replay(recording, scratch.path() / "replay.err", {"--data-dir", replayed.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.errorOutput;
    EXPECT_EQ(replay.report["end"], "matched") << replay.report.dump();
    EXPECT_GT(replay.report["checks"].get<int>(), 10);
    const auto end = Json::parse(Lines(recording).back())["end"];
    EXPECT_EQ(replay.report["frames"], end["frame"]);
    // Not only by the replay's own word: the two folders hold the same saves, byte for byte.
    const auto recordedSaves = Saves(played);
    EXPECT_TRUE(recordedSaves.contains("prefs.sqlite3"));
    EXPECT_TRUE(recordedSaves.contains("saveload.json"));
    EXPECT_EQ(Saves(replayed), recordedSaves);
    // No bot played the replay: it was not recorded again, and it printed no summary.
    EXPECT_TRUE(Recordings(replayed / "replays").empty());
    EXPECT_FALSE(replay.report.contains("missions"));
}

TEST_F(Replays, OneInputChangedIsADifferenceAtThatInputsFrame) {
    const fs::path recording = RecordAutoplay(Folder("played"), "5");
    std::vector<std::string> lines = Lines(recording);
    // The bot's first key press, made a press of another key.
    std::optional<std::int64_t> frame;
    for (std::string& line : lines) {
        Json record = Json::parse(line);
        if (record.value("device", "") == "key" && record.value("down", false)) {
            frame = record["f"].get<std::int64_t>();
            record["code"] = record["code"].get<int>() == 27 ? 23 : 27;  // w, else s
            line = record.dump();
            break;
        }
    }
    ASSERT_TRUE(frame);
    const fs::path changed = scratch.path() / "changed.kestrova-replay";
    WriteLines(changed, lines);

    const Replayed replay = Replay(changed, scratch.path() / "replay.err");
    EXPECT_EQ(replay.exitCode, 4) << replay.errorOutput;
    EXPECT_EQ(replay.report["end"], "differs");
    EXPECT_EQ(replay.report["difference"]["frame"], *frame) << replay.report.dump();
    EXPECT_EQ(replay.report["difference"]["part"], "input");
    EXPECT_NE(replay.errorOutput.find("kestrova: the replay differs from " + changed.string() +
                                      " at frame " + std::to_string(*frame) + ": the input"),
              std::string::npos)
        << replay.errorOutput;
}

TEST_F(Replays, AChangedCheckOrEndNamesThePartAndTheFrame) {
    const fs::path recording = RecordAutoplay(Folder("played"), "6");
    const std::vector<std::string> lines = Lines(recording);
    const struct {
        const char* name;
        std::function<bool(Json&)> change;  // false: not this line
        std::string part;
    } cases[] = {
        {"a check's wallet",
         [](Json& r) {
             if (!r.contains("check") || r["f"] != 600) {
                 return false;
             }
             r["check"]["coins"] = "0000000000000000";
             return true;
         },
         "coins"},
        {"the end's profile file",
         [](Json& r) {
             if (!r.contains("end")) {
                 return false;
             }
             r["end"]["files"]["saveload.json"] = "0000000000000000";
             return true;
         },
         "saveload.json"},
        {"an op no run records",
         [](Json& r) {
             if (!r.contains("op")) {
                 return false;
             }
             r["op"] = {{"op", "crash_after_writes"}, {"writes", 1}};
             return true;
         },
         "op"},
        {"the end's frame",
         [](Json& r) {
             if (!r.contains("end")) {
                 return false;
             }
             r["end"]["frame"] = r["end"]["frame"].get<int>() + 5;
             return true;
         },
         "end"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> changed = lines;
        int edits = 0;
        for (std::string& line : changed) {
            Json record = Json::parse(line);
            if (edits == 0 && c.change(record)) {  // the first line it applies to
                line = record.dump();
                ++edits;
            }
        }
        ASSERT_EQ(edits, 1) << c.name;
        const fs::path file = scratch.path() / "changed.kestrova-replay";
        WriteLines(file, changed);
        const Replayed replay = Replay(file, scratch.path() / "replay.err");
        EXPECT_EQ(replay.exitCode, 4) << c.name << ": " << replay.errorOutput;
        EXPECT_EQ(replay.report["difference"]["part"], c.part) << c.name;
        if (c.part == "coins") {
            EXPECT_EQ(replay.report["difference"]["frame"], 600) << c.name;
        }
    }
}

TEST_F(Replays, ARecordedControlSessionWithClicksKeysAndWaitsReplaysExactly) {
    const fs::path played = Folder("played");
    const fs::path recording = scratch.path() / "session.kestrova-replay";
    {
        std::vector<std::string> args = KestrovaProcess::ControlArgs(played);
        args.insert(args.end(), {"--record", recording.string()});
        KestrovaProcess game(args, scratch.path() / "session.err");
        for (const char* line : {
                 R"({"op":"step","frames":10})",
                 R"({"op":"click","path":"btnAccept"})",
                 R"({"op":"wait","seconds":0.5})",
                 R"({"op":"click","path":"MainMenu/btnPlay"})",
                 R"({"op":"step","frames":5})",
                 R"({"op":"click","path":"CharacterSelection/btnSettings"})",
                 R"({"op":"step","frames":5})",
                 R"({"op":"set_slider","path":"MusicSlider","value":0.25})",
                 R"({"op":"step","frames":20})",
                 R"({"op":"key","key":"escape","down":true})",
                 R"({"op":"step","frames":1})",
                 R"({"op":"key","key":"escape","down":false})",
                 R"({"op":"pointer","x":640,"y":360,"down":true})",
                 R"({"op":"pointer","x":650,"y":360,"down":false})",
                 R"({"op":"state"})",
                 R"({"op":"click","path":"nothing/there"})",
                 R"({"op":"wait","seconds":1.25})",
             }) {
            const Json reply = game.Request(line);
            const bool refusedOnPurpose =
                std::string_view(line).find("nothing") != std::string_view::npos;
            ASSERT_EQ(reply["ok"], !refusedOnPurpose) << line << " " << reply.dump();
        }
        EXPECT_EQ(game.Request(R"({"op":"quit"})")["saved"], true);
        EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
    }
    // Only what changed the game is in it, before the frame it came before.
    int ops = 0;
    for (const std::string& line : Lines(recording)) {
        const Json record = Json::parse(line);
        if (record.contains("op")) {
            ++ops;
            EXPECT_NE(record["op"]["op"], "state");
            EXPECT_NE(record["op"].value("path", ""), "nothing/there");  // refused: changed nothing
            EXPECT_NE(record["op"]["op"], "wait");
        }
    }
    EXPECT_EQ(ops, 9);  // three clicks, the slider, two keys, two pointer moves, the quit

    const fs::path replayed = scratch.path() / "replayed";
    const Replayed replay =
        Replay(recording, scratch.path() / "replay.err", {"--data-dir", replayed.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.errorOutput;
    EXPECT_EQ(replay.report["end"], "matched") << replay.report.dump();
    EXPECT_EQ(replay.report["frames"], 10 + 30 + 5 + 5 + 20 + 1 + 75 + 1);
    EXPECT_EQ(Saves(replayed), Saves(played));
}

TEST_F(Replays, ARecordingOfOtherContentOrAnotherBuildIsRefused) {
    const fs::path content = Folder("content");
    fs::copy_file(fs::path(KESTROVA_CONTENT_SOURCE) / "creatures.json", content / "creatures.json");
    const std::string contentDir = "KESTROVA_CONTENT_DIR=" + content.string();
    const fs::path recording = scratch.path() / "run.kestrova-replay";
    const Finished run = RunToEnd({"--headless", "--data-dir", Folder("played").string(),
                                   "--frames", "30", "--record", recording.string()},
                                  scratch.path() / "run.err", {contentDir});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ASSERT_EQ(Replay(recording, scratch.path() / "same.err", {}, {contentDir}).exitCode, 0);

    // One number of one file: a different game.
    {
        std::ifstream in(content / "creatures.json");
        std::string text(std::istreambuf_iterator<char>(in), {});
        text.replace(text.find("\"runSpeed\": "), 12, "\"runSpeed\": 1");
        std::ofstream(content / "creatures.json", std::ios::trunc) << text;
    }
    const Replayed other = Replay(recording, scratch.path() / "other.err", {}, {contentDir});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.errorOutput.find("kestrova: " + recording.string() +
                                     " was recorded with other content"),
              std::string::npos)
        << other.errorOutput;

    std::vector<std::string> lines = Lines(recording);
    Json head = Json::parse(lines.front());
    head["version"] = "0.0.1+0123456789ab";
    lines.front() = head.dump();
    const fs::path older = scratch.path() / "older.kestrova-replay";
    WriteLines(older, lines);
    const Replayed build = Replay(older, scratch.path() / "build.err");
    EXPECT_EQ(build.exitCode, 1);
    EXPECT_NE(build.errorOutput.find("was recorded by kestrova 0.0.1+0123456789ab; this is "),
              std::string::npos)
        << build.errorOutput;
}

TEST_F(Replays, ARecordingCutShortReplaysToWhereItEndsAndSaysSo) {
    const fs::path played = Folder("played");
    const fs::path recording = scratch.path() / "killed.kestrova-replay";
    {
        std::vector<std::string> args = KestrovaProcess::ControlArgs(played);
        args.insert(args.end(), {"--record", recording.string()});
        KestrovaProcess game(args, scratch.path() / "killed.err");
        game.Request(R"({"op":"step","frames":130})");
        game.Request(R"({"op":"key","key":"w","down":true})");
        game.Request(R"({"op":"step","frames":7})");
        // The next stored setting kills the game the moment it is durable, as a power cut would.
        game.Request(R"({"op":"crash_after_writes","writes":1})");
        game.Send(R"({"op":"click","path":"btnAccept"})");
        EXPECT_EQ(game.WaitExit(), 128 + SIGKILL);
    }
    std::vector<std::string> lines = Lines(recording);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_FALSE(Json::parse(lines.back()).contains("end"));

    // As the game wrote it before it was killed, and with its last line torn in two.
    lines.back().resize(lines.back().size() / 2);
    const fs::path torn = scratch.path() / "torn.kestrova-replay";
    {
        std::ofstream out(torn, std::ios::binary);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            out << lines[i] << "\n";
        }
        out << lines.back();
    }
    const struct {
        fs::path file;
        std::int64_t lastFrame;
        const char* why;
    } cases[] = {{recording, 131, "the file ends after line"}, {torn, 131, "is cut short"}};
    for (const auto& c : cases) {
        const Replayed replay = Replay(c.file, scratch.path() / "replay.err");
        EXPECT_EQ(replay.exitCode, 0) << replay.errorOutput;
        EXPECT_EQ(replay.report["end"], "cut short") << replay.report.dump();
        // Frames after the last line that names one left nothing to replay.
        EXPECT_EQ(replay.report["frames"], c.lastFrame);
        EXPECT_EQ(replay.report["checks"], 2);
        EXPECT_NE(replay.errorOutput.find(" without the run's end ("), std::string::npos)
            << replay.errorOutput;
        EXPECT_NE(replay.errorOutput.find(c.why), std::string::npos) << replay.errorOutput;
    }
}

TEST_F(Replays, AFailedAutoplayRunKeepsItsRecordingNextToTheLogAndItReplays) {
    const fs::path played = Folder("played");
    const fs::path errors = scratch.path() / "autoplay.err";
    KestrovaProcess run({"--headless", "--data-dir", played.string(), "--seed", "8", "--autoplay",
                         "3", "--verbose"},
                        errors);
    testing_support::AutoplayLogFollower log(errors);
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    while (log.Poll().missionsBegun < 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    run.Signal(SIGTERM);  // the game quits as a player would, before the bot's missions ended
    EXPECT_EQ(run.WaitExit(kRunTimeout), 1);
    const std::string said = run.ErrorOutput();
    EXPECT_NE(said.find("kestrova: autoplay: the game quit before 3 missions ended"),
              std::string::npos)
        << said;
    EXPECT_TRUE(Recordings(played / "replays").empty());
    const auto kept = Recordings(played);
    ASSERT_EQ(kept.size(), 1u) << said;
    EXPECT_NE(said.find("kestrova: the run's recording is kept as " + kept.front().string() +
                        "; replay it with kestrova --replay " + kept.front().string()),
              std::string::npos)
        << said;
    const Replayed replay = Replay(kept.front(), scratch.path() / "replay.err");
    EXPECT_EQ(replay.exitCode, 0) << replay.errorOutput;
    EXPECT_EQ(replay.report["end"], "matched") << replay.report.dump();
}

// A purchase killed after its first durable write leaves its step pending in the settings store
// (PendingStep, with the journal as the kill left it); the next start finishes it. A recording
// of that start holds the store as it was found, and its replay finishes the same step.
TEST_F(Replays, AStartThatFinishesAPendingStepReplaysFromTheStoreAsItWasFound) {
    const fs::path played = Folder("played");
    {
        KestrovaProcess game(KestrovaProcess::ControlArgs(played), scratch.path() / "killed.err");
        for (const char* line :
             {R"({"op":"step","frames":10})", R"({"op":"click","path":"btnAccept"})",
              R"({"op":"step","frames":2})", R"({"op":"click","path":"MainMenu/btnPlay"})",
              R"({"op":"step","frames":2})", R"({"op":"click","path":"btnTab1"})",
              R"({"op":"step","frames":2})", R"({"op":"crash_after_writes","writes":1})"}) {
            ASSERT_EQ(game.Request(line)["ok"], true) << line;
        }
        game.Send(R"({"op":"click","path":"PlayerHealthManager/btnPlus"})");
        ASSERT_EQ(game.WaitExit(), 128 + SIGKILL);
    }
    const fs::path recording = scratch.path() / "finished.kestrova-replay";
    const Finished run = RunToEnd({"--headless", "--data-dir", played.string(), "--frames", "30",
                                   "--record", recording.string()},
                                  scratch.path() / "run.err");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("was stored by the last run but not finished; finished it now"),
              std::string::npos)
        << run.errorOutput;
    std::vector<std::string> savedFiles;
    const Json head = Json::parse(Lines(recording).front());
    for (const Json& save : head["saves"]) {
        savedFiles.push_back(save["file"]);
    }
    EXPECT_NE(std::find(savedFiles.begin(), savedFiles.end(), "prefs.sqlite3-wal"),
              savedFiles.end());

    const fs::path replayed = scratch.path() / "replayed";
    const Replayed replay =
        Replay(recording, scratch.path() / "replay.err", {"--data-dir", replayed.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.errorOutput;
    EXPECT_EQ(replay.report["end"], "matched") << replay.report.dump();
    EXPECT_EQ(Saves(replayed), Saves(played));
}

// A window's run has frames as long as they really took and the window's own size: its replay
// takes both, headless or in a window of its own.
TEST_F(Replays, AWindowedRunReplaysHeadlessAndInAWindowWithItsFrameTimesAndSize) {
    // The GL driver's own allocations are freed with the library it unloads, which the leak
    // checker cannot tell from ours.
    const std::vector<std::string> offscreen{"SDL_VIDEODRIVER=offscreen",
                                             "ASAN_OPTIONS=detect_leaks=0"};
    const fs::path played = Folder("played");
    std::ofstream(played / "window.json")
        << R"({"width": 800, "height": 600, "fullscreen": false})";
    const fs::path recording = scratch.path() / "window.kestrova-replay";
    const Finished run = RunToEnd({"--data-dir", played.string(), "--seed", "12", "--frames", "90",
                                   "--record", recording.string()},
                                  scratch.path() / "run.err", offscreen);
    if (run.exitCode == 1 && run.errorOutput.find("cannot open a window") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL without a display on this machine: " << run.errorOutput;
    }
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::vector<std::string> lines = Lines(recording);
    const Json head = Json::parse(lines.front());
    EXPECT_EQ(head["windowed"], true);
    EXPECT_EQ(head["screen"], Json::array({800, 600}));
    int frameTimes = 0;
    for (const std::string& line : lines) {
        frameTimes += Json::parse(line).contains("dt") ? 1 : 0;
    }
    EXPECT_EQ(frameTimes, 90);

    const Replayed headless = Replay(recording, scratch.path() / "headless.err");
    EXPECT_EQ(headless.exitCode, 0) << headless.errorOutput;
    EXPECT_EQ(headless.report["end"], "matched") << headless.report.dump();

    // Drawn by either render device: how the run is drawn is no part of what happens in it.
    for (const std::string device : {"gl33", "gles3"}) {
        SCOPED_TRACE(device);
        const fs::path shot = scratch.path() / (device + "-frame60.png");
        const Replayed windowed = Replay(recording, scratch.path() / "windowed.err",
                                         {"--replay-window", "--renderer", device, "--screenshot",
                                          shot.string(), "--frames", "60"},
                                         offscreen);
        EXPECT_EQ(windowed.exitCode, 0) << windowed.errorOutput;
        EXPECT_EQ(windowed.report["end"], "matched") << windowed.report.dump();
        std::ifstream png(shot, std::ios::binary);
        std::string header(24, '\0');
        png.read(header.data(), 24);
        ASSERT_TRUE(png) << "no screenshot at " << shot;
        const auto big = [&](int at) {
            return static_cast<unsigned char>(header[at]) << 24 |
                   static_cast<unsigned char>(header[at + 1]) << 16 |
                   static_cast<unsigned char>(header[at + 2]) << 8 |
                   static_cast<unsigned char>(header[at + 3]);
        };
        EXPECT_EQ(big(16), 800);  // the recorded screen's
        EXPECT_EQ(big(20), 600);
    }
}

TEST_F(Replays, ARecordingWritesOverAnOlderRecordingButNothingElse) {
    const fs::path played = Folder("played");
    const auto run = [&](const fs::path& record, const std::string& frames) {
        return RunToEnd({"--headless", "--data-dir", played.string(), "--frames", frames,
                         "--record", record.string()},
                        scratch.path() / "run.err");
    };
    const fs::path older = scratch.path() / "older.kestrova-replay";
    ASSERT_EQ(run(older, "30").exitCode, 0);
    ASSERT_EQ(run(older, "7").exitCode, 0);
    EXPECT_EQ(Json::parse(Lines(older).back())["end"]["frame"], 7);

    std::ofstream(scratch.path() / "notes.txt") << "the player's own";
    const auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const fs::path& file : {played / "saveload.json", scratch.path() / "notes.txt"}) {
        const std::string before = bytes(file);
        ASSERT_FALSE(before.empty()) << file;
        const Finished refused = run(file, "5");
        EXPECT_EQ(refused.exitCode, 1) << file;
        EXPECT_NE(refused.errorOutput.find("kestrova: cannot record into " + file.string() +
                                           ": it is there and is not a recording"),
                  std::string::npos)
            << refused.errorOutput;
        EXPECT_EQ(bytes(file), before) << file;
    }
}

TEST_F(Replays, WhatAReplayCannotDoIsRefusedBeforeItStarts) {
    const fs::path recording = scratch.path() / "run.kestrova-replay";
    ASSERT_EQ(RunToEnd({"--headless", "--data-dir", Folder("played").string(), "--frames", "5",
                        "--record", recording.string()},
                       scratch.path() / "run.err")
                  .exitCode,
              0);
    std::ofstream(scratch.path() / "empty.kestrova-replay");
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--replay", recording.string(), "--frames", "3"},
         "with --replay, --frames only names the --screenshot frame"},
        {{"--replay", recording.string(), "--screenshot", "s.png", "--frames", "3"},
         "--screenshot with --replay needs --replay-window"},
        {{"--replay", (scratch.path() / "none").string()},
         (scratch.path() / "none").string() + " is not a recording to replay: cannot read it"},
        {{"--replay", (scratch.path() / "empty.kestrova-replay").string()},
         "is not a recording to replay: cannot read it"},
        {{"--replay", (scratch.path() / "run.err").string()}, "is not a recording to replay"},
    };
    for (const auto& c : cases) {
        const Finished run = RunToEnd(c.args, scratch.path() / "refused.err");
        EXPECT_EQ(run.exitCode, 1) << c.says;
        EXPECT_TRUE(run.errorOutput.starts_with("kestrova: ")) << run.errorOutput;
        EXPECT_NE(run.errorOutput.find(c.says), std::string::npos) << run.errorOutput;
    }
}

TEST_F(Replays, AReplayNeverWritesIntoAFolderThatHoldsFiles) {
    const fs::path played = Folder("played");
    const fs::path recording = scratch.path() / "run.kestrova-replay";
    ASSERT_EQ(RunToEnd({"--headless", "--data-dir", played.string(), "--frames", "5", "--record",
                        recording.string()},
                       scratch.path() / "run.err")
                  .exitCode,
              0);
    const auto before = Saves(played);
    const Replayed replay =
        Replay(recording, scratch.path() / "replay.err", {"--data-dir", played.string()});
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_NE(replay.errorOutput.find("needs an empty data folder"), std::string::npos)
        << replay.errorOutput;
    EXPECT_EQ(Saves(played), before);
}

}  // namespace
}  // namespace e2e
