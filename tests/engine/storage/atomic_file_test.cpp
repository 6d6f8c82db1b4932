#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "tests/support/temp_dir.h"

namespace engine::storage {
namespace {

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingElse) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "saveload.json";
    std::string error;
    for (std::string content : {std::string("{\n    \"name\": \"Player1213\"\n}"), std::string(),
                                std::string(100000, '\0') + "tail"}) {
        ASSERT_TRUE(WriteFileAtomically(file, content));
        EXPECT_EQ(ReadFile(file, &error), content) << error;
    }
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"saveload.json"});
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndCleansUp) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "saveload.json";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    LogCapture log;
    {
        // Disk full after 1000 bytes.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit full = saved;
        full.rlim_cur = 1000;
        auto previous = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        EXPECT_FALSE(WriteFileAtomically(file, std::string(5000, 'n')));
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);
    }
    std::string error;
    EXPECT_EQ(ReadFile(file, &error), "old");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"saveload.json"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "cannot save " + file.string() +
                                       ": write failed: File too large; the previous file is kept");

    EXPECT_FALSE(WriteFileAtomically(dir.path() / "missing/saveload.json", "x"));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(AtomicFile, ReadFileNamesTheFileAndTheFault) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_EQ(ReadFile(dir.path() / "saveload.json", &error), std::nullopt);
    EXPECT_EQ(error, "cannot open " + (dir.path() / "saveload.json").string() +
                         ": No such file or directory");
    EXPECT_EQ(ReadFile(dir.path(), &error), std::nullopt);
    EXPECT_EQ(error, "cannot read " + dir.path().string() + ": not a regular file");
}

// Content of generation n: its number, then filler that depends on n, so a
// file mixing two generations or cut short is recognised.
std::string Generation(int n) {
    std::string text = "generation " + std::to_string(n) + "\n";
    text.append(256 * 1024 + n % 7 * 1000, static_cast<char>('a' + n % 26));
    return text;
}

std::optional<int> GenerationOf(const std::string& content) {
    int n = 0;
    if (std::sscanf(content.c_str(), "generation %d\n", &n) != 1 || content != Generation(n)) {
        return std::nullopt;
    }
    return n;
}

TEST(AtomicFile, AWriterKilledAtAnyMomentLeavesOldOrNewNeverTorn) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "catalogue.data";
    ASSERT_TRUE(WriteFileAtomically(file, Generation(0)));
    std::mt19937 random(20261223);
    int last = 0;
    for (int round = 0; round < 50; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = last + 1;; ++n) {
                WriteFileAtomically(file, Generation(n));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        std::string error;
        auto content = ReadFile(file, &error);
        ASSERT_TRUE(content) << error;
        auto generation = GenerationOf(*content);
        ASSERT_TRUE(generation) << "torn file after round " << round << ", " << content->size()
                                << " bytes";
        ASSERT_GE(*generation, last);
        last = *generation;
    }
    // The child got through at least some writes, so kills landed mid-stream.
    EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace engine::storage
