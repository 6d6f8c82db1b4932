#include "engine/storage/data_folder_lock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/support/held_child.h"
#include "tests/support/odd_entries.h"
#include "tests/support/temp_dir.h"

namespace engine::storage {
namespace {

// Another process holds the folder until it is killed.
TEST(DataFolderLock, ASecondGameIsRefusedUntilTheFirstDies) {
    testing_support::TempDir dir;
    std::optional<DataFolderLock> held;  // set in the child only, which keeps it until killed
    testing_support::HeldChild other([&] {
        std::string error;
        held = DataFolderLock::Acquire(dir.path(), &error);
        return static_cast<char>(held ? 1 : 0);
    });
    ASSERT_EQ(other.report(), 1);

    std::string error;
    LockRefusal why{};
    EXPECT_EQ(DataFolderLock::Acquire(dir.path(), &error, &why), std::nullopt);
    EXPECT_EQ(why, LockRefusal::HeldByAnotherGame);
    EXPECT_EQ(error, "another Kestrova is running with data folder " + dir.path().string());

    other.Kill();
    auto lock = DataFolderLock::Acquire(dir.path(), &error);
    EXPECT_TRUE(lock) << error;

    // The same process opening the folder twice is refused too, and a lock
    // that is given up frees the folder.
    EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), &error));
    lock.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), &error));
}

// Opened where it stands, never through a link: a dangling one would create its target
// wherever it points.
TEST(DataFolderLock, ALockFileThatCannotBeUsedIsNotAnotherGame) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    testing_support::TempDir outside;
    const fs::path lockFile = dir.path() / "kestrova.lock";
    const fs::path elsewhere = outside.path() / "kestrova.lock";
    const struct {
        const char* name;
        std::function<void()> make;
        std::string is;
    } cases[] = {
        {"a directory", [&] { fs::create_directory(lockFile); }, "a directory"},
        {"a named pipe", [&] { ASSERT_TRUE(testing_support::MakeNamedPipe(lockFile)); },
         "a named pipe"},
        {"a link to nothing", [&] { fs::create_symlink(elsewhere, lockFile); },
         "a symbolic link to " + elsewhere.string()},
        {"a link to a file elsewhere",
         [&] {
             std::ofstream(outside.path() / "other") << "x";
             fs::create_symlink(outside.path() / "other", lockFile);
         },
         "a symbolic link to " + (outside.path() / "other").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lockFile);
        c.make();
        const auto before = testing_support::EntriesUnder(dir.path());
        const auto outsideBefore = testing_support::EntriesUnder(outside.path());
        std::string error;
        LockRefusal why = LockRefusal::HeldByAnotherGame;
        EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), &error, &why));
        EXPECT_EQ(why, LockRefusal::LockFileUnusable);
        EXPECT_EQ(error, "the lock file " + lockFile.string() + " is " + c.is);
        EXPECT_EQ(testing_support::EntriesUnder(dir.path()), before);
        EXPECT_EQ(testing_support::EntriesUnder(outside.path()), outsideBefore);
    }
}

}  // namespace
}  // namespace engine::storage
