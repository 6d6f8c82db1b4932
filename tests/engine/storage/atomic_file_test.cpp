#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/atomic_file_local.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/storage_status.h"
#include "tests/support/odd_entries.h"
#include "tests/support/temp_dir.h"

namespace engine::storage {
namespace {

// Directory order is unspecified, so the names are sorted before they are compared. Hidden files
// are listed too, which is how a leftover temporary file would show up.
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
    // Each write replaces the one before: the empty text must leave none of the JSON behind, and
    // the zero bytes before the tail must not be taken for the end of the content.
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
        // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // write fail with EFBIG instead, the "File too large" expected below. Just the soft limit
        // is lowered, so the process may raise it again afterwards.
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
    EXPECT_EQ(error, "cannot read " + dir.path().string() + ": it is a directory");
}

// The game's own files are never links, pipes or folders: a read refuses one at once (a pipe
// would hold it for good), a write does not replace it, and both leave it and what a link
// points to as they are.
TEST(AtomicFile, WhatIsNotAFileIsNeitherReadNorReplaced) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    testing_support::TempDir outside;
    const fs::path elsewhere = outside.path() / "saveload.json";
    ASSERT_TRUE(WriteFileAtomically(elsewhere, "the player's"));
    const fs::path file = dir.path() / "saveload.json";
    const struct {
        const char* name;
        std::function<bool()> make;
        std::string says;
    } cases[] = {
        {"a link to a file elsewhere",
         [&] {
             fs::create_symlink(elsewhere, file);
             return true;
         },
         "a symbolic link to " + elsewhere.string()},
        {"a link to nothing",
         [&] {
             fs::create_symlink(outside.path() / "missing", file);
             return true;
         },
         "a symbolic link to " + (outside.path() / "missing").string()},
        {"a link to a device",
         [&] {
             fs::create_symlink("/dev/zero", file);
             return true;
         },
         "a symbolic link to /dev/zero"},
        {"a named pipe", [&] { return testing_support::MakeNamedPipe(file); }, "a named pipe"},
        {"a socket", [&] { return testing_support::MakeSocket(file); }, "a socket"},
        {"a folder", [&] { return fs::create_directory(file); }, "a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        ASSERT_TRUE(c.make());
        const auto before = testing_support::EntriesUnder(dir.path());
        const auto outsideBefore = testing_support::EntriesUnder(outside.path());
        LogCapture log;
        std::string error;
        EXPECT_EQ(ReadFile(file, &error), std::nullopt);
        EXPECT_EQ(error, "cannot read " + file.string() + ": it is " + c.says);
        EXPECT_FALSE(WriteFileAtomically(file, "new"));
        EXPECT_EQ(log.Texts(),
                  std::vector<std::string>{"cannot save " + file.string() + ": it is " + c.says +
                                           ", not a file; it is left as it is"});
        EXPECT_EQ(testing_support::EntriesUnder(dir.path()), before);
        EXPECT_EQ(testing_support::EntriesUnder(outside.path()), outsideBefore);
    }
    // Content a player put together from links is read where the links point.
    fs::remove_all(file);
    fs::create_symlink(elsewhere, file);
    std::string error;
    EXPECT_EQ(ReadFile(file, &error, LinkRule::Follow), "the player's") << error;
}

// Content of generation n: its number, then filler that depends on n, so a
// file mixing two generations or cut short is recognised.
std::string Generation(int n) {
    // The filler varies in both length and letter: generation 8 has 262144 + 1000 times 'i',
    // generation 9 has 262144 + 2000 times 'j'.
    std::string text = "generation " + std::to_string(n) + "\n";
    text.append(256 * 1024 + n % 7 * 1000, static_cast<char>('a' + n % 26));
    return text;
}

// The number read from the first line is used to build the whole expected content again, so a
// single wrong or absent byte gives nullopt.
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
            // The child never leaves this loop, so it cannot run on into the parent's checks; the
            // kill is what ends it.
            for (int n = last + 1;; ++n) {
                WriteFileAtomically(file, Generation(n));
            }
        }
        // Anything from 0 to 19999 microseconds, so a kill may come before the child's first write
        // is done. The file then still holds the last generation, which is why equality is
        // accepted below.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        // Waiting until the child is gone keeps it from replacing the file during the read, and
        // keeps two writers from overlapping in the next round.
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

// The calls of one WriteFileAtomically as "write <file>", "fsync <file>", "close <file>",
// "rename <from> <to>", each file named by its path; an injected failure makes one step fail.
class RecordedCalls {
public:
    explicit RecordedCalls(std::string failing = "") {
        s_calls.clear();
        s_failing = std::move(failing);
        AtomicFileCalls() = {
            [](int fd, const void* data, std::size_t size) -> ssize_t {
                return Record("write " + PathOf(fd)) ? ::write(fd, data, size) : -1;
            },
            [](int fd) { return Record("fsync " + PathOf(fd)) ? ::fsync(fd) : -1; },
            [](int fd) {
                // The result of Record is ignored here, so a close cannot be made to fail and the
                // descriptor is still passed to the real call.
                Record("close " + PathOf(fd));
                return ::close(fd);
            },
            [](const char* from, const char* to) {
                return Record("rename " + std::string(from) + " " + to) ? ::rename(from, to) : -1;
            },
        };
    }
    ~RecordedCalls() { AtomicFileCalls() = SystemFileCalls(); }
    const std::vector<std::string>& calls() const { return s_calls; }

private:
    // Linux links each open descriptor to its path here. The lambdas ask before making the real
    // call, since the link is gone once the descriptor is closed.
    static std::string PathOf(int fd) {
        return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
    }
    // False, with errno set, for the step that is to fail.
    static bool Record(std::string call) {
        // Matching is by prefix, so "write" refuses a write to any file. The empty string is a
        // prefix of everything and has to be ruled out, or a plain recorder would refuse each
        // call.
        const bool fails = !s_failing.empty() && call.starts_with(s_failing);
        s_calls.push_back(std::move(call));
        errno = EIO;
        return !fails;
    }
    // Static because the lambdas capture nothing and so have no object to reach; one recorder may
    // live at a time.
    inline static std::vector<std::string> s_calls;
    inline static std::string s_failing;
};

// A kill never shows the order, since the page cache outlives the process; only a power cut
// would, so the order itself is what is checked.
TEST(AtomicFile, WritesSyncsTheFileThenRenamesThenSyncsTheFolder) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "saveload.json";
    RecordedCalls recorded;
    ASSERT_TRUE(WriteFileAtomically(file, "{}"));
    ASSERT_EQ(recorded.calls().size(), 6u);
    const std::string temporary = recorded.calls()[0].substr(6);
    EXPECT_TRUE(temporary.starts_with((dir.path() / ".saveload.json.tmp-").string())) << temporary;
    EXPECT_EQ(recorded.calls(), (std::vector<std::string>{
                                    "write " + temporary,
                                    "fsync " + temporary,
                                    "close " + temporary,
                                    "rename " + temporary + " " + file.string(),
                                    "fsync " + dir.path().string(),
                                    "close " + dir.path().string(),
                                }));
}

TEST(AtomicFile, AFailedStepIsReportedUntilAWriteSucceedsAndKeepsTheOldFile) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "saveload.json";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    StorageStatus status;
    StorageStatus::Use(&status);
    const struct {
        const char* call;
        const char* step;
    } cases[] = {{"write", "write"}, {"fsync " /* of the file */, "fsync"}, {"rename", "rename"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        {
            RecordedCalls failing(c.call);
            EXPECT_FALSE(WriteFileAtomically(file, "new"));
        }
        std::string error;
        EXPECT_EQ(ReadFile(file, &error), "old");
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"saveload.json"});
        EXPECT_EQ(status.errors(), std::vector<std::string>{
                                       "cannot save " + file.string() + ": " + c.step +
                                       " failed: Input/output error; the previous file is kept"});
        EXPECT_EQ(status.notice(), "could not save: saveload.json (Input/output error)");
        // A successful write of the same file clears its error, so the next case starts with an
        // empty status and can expect exactly one entry.
        ASSERT_TRUE(WriteFileAtomically(file, "old"));
        EXPECT_TRUE(status.ok());
    }
    // The status is a local, so it is taken out of use before it is destroyed.
    StorageStatus::Use(nullptr);
}

TEST(AtomicFile, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
    testing_support::TempDir dir;
    // The first two names qualify: a leading dot, then .tmp- and six characters at the end.
    // "short" has just five, and the last name lacks the dot.
    for (const char* name : {".saveload.json.tmp-Ab12Cd", ".x.tmp-000000", "saveload.json",
                             ".saveload.json.tmp-short", "saveload.json.tmp-Ab12Cd"}) {
        ASSERT_TRUE(WriteFileAtomically(dir.path() / name, "x"));
    }
    LogCapture log;
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.path()), 2);
    EXPECT_EQ(FolderEntries(dir.path()),
              (std::vector<std::string>{".saveload.json.tmp-short", "saveload.json",
                                        "saveload.json.tmp-Ab12Cd"}));
    EXPECT_TRUE(log.Contains("removed 2 temporary files left by an interrupted save in " +
                             dir.path().string()));
}

}  // namespace
}  // namespace engine::storage
