#pragma once
// The built kestrova as a child process, driven through its standard input and output the way
// tools and bots drive it. Every wait has a deadline, so a hung game fails the test instead of
// hanging it; a child still running when the fixture goes is killed.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

using Json = nlohmann::ordered_json;

// The sanitizer build starts slowly, and a window drawn by software OpenGL on a busy machine
// can take seconds a frame; these are deadlines, not expectations.
inline constexpr std::chrono::seconds kReplyTimeout{120};
inline constexpr std::chrono::seconds kExitTimeout{180};

// The step from the start to a menu whose windows have run their first frame: the splash
// scene loads the menu over several frames.
inline constexpr int kFramesToMenu = 10;
inline constexpr std::string_view kStepToMenu = R"({"op":"step","frames":10})";

// How the game is started, beyond its arguments and environment.
struct SpawnOptions {
    // Blocked when the game starts, as a parent that blocks them would pass them on.
    std::vector<int> blockedSignals;
    // As the user "nobody" when the tests run as root, for whom no file permission holds.
    bool unprivileged = false;
};

// The user id the game runs as with `unprivileged` set (this process's own otherwise).
unsigned UnprivilegedUid();

class KestrovaProcess {
public:
    // Starts kestrova with `args` and this process's environment plus `environment`
    // ("NAME=value" each, replacing an inherited NAME); its standard error is written to
    // `errorFile`. The descriptors in `closed` (1 for standard output, 2 for standard error) start
    // closed in the game.
    KestrovaProcess(const std::vector<std::string>& args, std::filesystem::path errorFile,
                    const std::vector<std::string>& environment = {},
                    const std::vector<int>& closed = {}, const SpawnOptions& spawn = {});
    ~KestrovaProcess();
    KestrovaProcess(const KestrovaProcess&) = delete;
    KestrovaProcess& operator=(const KestrovaProcess&) = delete;

    // The usual way in: --headless --data-dir DIR --seed 1 --control -
    static std::vector<std::string> ControlArgs(const std::filesystem::path& dataDir);

    bool Send(std::string_view line);  // adds the line break
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = kReplyTimeout);

    // Sends one line and parses the reply line; a missing or broken reply fails the test and
    // reads as null.
    Json Request(std::string_view line);

    void CloseInput();
    void CloseOutput();  // as a reader who goes away
    void Signal(int signal);
    // The exit code (128 + signal number when a signal ended it), none past the deadline.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout = kExitTimeout);

    std::string ErrorOutput() const;  // what it wrote to standard error so far
    pid_t pid() const { return m_pid; }

    // Processor time (user and system) the running game has used so far; none once it ended.
    std::optional<std::chrono::duration<double>> CpuTime() const;

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_pending;
    std::filesystem::path m_errorFile;
};

// Runs kestrova with `args` to its end (input closed at once); returns the exit code and the
// standard error.
struct Finished {
    std::optional<int> exitCode;
    std::string errorOutput;
};
Finished RunToEnd(const std::vector<std::string>& args, const std::filesystem::path& errorFile,
                  const std::vector<std::string>& environment = {}, const SpawnOptions& spawn = {});

}  // namespace e2e
