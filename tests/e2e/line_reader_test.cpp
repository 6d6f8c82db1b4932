/*
 * Feeds whole inputs to the line reader through a real file descriptor and compares the full
 * sequence of results with a table. Each input goes into a temporary file, is read until the
 * reader reports the end, and comes back as pairs of result and text. The table covers line
 * endings, a last line without one, and lengths on both sides of the limit.
 */
#include "app/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace app {
namespace {

using Result = LineReader::Result;

struct Read {
    Result result;
    std::string line;
    bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(const std::string& input) {
    testing_support::TempDir dir;
    auto file = dir.path() / "input";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is opened for reading.
    std::ofstream(file, std::ios::binary) << input;
    int fd = open(file.c_str(), O_RDONLY);
    LineReader reader(fd);
    std::vector<Read> reads;
    for (;;) {
        std::string line;
        Result result = reader.Next(line);
        // The text counts for a Line result alone; for the others it is blanked, so the table does
        // not depend on what the reader leaves in the string.
        reads.push_back({result, result == Result::Line ? line : ""});
        // The cap stops a reader that never reports End after 11 reads, well above the three the
        // longest case expects.
        if (result == Result::End || reads.size() > 10) {
            break;
        }
    }
    close(fd);
    return reads;
}

// An overlong line gives one TooLong however far it runs past the limit, and reading resumes after
// its line break.
TEST(LineReader, SplitsLinesAndSkipsOnesThatAreTooLong) {
    const std::string longest(LineReader::kMaxLineBytes, 'x');
    const std::string tooLong(LineReader::kMaxLineBytes + 1, 'x');
    struct Case {
        std::string name;
        std::string input;
        std::vector<Read> expected;
    };
    const std::vector<Case> cases{
        {"lines", "a\nb\n", {{Result::Line, "a"}, {Result::Line, "b"}, {Result::End, ""}}},
        {"carriage return and last line unterminated",
         "a\r\nb",
         {{Result::Line, "a"}, {Result::Line, "b"}, {Result::End, ""}}},
        {"blank lines are lines",
         "\n\n",
         {{Result::Line, ""}, {Result::Line, ""}, {Result::End, ""}}},
        {"longest line allowed", longest + "\n", {{Result::Line, longest}, {Result::End, ""}}},
        {"too long, then a good line",
         tooLong + "\nok\n",
         {{Result::TooLong, ""}, {Result::Line, "ok"}, {Result::End, ""}}},
        {"several chunks too long, then a good line",
         tooLong + tooLong + "\nok\n",
         {{Result::TooLong, ""}, {Result::Line, "ok"}, {Result::End, ""}}},
        {"too long at the end of input", tooLong, {{Result::TooLong, ""}, {Result::End, ""}}},
        {"several chunks too long at the end of input",
         tooLong + tooLong + "{\"op\":\"quit\"}",
         {{Result::TooLong, ""}, {Result::End, ""}}},
        {"nothing", "", {{Result::End, ""}}},
    };
    for (const auto& c : cases) {
        auto reads = ReadAll(c.input);
        EXPECT_EQ(reads.size(), c.expected.size()) << c.name;
        // A size mismatch does not end the test, so the loop stops at the shorter list to stay in
        // range.
        for (std::size_t i = 0; i < std::min(reads.size(), c.expected.size()); ++i) {
            EXPECT_EQ(reads[i].result, c.expected[i].result) << c.name << " #" << i;
            EXPECT_EQ(reads[i].line.size(), c.expected[i].line.size()) << c.name << " #" << i;
            // Comparing inside EXPECT_TRUE keeps a failure from printing two lines of the greatest
            // length.
            EXPECT_TRUE(reads[i].line == c.expected[i].line) << c.name << " #" << i;
        }
    }
}

}  // namespace
}  // namespace app
