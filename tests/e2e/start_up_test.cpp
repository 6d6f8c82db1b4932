// How kestrova refuses to start: bad arguments, features not built yet, no display, a data folder
// in use or holding what the game may not use; and quit signals from the first moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/odd_entries.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

TEST(StartUp, RefusalsExitWithACodeAndSayWhy) {
    testing_support::TempDir dir;
    const std::string data = dir.path().string();
    // A file where the data folder should be.
    std::ofstream(dir.path() / "file") << "";
    const std::string underAFile = (dir.path() / "file" / "kestrova").string();
    // Content of the player's that cannot be played: a campaign file that is not JSON.
    testing_support::TempDir badContent;
    std::ofstream(badContent.path() / "campaign.json") << "{";
    // A screen file of the player's with a member the game does not know.
    testing_support::TempDir badScreen;
    std::filesystem::create_directory(badScreen.path() / "ui");
    std::ofstream(badScreen.path() / "ui" / "hud.json")
        << R"({"name": "winTopGamePlay", "canvas": {"sortingOrder": 10},
               "children": [{"name": "txtCoins", "text": {"key": "hud.coins", "fontSize": 32}}]})";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
        std::vector<std::string> environment = {};
    };
    const std::vector<Case> cases{
        {{"--bogus"}, 2, "Usage:"},
        {{"--seed", "-1"}, 2, "--seed"},
        {{"--seed", "18446744073709551616"}, 2, "--seed"},
        {{"--control", "stdin"}, 2, "--control"},
        {{"--frames", "0"}, 2, "--frames: 0 is out of range"},
        {{"--frames", "abc"}, 2, "--frames: \"abc\" is not a number"},
        {{"--autoplay", "2.5"}, 2, "--autoplay: \"2.5\" is not a whole number"},
        {{"--screenshot", "shot.png"}, 2, "--frames"},
        {{"--control", "-", "--frames", "3"}, 2, "excludes"},
        {{"--data-dir", ""}, 2, "--data-dir"},
        {{"--language", "../en"}, 2, "--language: \"../en\" is not a language code"},
        {{"--headless", "--data-dir", data, "--language", "xx", "--frames", "1"},
         1,
         "kestrova: no texts in the language \"xx\""},
        {{"--headless", "--data-dir", data, "--screenshot", "shot.png", "--frames", "3"},
         1,
         "needs a window"},
        // No display: said in one line with the way to play headless, never run headless.
        {{"--data-dir", data, "--frames", "1"},
         1,
         "--headless",
         {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}},
        {{"--headless", "--data-dir", underAFile, "--frames", "1"}, 1, "--data-dir"},
        {{"--headless", "--data-dir", data, "--frames", "1"},
         1,
         "kestrova: the game content is invalid",
         {"KESTROVA_CONTENT_DIR=" + badContent.path().string()}},
        {{"--headless", "--data-dir", data, "--frames", "1"},
         1,
         "kestrova: the game content is invalid: " +
             (badScreen.path() / "ui" / "hud.json").string() +
             ": children[0].text.key: unknown text key \"hud.coins\"",
         {"KESTROVA_CONTENT_DIR=" + badScreen.path().string()}},
    };

    for (const auto& c : cases) {
        std::string shown;
        for (const auto& arg : c.args) {
            shown += arg + " ";
        }
        SCOPED_TRACE(shown);
        Finished run = RunToEnd(c.args, dir.path() / "stderr", c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.errorOutput.find(c.says), std::string::npos) << run.errorOutput;
    }
}

// The game's debug lines go to its log file; the terminal shows them only when asked to.
TEST(StartUp, TheTerminalShowsWarningsAndErrorsUnlessVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        testing_support::TempDir dir;
        std::vector<std::string> args = {"--headless", "--data-dir", dir.path().string(),
                                         "--frames", std::to_string(kFramesToMenu)};
        if (verbose) {
            args.push_back("--verbose");
        }
        const Finished run = RunToEnd(args, dir.path() / "stderr");
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
        EXPECT_EQ(run.errorOutput.find("[info] request Rewarded") != std::string::npos, verbose)
            << run.errorOutput;
        std::ifstream log(dir.path() / "kestrova.log");
        const std::string logged((std::istreambuf_iterator<char>(log)), {});
        EXPECT_NE(logged.find("[info] request Rewarded"), std::string::npos);
    }
}

TEST(StartUp, ASecondGameOnTheSameDataFolderIsRefused) {
    testing_support::TempDir dir;
    KestrovaProcess first(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "first.err");
    ASSERT_EQ(first.Request(R"({"op":"step","frames":1})")["ok"], true);

    Finished second = RunToEnd(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "second.err");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.errorOutput.find("another Kestrova is running"), std::string::npos)
        << second.errorOutput;
    EXPECT_NE(second.errorOutput.find("--data-dir"), std::string::npos) << second.errorOutput;

    EXPECT_EQ(first.Request(R"({"op":"step","frames":1})")["frame"], 2);
    first.Request(R"({"op":"quit"})");
    EXPECT_EQ(first.WaitExit(), 0);
}

// Every entry of the folder tree with its content (folders as "/"), but the log.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (name == "kestrova.log" || name == "stderr") {
            continue;
        }
        std::error_code error;
        if (entry.is_directory(error) || !entry.is_regular_file(error)) {
            contents[name] = "/";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        contents[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

// What is in the way is the player's set-up, not damage: it is named, and nothing is moved.
TEST(StartUp, AFolderTheGameMayNotUseIsRefusedAndLeftAsItIs) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> prepare;
        std::string says;  // the text after the folder's path
        bool unprivileged = false;
    };
    const Case cases[] = {
        {"the lock file is a directory",
         [](const fs::path& dir) {
             fs::remove(dir / "kestrova.lock");
             fs::create_directory(dir / "kestrova.lock");
         },
         "/kestrova.lock is a directory, not a lock file; move it out of the data folder"},
        {"the settings database is a directory",
         [](const fs::path& dir) {
             fs::remove(dir / "prefs.sqlite3");
             fs::create_directory(dir / "prefs.sqlite3");
         },
         "/prefs.sqlite3 is a directory, not a settings database"},
        {"the settings database is a device",
         [](const fs::path& dir) {
             fs::remove(dir / "prefs.sqlite3");
             fs::create_symlink("/dev/null", dir / "prefs.sqlite3");
         },
         "/prefs.sqlite3 is a symbolic link to /dev/null, not a settings database; move it out"},
        {"the profile may not be read",
         [](const fs::path& dir) { fs::permissions(dir / "saveload.json", fs::perms::none); },
         "/saveload.json (its mode is ---------, owner " + std::to_string(UnprivilegedUid()) +
             "); give your user read and write permission",
         true},
        {"the lock file may not be written",
         [](const fs::path& dir) { fs::permissions(dir / "kestrova.lock", fs::perms::owner_read); },
         "/kestrova.lock: Permission denied; remove it or fix its permissions", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const fs::path data = dir.path() / "data";
        Finished played = RunToEnd(
            {"--headless", "--data-dir", data.string(), "--frames", std::to_string(kFramesToMenu)},
            dir.path() / "setup");
        ASSERT_EQ(played.exitCode, 0) << played.errorOutput;
        if (c.unprivileged) {
            const auto uid = UnprivilegedUid();
            for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
                ASSERT_EQ(lchown(entry.path().c_str(), uid, uid), 0);
            }
            ASSERT_EQ(chown(dir.path().c_str(), uid, uid), 0);
        }
        c.prepare(data);
        const auto before = Contents(data);

        SpawnOptions spawn;
        spawn.unprivileged = c.unprivileged;
        Finished run = RunToEnd({"--headless", "--data-dir", data.string(), "--frames", "3"},
                                dir.path() / "stderr", {}, spawn);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errorOutput.find(data.string() + c.says), std::string::npos)
            << run.errorOutput;
        EXPECT_EQ(run.errorOutput.find("quit that game first"), std::string::npos);
        EXPECT_EQ(Contents(data), before);
    }
}

// The data folder as a run leaves it, less its lock and log: a start that opened either before it
// looked at the folder would leave a new one behind.
const std::filesystem::path& PlayedFolder() {
    static const testing_support::TempDir dir;
    static const std::filesystem::path played = [] {
        const auto data = dir.path() / "data";
        Finished run = RunToEnd(
            {"--headless", "--data-dir", data.string(), "--frames", std::to_string(kFramesToMenu)},
            dir.path() / "stderr");
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
        std::filesystem::remove(data / "kestrova.lock");
        std::filesystem::remove(data / "kestrova.log");
        return data;
    }();
    return played;
}

// What can stand where the game keeps a file or a folder, other than one of its own.
enum class Odd {
    NamedPipe,
    Socket,
    LinkToDevice,
    LinkInside,
    LinkOutside,
    LinkToNothing,
    WrongKind
};

const char* const kOddNames[] = {"NamedPipe",   "Socket",        "LinkToDevice", "LinkInside",
                                 "LinkOutside", "LinkToNothing", "WrongKind"};

void PrintTo(Odd odd, std::ostream* out) {
    *out << kOddNames[static_cast<int>(odd)];
}

class OddPlaceTest : public testing::TestWithParam<Odd> {};

// Whatever stands in a place of the game's is named on one line, with what to do, before
// anything in the folder is opened: nothing is moved or made, in the folder or where a link
// points.
TEST_P(OddPlaceTest, IsRefusedAtTheStartAndLeftAsItIs) {
    namespace fs = std::filesystem;
    const struct {
        const char* path;
        const char* what;
        bool folder = false;
    } places[] = {
        {"prefs.sqlite3", "a settings database"},
        {"prefs.sqlite3-wal", "a settings journal"},
        {"prefs.sqlite3-shm", "a settings journal"},
        {"saveload.json", "a save file"},
        {"window.json", "a save file"},
        {"SaveSystemData", "a folder", true},
        {"SaveSystemData/CharactersData", "a folder", true},
        {"SaveSystemData/CharactersData/CharactersData+Characters[].data", "a save file"},
        {"kestrova.lock", "a lock file"},
        {"kestrova.log", "a log file"},
        {"kestrova.3.log", "a log file"},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.path);
        testing_support::TempDir dir;
        const fs::path data = dir.path() / "data";
        const fs::path outside = dir.path() / "outside";
        fs::copy(PlayedFolder(), data, fs::copy_options::recursive);
        fs::create_directory(outside);
        // What a link may point to, in the folder and out of it.
        for (const fs::path& folder : {data, outside}) {
            std::ofstream(folder / "kept") << "the player's";
            fs::create_directory(folder / "kept folder");
        }
        const fs::path at = data / place.path;
        fs::remove_all(at);
        const std::string kept = place.folder ? "kept folder" : "kept";
        std::string is;
        switch (GetParam()) {
            case Odd::NamedPipe:
                ASSERT_TRUE(testing_support::MakeNamedPipe(at));
                is = "a named pipe";
                break;
            case Odd::Socket:
                if (!testing_support::MakeSocket(at)) {
                    continue;  // a path too long for a socket's address
                }
                is = "a socket";
                break;
            case Odd::LinkToDevice:
                fs::create_symlink("/dev/zero", at);
                is = "a symbolic link to /dev/zero";
                break;
            case Odd::LinkInside:
                fs::create_symlink(data / kept, at);
                is = "a symbolic link to " + (data / kept).string();
                break;
            case Odd::LinkOutside:
                fs::create_symlink(outside / kept, at);
                is = "a symbolic link to " + (outside / kept).string();
                break;
            case Odd::LinkToNothing:
                fs::create_symlink(outside / "missing", at);
                is = "a symbolic link to " + (outside / "missing").string();
                break;
            case Odd::WrongKind:
                if (place.folder) {
                    std::ofstream(at) << "";
                    is = "a file";
                } else {
                    fs::create_directory(at);
                    is = "a directory";
                }
                break;
        }
        const auto before = testing_support::EntriesUnder(data);
        const auto outsideBefore = testing_support::EntriesUnder(outside);

        Finished run = RunToEnd({"--headless", "--data-dir", data.string(), "--frames", "3"},
                                dir.path() / "stderr");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errorOutput, "kestrova: " + at.string() + " is " + is + ", not " +
                                       place.what +
                                       "; move it out of the data folder and start again\n");
        EXPECT_EQ(testing_support::EntriesUnder(data), before);
        EXPECT_EQ(testing_support::EntriesUnder(outside), outsideBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(StartUp, OddPlaceTest,
                         testing::Values(Odd::NamedPipe, Odd::Socket, Odd::LinkToDevice,
                                         Odd::LinkInside, Odd::LinkOutside, Odd::LinkToNothing,
                                         Odd::WrongKind),
                         [](const testing::TestParamInfo<Odd>& odd) {
                             return std::string(kOddNames[static_cast<int>(odd.param)]);
                         });

// A player may move the folder to another disk and leave a link behind: the game uses it where
// it is, and names it there.
TEST(StartUp, ADataFolderBehindALinkIsUsedWhereItIs) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    const fs::path real = dir.path() / "other disk" / "kestrova";
    const fs::path link = dir.path() / "kestrova";
    fs::create_directories(real);
    fs::create_directory_symlink(real, link);
    Finished played = RunToEnd(
        {"--headless", "--data-dir", link.string(), "--frames", std::to_string(kFramesToMenu)},
        dir.path() / "stderr");
    EXPECT_EQ(played.exitCode, 0) << played.errorOutput;
    EXPECT_TRUE(fs::is_symlink(link));
    for (const char* file : {"prefs.sqlite3", "saveload.json", "kestrova.lock", "kestrova.log",
                             "SaveSystemData/CharactersData/CharactersData+Characters[].data"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real / file))) << file;
    }

    fs::remove(real / "saveload.json");
    ASSERT_TRUE(testing_support::MakeNamedPipe(real / "saveload.json"));
    Finished refused = RunToEnd({"--headless", "--data-dir", link.string(), "--frames", "1"},
                                dir.path() / "stderr");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errorOutput, "kestrova: " + (real / "saveload.json").string() +
                                       " is a named pipe, not a save file; move it out of the "
                                       "data folder and start again\n");
}

// The log is the game's help in a bug report, not a save: a log file the player's account may
// not write costs the run its file and one warning, nothing more.
TEST(StartUp, ALogFileThatCannotBeWrittenIsOneWarningAndTheGamePlays) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::copy(PlayedFolder(), data, fs::copy_options::recursive);
    std::ofstream(data / "kestrova.log") << "an earlier run\n";
    fs::permissions(data / "kestrova.log", fs::perms::none);
    const auto uid = UnprivilegedUid();
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        ASSERT_EQ(lchown(entry.path().c_str(), uid, uid), 0);
    }
    ASSERT_EQ(chown(dir.path().c_str(), uid, uid), 0);
    SpawnOptions spawn;
    spawn.unprivileged = true;
    Finished run = RunToEnd(
        {"--headless", "--data-dir", data.string(), "--frames", std::to_string(kFramesToMenu)},
        dir.path() / "stderr", {}, spawn);
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string warning = "[warning] cannot open the log file " +
                                (data / "kestrova.log").string() +
                                ": Permission denied; the log goes to standard error only\n";
    const auto first = run.errorOutput.find(warning);
    EXPECT_NE(first, std::string::npos) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find(warning, first + 1), std::string::npos) << "said once";
    EXPECT_EQ(run.errorOutput.find("[error]"), std::string::npos) << run.errorOutput;
    EXPECT_EQ(fs::file_size(data / "kestrova.log"), 15u);
}

// A small disk of its own for the game's folder, filled once the game has used it: the start
// names the full disk and changes nothing. Mounting needs root; elsewhere the test is skipped.
TEST(StartUp, AFullDiskIsNamedAndTheSavesAreLeftAsTheyAre) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    const fs::path disk = dir.path() / "disk";
    fs::create_directory(disk);
    if (mount("kestrova-test", disk.c_str(), "tmpfs", 0, "size=4m") != 0) {
        GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
    }
    const std::unique_ptr<const char, void (*)(const char*)> unmount(
        disk.c_str(), [](const char* path) { umount2(path, MNT_DETACH); });
    const fs::path data = disk / "data";
    Finished played = RunToEnd(
        {"--headless", "--data-dir", data.string(), "--frames", std::to_string(kFramesToMenu)},
        dir.path() / "setup");
    ASSERT_EQ(played.exitCode, 0) << played.errorOutput;
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(64 * 1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    // The database's shared-memory and journal files are SQLite's scratch space, not saves.
    const auto saves = [&data] {
        auto contents = Contents(data);
        std::erase_if(contents, [](const auto& entry) {
            return entry.first.ends_with("-shm") || entry.first.ends_with("-wal");
        });
        return contents;
    };
    const auto before = saves();

    Finished run = RunToEnd({"--headless", "--data-dir", data.string(), "--frames", "3"},
                            dir.path() / "stderr");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errorOutput.find("(No space left on device); free some disk space"),
              std::string::npos)
        << run.errorOutput;
    const auto after = saves();
    EXPECT_TRUE(after == before) << "the saves changed on a full disk";
}

// A signal that arrived before the game could handle it (here: held back by the parent until
// the game lets it in) quits the game as a player would, and does not kill it.
TEST(StartUp, AQuitSignalSentBeforeTheGameIsUpQuitsIt) {
    testing_support::TempDir dir;
    SpawnOptions spawn;
    spawn.blockedSignals = {SIGTERM};
    KestrovaProcess game({"--headless", "--data-dir", dir.path().string()}, dir.path() / "stderr",
                         {}, {}, spawn);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.WaitExit(std::chrono::seconds(20)), 0) << game.ErrorOutput();
}

}  // namespace
}  // namespace e2e
