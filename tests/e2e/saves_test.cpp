// A fresh install, its saves, every way of ending a run, and what a run does with damaged files
// and failed writes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/storage/nrbf.h"
#include "engine/storage/preference_store.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/damaged_settings.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Each test starts the real game process on a temporary data folder, talks to it or signals it,
// waits for it to end, and then reads what it left on disk. The expected contents come from the
// files' own text and from a newly opened PreferenceStore, not only from the game's replies. Order
// matters throughout: damage or locks are set up before the start, a game is brought to a known
// point before it is ended, and files are mostly read after the exit. PlayedDevice supplies a
// folder with recognisable player data, so a start or quit that falls back to defaults shows up as
// a difference.
const fs::path kProfile = "saveload.json";
const fs::path kCatalogue = "SaveSystemData/CharactersData/CharactersData+Characters[].data";

// Reads the bytes unchanged. A missing file gives an empty string, just as an empty file does, so
// comparing two results does not prove that the files exist.
std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the order in which the object yields its members. Compared with a vector, the result
// therefore checks the order of the names as well as the set.
std::vector<std::string> MemberNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items()) {
        names.push_back(name);
    }
    return names;
}

// Polls every 20 ms and gives up after kReplyTimeout, on a clock that system time changes do not
// move. It waits for the name to appear and says nothing about the file's contents.
bool WaitForFile(const fs::path& file) {
    auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(Saves, FreshInstallThenASecondStartThatChangesNothing) {
    testing_support::TempDir dir;
    std::string profileAfterQuit;
    {
        KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "first.err");
        EXPECT_EQ(game.Request(kStepToMenu)["frame"], kFramesToMenu);
        Json state = game.Request(R"({"op":"state"})");
        EXPECT_EQ(MemberNames(state),
                  (std::vector<std::string>{
                      "ok",        "scene",    "frame",  "time",      "timeScale", "screens",
                      "coins",     "diamonds", "prefs",  "profile",   "catalogue", "campaign",
                      "navigator", "mission",  "player", "creatures", "windows",   "storage",
                      "quality",   "settings", "camera", "world"}));
        EXPECT_EQ(state["scene"], "MainMenu");
        EXPECT_EQ(state["coins"], 200);
        EXPECT_EQ(state["diamonds"], 50);
        EXPECT_NE(state["prefs"]["SaveMapData"], "") << "stored with the set-up";
        state["prefs"]["SaveMapData"] = "";
        EXPECT_EQ(state["prefs"],
                  Json::parse(R"({"FirstRun": 1, "CurrentPlayer": 0, "TotalCoins": 200,
                    "TotalDiamonds": 50, "SaveMapData": "", "BgVolume": 1.0, "BtnVolume": 1.0,
                    "qualityseting": 0, "Privacy_": 0, "totalkils_": 0})"));
        EXPECT_EQ(state["storage"], Json::parse(R"({"ok": true, "lastError": null})"));
        EXPECT_TRUE(fs::exists(dir.path() / kProfile));
        EXPECT_TRUE(fs::exists(dir.path() / kCatalogue));
        EXPECT_EQ(game.Request(R"({"op":"quit"})"), Json::parse(R"({"ok": true, "saved": true})"));
        EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
        profileAfterQuit = FileText(dir.path() / kProfile);
        EXPECT_FALSE(fs::exists(dir.path() / "settings.json")) << "no change, no settings file";
    }
    std::string catalogue = FileText(dir.path() / kCatalogue);

    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "second.err");
    game.Request(kStepToMenu);
    Json state = game.Request(R"({"op":"state"})");
    EXPECT_EQ(state["coins"], 200);
    EXPECT_EQ(state["diamonds"], 50);
    EXPECT_NE(state["prefs"]["SaveMapData"], "");
    EXPECT_EQ(state["prefs"]["BgVolume"], 1.0);
    EXPECT_EQ(FileText(dir.path() / kProfile), profileAfterQuit);
    EXPECT_EQ(FileText(dir.path() / kCatalogue), catalogue);
}

TEST(Saves, EveryWayOfEndingARunStoresTheProgressRecord) {
    enum class End { QuitOp, EndOfInput, ReaderGone, Terminate, Interrupt, HangUp, Frames };
    // With `control` the game takes commands from the test; without it the game runs by itself,
    // and only a signal or a frame count ends it.
    struct Case {
        std::string name;
        bool control;
        End end;
    };
    const std::vector<Case> cases{
        {"quit op", true, End::QuitOp},
        {"end of input", true, End::EndOfInput},
        {"the reader of the replies went away", true, End::ReaderGone},
        {"SIGTERM while waiting for a command", true, End::Terminate},
        {"SIGTERM in a run that does not end by itself", false, End::Terminate},
        {"SIGINT in a run that does not end by itself", false, End::Interrupt},
        {"SIGHUP: the terminal was closed", false, End::HangUp},
        {"--frames", false, End::Frames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        // Not a first start: the set-up would store a record of its own.
        engine::storage::PreferenceStore::Open(dir.path())->SetInt("FirstRun", 1);
        // These arguments alone give a run without an end. A control case replaces them, and the
        // --frames case adds its limit to them.
        std::vector<std::string> args{"--headless", "--data-dir", dir.path().string()};
        if (c.control) {
            args = KestrovaProcess::ControlArgs(dir.path());
        } else if (c.end == End::Frames) {
            args.insert(args.end(), {"--frames", std::to_string(kFramesToMenu)});
        }
        KestrovaProcess game(args, dir.path() / "stderr");
        // The ending must hit a game that is past its start. A control run is stepped there, a run
        // to be signalled is watched through its profile file, and a --frames run gets there by
        // its own count.
        if (c.control) {
            game.Request(kStepToMenu);
        } else if (c.end != End::Frames) {
            // The start has loaded the profile once it exists (a missing one is written).
            ASSERT_TRUE(WaitForFile(dir.path() / kProfile)) << game.ErrorOutput();
        }
        switch (c.end) {
            case End::QuitOp:
                EXPECT_EQ(game.Request(R"({"op":"quit"})"),
                          Json::parse(R"({"ok": true, "saved": true})"));
                break;
            case End::EndOfInput:
                game.CloseInput();
                break;
            case End::ReaderGone:
                game.CloseOutput();
                // Send and not Request: the reply can no longer be read, and the game has to try
                // writing one to find its reader gone.
                game.Send(R"({"op":"state"})");
                break;
            case End::Terminate:
                game.Signal(SIGTERM);
                break;
            case End::Interrupt:
                game.Signal(SIGINT);
                break;
            case End::HangUp:
                game.Signal(SIGHUP);
                break;
            case End::Frames:
                break;
        }
        // Signals are held to the same result as a quit: an orderly end with exit code 0.
        EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
        // Before the run the test had stored nothing but FirstRun, so a record found here was
        // written by the run.
        auto store = engine::storage::PreferenceStore::Open(dir.path());
        EXPECT_NE(store->GetString("SaveMapData"), "");
    }
}

// The files in `folder` whose names start with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    // Looks at this folder only, not below it, and throws if the folder does not exist. The order
    // of the entries is unspecified.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Replaces the whole file or creates it; the folder must exist. The unnamed stream closes at the
// end of the statement, so the text is flushed before a game starts.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A device that has played: set up by a first start, then its profile renamed.
void PlayedDevice(const fs::path& dir) {
    Finished first = RunToEnd(
        {"--headless", "--data-dir", dir.string(), "--frames", std::to_string(kFramesToMenu)},
        dir / "setup.err");
    ASSERT_EQ(first.exitCode, 0) << first.errorOutput;
    Json profile = Json::parse(FileText(dir / kProfile));
    // Values a fresh set-up would not produce, so a profile rewritten from defaults cannot pass
    // for the stored one. The other members stay as the game wrote them.
    profile["name"] = "Edited by the player";
    profile["maxHuntAnimal"] = 12;
    WriteText(dir / kProfile, profile.dump(4));
}

// A run ended this early has nothing of the player's in memory. Saving that state would replace
// the edited name and the 12 with defaults, so the file must stay the same byte for byte.
TEST(Saves, AQuitBeforeTheProfileIsLoadedLeavesTheStoredOne) {
    enum class End { QuitOp, EndOfInput, Frames, Terminate };
    const struct {
        const char* name;
        End end;
    } cases[] = {
        {"quit as the first command", End::QuitOp},
        {"end of input at once", End::EndOfInput},
        {"--frames 1", End::Frames},
        {"SIGTERM before any frame", End::Terminate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        PlayedDevice(dir.path());
        const std::string stored = FileText(dir.path() / kProfile);
        std::vector<std::string> args = KestrovaProcess::ControlArgs(dir.path());
        if (c.end == End::Frames) {
            args = {"--headless", "--data-dir", dir.path().string(), "--frames", "1"};
        }
        KestrovaProcess game(args, dir.path() / "stderr");
        switch (c.end) {
            case End::QuitOp:
                // "saved" is true even though the profile has to stay as it was: it tells that no
                // save failed, not that the profile was rewritten.
                EXPECT_EQ(game.Request(R"({"op":"quit"})")["saved"], true);
                break;
            case End::EndOfInput:
                game.CloseInput();
                break;
            case End::Frames:
                break;
            case End::Terminate:
                // A reply that runs no frame: the game is up, and no frame has run.
                EXPECT_EQ(game.Request(R"({"op":"state"})")["frame"], 0);
                game.Signal(SIGTERM);
                break;
        }
        EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
        EXPECT_EQ(FileText(dir.path() / kProfile), stored);
    }
}

// What a start finds damaged is moved or kept aside before anything is written over it.
TEST(Saves, NothingAStartFindsIsLost) {
    const fs::path prefs = "prefs.sqlite3";
    auto sql = [](const fs::path& file, const char* statement) {
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        EXPECT_EQ(sqlite3_exec(database, statement, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> damage;
        // Each file that must be found once beside itself as "<name>.<label>-<UTC time>",
        // holding what it held before the start, with its label.
        std::vector<std::pair<fs::path, std::string>> keptAside;
        std::string logged;
    };
    const Case cases[] = {
        {"settings that are not a database",
         [&](const fs::path& dir) { WriteText(dir / prefs, std::string(8192, 'Z')); },
         {{prefs, "corrupt"}, {kProfile, "before-reset"}, {kCatalogue, "before-reset"}},
         "prefs.sqlite3 is unreadable (file is not a database)"},
        {"empty settings",
         [&](const fs::path& dir) {
             fs::remove(dir / "prefs.sqlite3-wal");
             WriteText(dir / prefs, "");
         },
         {{prefs, "corrupt"}, {kProfile, "before-reset"}, {kCatalogue, "before-reset"}},
         "prefs.sqlite3 is unreadable (the file is empty)"},
        // SQLite itself would take it for an empty database.
        {"settings of one byte",
         [&](const fs::path& dir) { WriteText(dir / prefs, "x"); },
         {{prefs, "corrupt"}, {kProfile, "before-reset"}, {kCatalogue, "before-reset"}},
         "prefs.sqlite3 is unreadable (the file is too short to be a database (1 byte))"},
        {"settings whose index no longer matches their table",
         [&](const fs::path& dir) { testing_support::DamageSettingsIndex(dir / prefs); },
         {{prefs, "corrupt"}, {kProfile, "before-reset"}, {kCatalogue, "before-reset"}},
         "prefs.sqlite3 is unreadable (integrity check failed: row "},
        {"settings of another program",
         [&](const fs::path& dir) {
             sql(dir / prefs, "DROP TABLE preferences; CREATE TABLE settings(name, setting)");
         },
         {{prefs, "corrupt"}, {kProfile, "before-reset"}, {kCatalogue, "before-reset"}},
         "prefs.sqlite3 is unreadable (it is a database of another program"},
        {"a settings table with other columns",
         [&](const fs::path& dir) {
             sql(dir / prefs, "DROP TABLE preferences; CREATE TABLE preferences(name, setting)");
         },
         {{prefs, "corrupt"}, {kProfile, "before-reset"}, {kCatalogue, "before-reset"}},
         "prefs.sqlite3 is unreadable (it is a database of another program"},
        {"a profile member of the wrong type",
         [&](const fs::path& dir) {
             Json profile = Json::parse(FileText(dir / kProfile));
             profile["playerLevel"] = "7";
             WriteText(dir / kProfile, profile.dump(4));
         },
         {{kProfile, "before-repair"}},
         "member \"playerLevel\" is not a 32-bit integer; it reads as 0"},
        {"temporary files of writes killed half-way",
         [&](const fs::path& dir) {
             WriteText(dir / ".saveload.json.tmp-Ab12Cd", "{");
             WriteText(dir / kCatalogue.parent_path() /
                           ("." + kCatalogue.filename().string() + ".tmp-Zz9Yy8"),
                       "");
         },
         {},
         "removed 1 temporary files left by an interrupted save in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        PlayedDevice(dir.path());
        // The player owns a second animal, which a reset would take away.
        WriteText(dir.path() / kCatalogue,
                  engine::storage::WriteNrbfString(
                      R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"true", )"
                      R"("isSelected":"false", "Items":[  ]}, {"Name":"Wolf", "ID":"1", )"
                      R"("isLock":"true", "isSelected":"true", "Items":[  ]} ]})"));
        c.damage(dir.path());
        std::map<fs::path, std::string> before;
        for (const auto& file : {prefs, kProfile, kCatalogue}) {
            before[file] = FileText(dir.path() / file);
        }

        KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
        game.Request(kStepToMenu);
        EXPECT_EQ(game.Request(R"({"op":"quit"})")["saved"], true);
        EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
        EXPECT_NE(FileText(dir.path() / "kestrova.log").find(c.logged), std::string::npos)
            << game.ErrorOutput();

        for (const auto& [file, label] : c.keptAside) {
            const auto found = FilesStartingWith((dir.path() / file).parent_path(),
                                                 file.filename().string() + "." + label + "-");
            EXPECT_EQ(found.size(), 1u) << file << " " << label;
            if (found.size() == 1) {
                EXPECT_EQ(FileText(found[0]), before[file]) << found[0];
            }
        }
        EXPECT_TRUE(FilesStartingWith(dir.path(), ".").empty());
        EXPECT_TRUE(FilesStartingWith(dir.path() / kCatalogue.parent_path(), ".").empty());
    }
}

// Ignored while a game starts, so a game whose files may no longer grow gets failed writes
// (EFBIG, as with a full disk) instead of being killed.
class FileSizeSignalIgnored {
public:
    // An ignored signal stays ignored across exec, unlike a handler. A game started during this
    // object's life therefore keeps ignoring it after the test process has its old setting back.
    FileSizeSignalIgnored() : m_previous(signal(SIGXFSZ, SIG_IGN)) {}
    ~FileSizeSignalIgnored() { signal(SIGXFSZ, m_previous); }

private:
    sighandler_t m_previous;
};

// Changes the limit of another, running process. Only the soft limit drops to 0; the hard one
// stays unlimited. The limit concerns files, not pipes, so the game can still reply.
void SetDiskFull(pid_t game, bool full) {
    const rlimit limit{full ? 0 : RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(prlimit(game, RLIMIT_FSIZE, &limit, nullptr), 0);
}

TEST(Saves, AQuitWhoseSaveFailsSaysSoAndExitsWith3) {
    testing_support::TempDir dir;
    PlayedDevice(dir.path());
    const std::string profile = FileText(dir.path() / kProfile);
    const std::string record =
        engine::storage::PreferenceStore::Open(dir.path())->GetString("SaveMapData");
    // Optional, so that the game can be started inside the scope that ignores the signal and still
    // outlive it.
    std::optional<KestrovaProcess> game;
    {
        FileSizeSignalIgnored ignored;
        // Standard error is a file too, and could not grow either.
        game.emplace(KestrovaProcess::ControlArgs(dir.path()), "/dev/null");
    }
    game->Request(kStepToMenu);
    // Set only once the menu is reached, so that the start's own writes succeed and the quit is
    // what fails.
    SetDiskFull(game->pid(), true);
    Json reply = game->Request(R"({"op":"quit"})");
    // "ok" means that the command was carried out, "saved" that the data reached the disk; a
    // failed save changes only the second.
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["saved"], false);
    // The progress record is the one stored (SQLite writes nothing for an unchanged value);
    // the profile is written whole.
    EXPECT_EQ(reply["errors"],
              Json::array({"cannot save " + (dir.path() / kProfile).string() +
                           ": write failed: File too large; the previous file is kept"}));
    EXPECT_EQ(game->WaitExit(), 3);
    // The failed write must not have cut short or emptied the file that was there.
    EXPECT_EQ(FileText(dir.path() / kProfile), profile);
    EXPECT_EQ(engine::storage::PreferenceStore::Open(dir.path())->GetString("SaveMapData"), record);
}

// Another program holding the settings database makes every preference write fail.
class HeldDatabase {
public:
    // The lock is taken at once and lasts as long as the transaction, which is never committed.
    explicit HeldDatabase(const fs::path& file) {
        sqlite3_open(file.c_str(), &m_database);
        EXPECT_EQ(sqlite3_exec(m_database, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ~HeldDatabase() { Release(); }
    // May be called twice: the pointer is cleared, and SQLite ignores closing a null one. The test
    // releases early and the destructor then does nothing.
    void Release() {
        sqlite3_close_v2(m_database);  // its transaction rolls back
        m_database = nullptr;
    }

private:
    sqlite3* m_database = nullptr;
};

TEST(Saves, AFailedPreferenceWriteShowsInStateAndIsRetriedAtQuit) {
    testing_support::TempDir dir;
    engine::storage::PreferenceStore::Open(dir.path());  // an empty store, to hold
    // Held before the game starts, so even the first-run values cannot be stored.
    HeldDatabase held(dir.path() / "prefs.sqlite3");
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    game.Request(kStepToMenu);
    Json state = game.Request(R"({"op":"state"})");
    // The coins are right although nothing reached the database: the game goes on with the values
    // it has in memory.
    EXPECT_EQ(state["coins"], 200);
    EXPECT_EQ(state["storage"]["ok"], false);
    // Only the first three names are compared, in alphabetical order; the list goes on after them.
    EXPECT_TRUE(state["storage"]["lastError"].get<std::string>().starts_with(
        "cannot save preferences \"BgVolume\", \"BtnVolume\", \"FirstRun\", "))
        << state["storage"];
    EXPECT_NE(game.ErrorOutput().find("could not save: prefs.sqlite3 (database is locked)"),
              std::string::npos)
        << game.ErrorOutput();

    // Must come before the quit, whose retry would otherwise meet the same lock.
    held.Release();
    EXPECT_EQ(game.Request(R"({"op":"quit"})"), Json::parse(R"({"ok": true, "saved": true})"));
    EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
    // A newly opened store shows what is on disk. These values could not be written during the
    // start, so finding them proves that the quit wrote them.
    auto store = engine::storage::PreferenceStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("FirstRun"), 1);
    EXPECT_EQ(store->GetInt("TotalCoins"), 200);
    EXPECT_EQ(store->GetFloat("BgVolume"), 1.0f);
}

}  // namespace
}  // namespace e2e
