#include "engine/storage/data_folder_lock.h"

#include <gtest/gtest.h>

#include "tests/support/held_child.h"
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

TEST(DataFolderLock, ALockFileThatCannotBeUsedIsNotAnotherGame) {
    testing_support::TempDir dir;
    std::filesystem::create_directory(dir.path() / "kestrova.lock");
    std::string error;
    LockRefusal why = LockRefusal::HeldByAnotherGame;
    EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), &error, &why));
    EXPECT_EQ(why, LockRefusal::LockFileUnusable);
    EXPECT_EQ(error, "cannot open the lock file " + (dir.path() / "kestrova.lock").string() +
                         ": Is a directory");
}

}  // namespace
}  // namespace engine::storage
