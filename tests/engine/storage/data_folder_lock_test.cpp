#include "engine/storage/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace engine::storage {
namespace {

// Another process holds the folder until it is killed.
TEST(DataFolderLock, ASecondGameIsRefusedUntilTheFirstDies) {
    testing_support::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto lock = DataFolderLock::Acquire(dir.path(), &error);
        char held = lock ? 1 : 0;
        (void)!write(ready[1], &held, 1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);

    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(dir.path(), &error), std::nullopt);
    EXPECT_EQ(error, "another Kestrova is running with data folder " + dir.path().string());

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    auto lock = DataFolderLock::Acquire(dir.path(), &error);
    EXPECT_TRUE(lock) << error;

    // The same process opening the folder twice is refused too, and a lock
    // that is given up frees the folder.
    EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), &error));
    lock.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), &error));
}

}  // namespace
}  // namespace engine::storage
