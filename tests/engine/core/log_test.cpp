#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "tests/support/odd_entries.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

TEST(Log, CaptureSeesWholeLinesWithTheirLevels) {
    LogCapture capture;
    Debug::Log("File Does not Exist");
    Debug::LogWarning("careful");
    Debug::LogError("broken: 42");
    std::vector<LogLine> expected{{LogLevel::Info, "File Does not Exist"},
                                  {LogLevel::Warning, "careful"},
                                  {LogLevel::Error, "broken: 42"}};
    EXPECT_EQ(capture.Lines(), expected);
    // Lines leaves the capture as it was, while Take hands the lines over and empties it, so the
    // second Take finds nothing.
    EXPECT_EQ(capture.Take(), expected);
    EXPECT_TRUE(capture.Take().empty());
}

TEST(Log, LimitedCaptureKeepsTheNewestLines) {
    LogCapture capture(2);
    for (const char* text : {"one", "two", "three"}) {
        Debug::Log(text);
    }
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"two", "three"}));
}

TEST(Log, BracesInTextAreWrittenAsGiven) {
    LogCapture capture;
    // Text with braces must not be treated as a format string, or JSON like this would be changed
    // or rejected.
    Debug::Log(R"({"Maps":[  ]})");
    EXPECT_TRUE(capture.Contains(R"({"Maps":[  ]})"));
}

TEST(Log, FileInDataFolderReceivesLines) {
    testing_support::TempDir dir;
    LogOutput::OpenFile(dir.path());
    Debug::LogWarning("written to the file");
    LogOutput::CloseFile();
    std::ifstream in(dir.path() / "kestrova.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[warning] written to the file"), std::string::npos);
}

TEST(Log, TheFileIsRotatedAndOnlyTheNewestFilesAreKept) {
    testing_support::TempDir dir;
    // Keeps the hundred long lines out of the test output. It is switched back on below because
    // the setting is not tied to this test's objects.
    LogOutput::SetStandardError(false);
    LogOutput::OpenFile(dir.path(), {.maxBytes = 1000, .keptFiles = 2});
    const std::string line(90, 'x');
    // The text alone is over 9000 bytes, while the current file and two kept ones hold at most
    // 3000 together, so older files must be dropped along the way.
    for (int i = 0; i < 100; ++i) {
        Debug::Log(line + std::to_string(i));
    }
    LogOutput::CloseFile();
    LogOutput::SetStandardError(true);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        files.push_back(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), 1000u) << files.back();
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"kestrova.1.log", "kestrova.2.log", "kestrova.log"}));
    std::ifstream in(dir.path() / "kestrova.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(line + "99\n"), std::string::npos) << "the newest line";
}

// The game runs on without a log file it cannot use, says so once, and writes nothing through
// a link (a dangling one would create its target wherever it points) or into a pipe.
TEST(Log, AFileThatCannotBeOpenedIsOneWarningAndTheLogGoesOn) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    testing_support::TempDir outside;
    const fs::path file = dir.path() / "kestrova.log";
    const fs::path elsewhere = outside.path() / "kestrova.log";
    const struct {
        const char* name;
        std::function<void()> make;
        fs::path folder;
        std::string cause;
    } cases[] = {
        {"a link to nothing", [&] { fs::create_symlink(elsewhere, file); }, dir.path(),
         "it is a symbolic link"},
        {"a link to a file elsewhere",
         [&] {
             std::ofstream(outside.path() / "other") << "x";
             fs::create_symlink(outside.path() / "other", file);
         },
         dir.path(), "it is a symbolic link"},
        {"a named pipe", [&] { ASSERT_TRUE(testing_support::MakeNamedPipe(file)); }, dir.path(),
         "it is a named pipe"},
        {"a directory", [&] { fs::create_directory(file); }, dir.path(), "it is a directory"},
        {"no folder", [] {}, dir.path() / "missing", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        c.make();
        const auto before = testing_support::EntriesUnder(dir.path());
        const auto outsideBefore = testing_support::EntriesUnder(outside.path());
        LogCapture capture;
        LogOutput::SetStandardError(false);
        LogOutput::OpenFile(c.folder);
        Debug::Log("after the warning");
        LogOutput::CloseFile();
        LogOutput::SetStandardError(true);
        EXPECT_EQ(capture.Texts(),
                  (std::vector<std::string>{"cannot open the log file " +
                                                (c.folder / "kestrova.log").string() + ": " +
                                                c.cause + "; the log goes to standard error only",
                                            "after the warning"}));
        EXPECT_EQ(capture.Lines().front().level, LogLevel::Warning);
        EXPECT_EQ(testing_support::EntriesUnder(dir.path()), before);
        EXPECT_EQ(testing_support::EntriesUnder(outside.path()), outsideBefore);
    }
}

TEST(Log, LinesFromOtherThreadsAreCaptured) {
    LogCapture capture;
    std::thread worker([] { Debug::Log("from a worker"); });
    // Joining first makes sure the line has been logged before the capture is searched.
    worker.join();
    EXPECT_TRUE(capture.Contains("from a worker"));
}

}  // namespace
}  // namespace engine
