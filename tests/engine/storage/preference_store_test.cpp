#include "engine/storage/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_status.h"
#include "tests/support/damaged_settings.h"
#include "tests/support/full_disk.h"
#include "tests/support/held_child.h"
#include "tests/support/odd_entries.h"
#include "tests/support/temp_dir.h"

namespace engine::storage {
namespace {

struct Typed {
    int i;
    float f;
    std::string s;
    bool operator==(const Typed&) const = default;
};

// Reads one key as all three types. A value stored as one type reads as 0, 0.0f or "" through the
// other two getters, without conversion.
Typed ReadAll(const PreferenceStore& store, std::string_view key) {
    return {store.GetInt(key), store.GetFloat(key), store.GetString(key)};
}

TEST(PreferenceStore, EachTypeRoundTripsAndOtherTypesReadAsDefaults) {
    struct Case {
        const char* key;
        std::function<void(PreferenceStore&)> write;
        Typed expected;  // what every typed read returns afterwards
        PreferenceType type;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus applies. The empty key is a valid key, and its value has a NUL in the middle, so
    // its length of 3 is passed explicitly.
    const Case cases[] = {
        {"TotalCoins",
         [](PreferenceStore& s) { s.SetInt("TotalCoins", -2147483647 - 1); },
         {-2147483647 - 1, 0.0f, ""},
         PreferenceType::Int},
        {"BgVolume",
         [](PreferenceStore& s) { s.SetFloat("BgVolume", 0.1f); },
         {0, 0.1f, ""},
         PreferenceType::Float},
        {"SaveMapData",
         [](PreferenceStore& s) { s.SetString("SaveMapData", "{\"Maps\":[  ]} \xC3\xA9"); },
         {0, 0.0f, "{\"Maps\":[  ]} \xC3\xA9"},
         PreferenceType::String},
        {"",
         [](PreferenceStore& s) { s.SetString("", std::string("a\0b", 3)); },
         {0, 0.0f, std::string("a\0b", 3)},
         PreferenceType::String},
        // Written as text, then as an integer: the last write's type wins.
        {"FirstRun",
         [](PreferenceStore& s) {
             s.SetString("FirstRun", "1");
             s.SetInt("FirstRun", 1);
         },
         {1, 0.0f, ""},
         PreferenceType::Int},
        // A key is data, never SQL.
        {"x'); DROP TABLE preferences; --",
         [](PreferenceStore& s) { s.SetInt("x'); DROP TABLE preferences; --", 7); },
         {7, 0.0f, ""},
         PreferenceType::Int},
    };
    testing_support::TempDir dir;
    LogCapture log;
    {
        // The inner scope ends this store's life before the second one opens, so the later reads
        // come from the file and not from memory.
        auto store = PreferenceStore::Open(dir.path());
        ASSERT_TRUE(store->persistent());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            // An unwritten key reads as the defaults. `TypeOf` is what tells a missing key from a
            // stored 0 or "".
            EXPECT_EQ(ReadAll(*store, c.key), (Typed{0, 0.0f, ""}));
            EXPECT_EQ(store->TypeOf(c.key), std::nullopt);
            c.write(*store);
            EXPECT_EQ(ReadAll(*store, c.key), c.expected);
        }
    }
    auto reopened = PreferenceStore::Open(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ReadAll(*reopened, c.key), c.expected);
        EXPECT_EQ(reopened->TypeOf(c.key), c.type);
    }
    // Keys come back in byte order, not in the order of writing: the empty key first, and capitals
    // before the lower-case x.
    EXPECT_EQ(reopened->Keys(),
              (std::vector<std::string>{"", "BgVolume", "FirstRun", "SaveMapData", "TotalCoins",
                                        "x'); DROP TABLE preferences; --"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferenceStore, EveryFloatSurvivesARestart) {
    using Limits = std::numeric_limits<float>;
    // These are the values a conversion to text or to another number type could lose: NaN, both
    // infinities, the sign of zero, the smallest denormal and the two extremes.
    const float values[] = {Limits::quiet_NaN(),  Limits::infinity(), -Limits::infinity(), -0.0f,
                            Limits::denorm_min(), Limits::max(),      Limits::lowest()};
    testing_support::TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.path());
        for (std::size_t i = 0; i < std::size(values); ++i) {
            store->SetFloat("f" + std::to_string(i), values[i]);
        }
    }
    auto reopened = PreferenceStore::Open(dir.path());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        float back = reopened->GetFloat("f" + std::to_string(i));
        // NaN compares unequal to everything, itself included, so it needs its own check.
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(back)) << back;
        } else {
            EXPECT_EQ(back, values[i]);
            // -0.0f == 0.0f is true, so the comparison above would not notice a lost minus sign.
            EXPECT_EQ(std::signbit(back), std::signbit(values[i]));
        }
    }
}

TEST(PreferenceStore, AValueIsOnDiskWhenItsSetterReturns) {
    testing_support::TempDir dir;
    // The writes happen in a separate process, so this one can find the values only through the
    // file.
    testing_support::HeldChild writer([&] {
        auto store = PreferenceStore::Open(dir.path());
        store->SetInt("TotalCoins", 250);
        store->SetFloat("BtnVolume", 0.75f);
        return static_cast<char>(1);
    });
    // The child reports the character its function returns, so a 1 means both setters had returned
    // before the kill.
    ASSERT_EQ(writer.report(), 1);
    writer.Kill();  // right after the setters returned, before any orderly close

    auto store = PreferenceStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("TotalCoins"), 250);
    EXPECT_EQ(store->GetFloat("BtnVolume"), 0.75f);
}

TEST(PreferenceStore, AFailedWriteIsLoggedKeepsPlayGoingAndLeavesTheDatabaseWhole) {
    testing_support::TempDir dir;
    LogCapture log;
    {
        auto store = PreferenceStore::Open(dir.path());
        store->SetInt("TotalCoins", 200);
        // Disk full: no file may grow past its present size.
        const auto wal = dir.path() / "prefs.sqlite3-wal";
        ASSERT_TRUE(FileExists(wal));
        {
            testing_support::FullDisk disk(wal);
            store->SetInt("TotalCoins", 300);
            store->SetString("SaveMapData", std::string(100000, 'x'));
        }

        EXPECT_EQ(store->GetInt("TotalCoins"), 300);
        auto lines = log.Take();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_EQ(lines[0].text.rfind("cannot save preference \"TotalCoins\": ", 0), 0u)
            << lines[0].text;
        // The failed value is written again with the next one.
        EXPECT_EQ(
            lines[1].text.rfind("cannot save preferences \"SaveMapData\", \"TotalCoins\": ", 0), 0u)
            << lines[1].text;
    }
    auto reopened = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(reopened->persistent());
    EXPECT_EQ(reopened->GetInt("TotalCoins"), 200);
    EXPECT_EQ(reopened->TypeOf("SaveMapData"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;  // no integrity complaint
}

// Goes to SQLite directly, past the store, to build databases the store did not create. SQLite
// creates the file if it is missing. A failed statement is reported without returning, so the
// handle is still closed.
void Sql(const std::filesystem::path& file, const char* statement) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    EXPECT_EQ(sqlite3_exec(database, statement, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

// A file that is no database at all, a real one with a damaged page, and other programs'.
TEST(PreferenceStore, ACorruptDatabaseIsMovedAsideAndAFreshOneStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) {
             ASSERT_TRUE(WriteFileAtomically(file, std::string(4096, '\x5A')));
         },
         "(file is not a database)"},
        {"damaged page",
         [](const std::filesystem::path& file) {
             {
                 auto store = PreferenceStore::Open(file.parent_path());
                 for (int i = 0; i < 500; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
             }
             std::string error;
             std::string bytes = ReadFile(file, &error).value_or("");
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(2 * 4096, 4096, std::string(4096, '\xFF'));
             ASSERT_TRUE(WriteFileAtomically(file, bytes));
         },
         "(integrity check failed: "},
        // SQLite would take an empty file for an empty database, and a one-byte file too.
        {"empty file", [](const std::filesystem::path& file) { std::ofstream{file}; },
         "(the file is empty)"},
        {"one byte", [](const std::filesystem::path& file) { std::ofstream{file} << 'x'; },
         "(the file is too short to be a database (1 byte))"},
        // The copy kept is the bytes found, not what SQLite would make of them once opened.
        {"cut short to its first 100 bytes",
         [](const std::filesystem::path& file) {
             PreferenceStore::Open(file.parent_path())->SetInt("TotalCoins", 200);
             std::filesystem::resize_file(file, 100);
             std::filesystem::remove(file.string() + "-wal");
             std::filesystem::remove(file.string() + "-shm");
         },
         "("},
        {"an index that no longer matches its table",
         [](const std::filesystem::path& file) {
             {
                 auto store = PreferenceStore::Open(file.parent_path());
                 store->SetInt("FirstRun", 1);
                 store->SetInt("TotalCoins", 200);
             }
             testing_support::DamageSettingsIndex(file);
         },
         "(integrity check failed: row 2 missing from index sqlite_autoindex_preferences_1)"},
        {"a database of another program",
         [](const std::filesystem::path& file) {
             Sql(file, "CREATE TABLE settings(name, setting)");
         },
         "(it is a database of another program (no table \"preferences\"))"},
        {"a table of our name with other columns",
         [](const std::filesystem::path& file) {
             Sql(file, "CREATE TABLE preferences(name, setting)");
         },
         "(it is a database of another program (its table \"preferences\" has the columns "
         "name,setting, not key,type,value))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const auto file = dir.path() / "prefs.sqlite3";
        c.damage(file);
        std::string error;
        const std::string damaged = *ReadFile(file, &error);
        LogCapture log;
        {
            auto store = PreferenceStore::Open(dir.path());
            EXPECT_TRUE(store->persistent());
            EXPECT_TRUE(store->Keys().empty());
            store->SetInt("FirstRun", 1);
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("prefs.sqlite3 is unreadable " + std::string(c.reason)),
                  std::string::npos)
            << log.Lines()[0].text;
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0], &error), damaged);
        EXPECT_EQ(PreferenceStore::Open(dir.path())->GetInt("FirstRun"), 1);
    }
}

TEST(PreferenceStore, AnUnreachableDatabaseKeepsValuesForTheRun) {
    testing_support::TempDir dir;
    LogCapture log;
    // The folder itself does not exist. `Open` still returns a usable store, which works from
    // memory, and it does not create the folder, as the last check confirms.
    auto store = PreferenceStore::Open(dir.path() / "missing");
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Lines()[0].text.ends_with("; settings last for this run only"));
    store->SetInt("TotalCoins", 5);
    EXPECT_EQ(store->GetInt("TotalCoins"), 5);
    EXPECT_FALSE(DirectoryExists(dir.path() / "missing"));
}

// A journal found beside a damaged database is moved aside with it, as it was found: closing
// the damaged database does not copy the journal into it first.
TEST(PreferenceStore, ADamagedDatabaseGoesAsideWithItsJournal) {
    testing_support::TempDir dir;
    const auto files = PreferenceStore::Files(dir.path());
    {
        auto store = PreferenceStore::Open(dir.path());
        store->SetInt("TotalCoins", 200);
        store->SetFloat("BgVolume", 1.0f);
    }
    testing_support::DamageSettingsIndex(files[0]);
    {
        // A run killed after a write: its journal holds the write, not yet in the database. The
        // write leaves the index alone.
        sqlite3* database = nullptr;
        sqlite3_open(files[0].c_str(), &database);
        sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        EXPECT_EQ(
            sqlite3_exec(database, "UPDATE preferences SET value = 0.5 WHERE key = 'BgVolume'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(database);
    }
    std::vector<std::string> found;
    for (const auto& file : files) {
        std::string error;
        found.push_back(ReadFile(file, &error).value_or("missing: " + error));
    }
    LogCapture log;
    EXPECT_TRUE(PreferenceStore::Open(dir.path())->persistent());
    EXPECT_EQ(log.Lines().size(), 3u);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].filename());
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().starts_with(files[i].filename().string() +
                                                             ".corrupt-")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        std::string error;
        // The index beside the journal is SQLite's scratch space, which a read writes in.
        if (i < 2) {
            EXPECT_TRUE(ReadFile(aside[0], &error) == found[i]) << "not as it was found";
        }
    }
}

// What is not a database of its own stays as it is, and nothing is written through a link.
TEST(PreferenceStore, SomethingElseInTheDatabasesPlaceIsNamedAndLeftAlone) {
    testing_support::TempDir dir;
    testing_support::TempDir outside;
    const auto file = dir.path() / "prefs.sqlite3";
    const auto journal = dir.path() / "prefs.sqlite3-wal";
    const auto elsewhere = outside.path() / "prefs.sqlite3";
    PreferenceStore::Open(outside.path())->SetInt("TotalCoins", 5);
    const struct {
        const char* what;
        std::function<void()> make;
        std::string says;
    } cases[] = {
        {"a directory", [&] { std::filesystem::create_directory(file); },
         file.string() + " is a directory, not a settings database"},
        // SQLite would read it as an empty database and write into nothing.
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/null", file); },
         file.string() + " is a symbolic link to /dev/null, not a settings database"},
        {"a named pipe", [&] { ASSERT_TRUE(testing_support::MakeNamedPipe(file)); },
         file.string() + " is a named pipe, not a settings database"},
        {"a link to a database elsewhere",
         [&] { std::filesystem::create_symlink(elsewhere, file); },
         file.string() + " is a symbolic link to " + elsewhere.string() +
             ", not a settings database"},
        {"a journal that is a link to nothing",
         [&] { std::filesystem::create_symlink(outside.path() / "missing", journal); },
         journal.string() + " is a symbolic link to " + (outside.path() / "missing").string() +
             ", not a settings journal"},
    };
    const auto outsideBefore = testing_support::EntriesUnder(outside.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& path : PreferenceStore::Files(dir.path())) {
            std::filesystem::remove_all(path);
        }
        c.make();
        const auto before = testing_support::EntriesUnder(dir.path());
        LogCapture log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(store->openError(), c.says);
        EXPECT_TRUE(log.Contains("cannot open the preference store: " + c.says));
        EXPECT_EQ(testing_support::EntriesUnder(dir.path()), before);
        EXPECT_EQ(testing_support::EntriesUnder(outside.path()), outsideBefore);
    }
}

// The game resolves its folder once at start and opens the database on that path alone.
TEST(PreferenceStore, AFolderReachedThroughALinkIsNotOpened) {
    testing_support::TempDir dir;
    const auto real = dir.path() / "real";
    std::filesystem::create_directory(real);
    std::filesystem::create_directory_symlink(real, dir.path() / "link");
    LogCapture log;
    auto store = PreferenceStore::Open(dir.path() / "link");
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->openError(),
              (dir.path() / "link/prefs.sqlite3").string() + ": a symbolic link is on its path");
    EXPECT_TRUE(std::filesystem::is_empty(real));
}

TEST(PreferenceStore, AFailedWriteStaysReportedUntilARetrySucceeds) {
    testing_support::TempDir dir;
    StorageStatus status;
    StorageStatus::Use(&status);
    LogCapture log;
    {
        auto store = PreferenceStore::Open(dir.path());
        store->SetInt("TotalCoins", 200);
        EXPECT_TRUE(status.ok());
        testing_support::FullDisk disk(dir.path() / "prefs.sqlite3-wal");
        store->SetString("SaveMapData", std::string(100000, 'x'));
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(status.lastError(), log.Lines().front().text);
        EXPECT_EQ(status.notice(), "could not save: prefs.sqlite3 (disk I/O error)");
        disk.Lift();
        EXPECT_TRUE(store->Flush());
        EXPECT_TRUE(status.ok());
        EXPECT_EQ(status.lastError(), std::nullopt);
    }
    StorageStatus::Use(nullptr);
    EXPECT_EQ(PreferenceStore::Open(dir.path())->GetString("SaveMapData"),
              std::string(100000, 'x'));
}

// A statement refused inside the store's transaction (here by another program's trigger) does
// not end the transaction by itself: the store rolls it back, reports the failure, and stores
// everything with the next write once the refusal is gone.
TEST(PreferenceStore, AStatementRefusedInsideTheTransactionIsRolledBackAndTheStoreGoesOn) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    StorageStatus status;
    StorageStatus::Use(&status);
    LogCapture log;
    {
        auto store = PreferenceStore::Open(dir.path());
        store->SetInt("TotalCoins", 200);
        Sql(file,
            "CREATE TRIGGER refuseNew BEFORE INSERT ON preferences "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER refuseChange BEFORE UPDATE ON preferences "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        store->BeginBatch();
        store->SetInt("TotalCoins", 300);
        store->SetInt("TotalDiamonds", 5);
        EXPECT_FALSE(store->EndBatch());
        EXPECT_FALSE(status.ok());
        Sql(file, "DROP TRIGGER refuseNew; DROP TRIGGER refuseChange;");
        EXPECT_TRUE(store->Flush()) << log.Texts().back();
        EXPECT_TRUE(status.ok());
    }
    StorageStatus::Use(nullptr);
    const auto reopened = PreferenceStore::Open(dir.path());
    EXPECT_EQ(reopened->GetInt("TotalCoins"), 300);
    EXPECT_EQ(reopened->GetInt("TotalDiamonds"), 5);
}

// A first start killed while it made the database leaves an empty file and the journal of its
// first write: nothing was ever stored there, so it is no damage to keep, only a start to finish.
TEST(PreferenceStore, ADatabaseWhoseMakingWasCutShortIsMadeAgain) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    testing_support::HeldChild killedMaking([&] {
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        sqlite3_exec(database, "BEGIN; CREATE TABLE first(x); INSERT INTO first VALUES (1);",
                     nullptr, nullptr, nullptr);
        return static_cast<char>(1);
    });
    killedMaking.Kill();
    ASSERT_EQ(std::filesystem::file_size(file), 0u);
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal"));
    LogCapture log;
    {
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_TRUE(store->persistent());
        store->SetInt("FirstRun", 1);
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
    EXPECT_EQ(PreferenceStore::Open(dir.path())->GetInt("FirstRun"), 1);

    // A new database is there whole from the first moment, never as an empty file a kill could
    // leave behind.
    testing_support::TempDir fresh;
    const auto made = PreferenceStore::Open(fresh.path());
    EXPECT_GE(std::filesystem::file_size(fresh.path() / "prefs.sqlite3"), 100u);
    EXPECT_FALSE(std::filesystem::exists(fresh.path() / "prefs.sqlite3-journal"));
}

// A batch is one transaction: a process killed inside it has stored none of it.
TEST(PreferenceStore, ABatchIsStoredWhenItEndsAndNotBefore) {
    testing_support::TempDir dir;
    // The temporary store closes at the end of this statement, leaving 30 on disk as the value an
    // unfinished batch must not change.
    PreferenceStore::Open(dir.path())->SetInt("TotalCoins", 30);
    testing_support::HeldChild killedInside([&] {
        auto store = PreferenceStore::Open(dir.path());
        store->BeginBatch();
        store->SetInt("FirstRun", 1);
        store->SetInt("TotalCoins", 230);
        // Inside a batch, reads already see the new value; the 1 reports that back to the parent.
        return static_cast<char>(store->GetInt("TotalCoins") == 230 ? 1 : 0);
    });
    ASSERT_EQ(killedInside.report(), 1) << "read back at once";
    killedInside.Kill();
    {
        auto store = PreferenceStore::Open(dir.path());
        // Neither the new key nor the changed one got through, so the batch was dropped as a
        // whole.
        EXPECT_EQ(store->TypeOf("FirstRun"), std::nullopt);
        EXPECT_EQ(store->GetInt("TotalCoins"), 30);
    }
    testing_support::HeldChild killedAfter([&] {
        auto store = PreferenceStore::Open(dir.path());
        store->BeginBatch();
        store->SetInt("FirstRun", 1);
        store->SetInt("TotalCoins", 230);
        // The one difference from the first child: the batch ends before the kill, and both values
        // are then found on disk.
        store->EndBatch();
        return static_cast<char>(1);
    });
    killedAfter.Kill();
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("FirstRun"), 1);
    EXPECT_EQ(store->GetInt("TotalCoins"), 230);
}

TEST(Preferences, CurrentIsTheStoreLastHandedOver) {
    testing_support::TempDir dir;
    auto store = PreferenceStore::Open(dir.path());
    // Takes a plain pointer and leaves ownership here, so it has to be reset before `store` goes
    // away.
    Preferences::Use(store.get());
    Preferences::Current().SetInt("CurrentPlayer", 3);
    EXPECT_EQ(store->GetInt("CurrentPlayer"), 3);
    Preferences::Use(nullptr);
    EXPECT_FALSE(Preferences::InUse());
    // The call ends the process, so the macro runs it in a child and looks for this text in its
    // error output.
    EXPECT_DEATH(Preferences::Current(), "no preference store is in use");
}

}  // namespace
}  // namespace engine::storage
