/*
 * Starts the game with pipes on its standard input and output and its standard error in a file,
 * then talks to it one line at a time. A request writes a line, waits for a line back and parses
 * it as JSON; bytes read beyond that line stay buffered for the next read. The process id and both
 * pipe ends are -1 when there is nothing behind them, and the methods that use them test for that.
 * Waiting for the exit reaps the child and clears the id, so it yields a code once.
 */
#include "tests/e2e/kestrova_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Resetting to -1 lets the destructor run after CloseInput or CloseOutput without closing a number
// that has since been given to another file.
void ClosePipeEnd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

constexpr unsigned kNobody = 65534;

bool RunsAsRoot() {
    return geteuid() == 0;
}

}  // namespace

// This has to follow the same condition as the setpriv prefix in the constructor: the id changes
// only when the tests run as root.
unsigned UnprivilegedUid() {
    return RunsAsRoot() ? kNobody : geteuid();
}

KestrovaProcess::KestrovaProcess(const std::vector<std::string>& args,
                                 std::filesystem::path errorFile,
                                 const std::vector<std::string>& environment,
                                 const std::vector<int>& closed, const SpawnOptions& spawn)
    : m_errorFile(std::move(errorFile)) {
    // Close-on-exec on every end, so a second child never holds this one's input open.
    int toChild[2];
    int fromChild[2];
    // Returning here leaves the process id and both ends at -1, so Send, ReadLine and WaitExit
    // report failure at once.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot make pipes";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry close-on-exec, so the child keeps its standard streams
    // while the original pipe ends vanish at exec.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added. Closing comes last so that it removes the
    // streams just put in place; earlier, dup2 or open would fill the number again.
    for (int fd : closed) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }

    std::vector<std::string> argvText;
    // setpriv changes the ids and then executes the game in the same process, so m_pid is still
    // the game's own id for signals and waiting.
    if (spawn.unprivileged && RunsAsRoot()) {
        const std::string id = std::to_string(kNobody);
        argvText = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
    }
    argvText.push_back(KESTROVA_BINARY);
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into argvText, so it must be complete before this loop and unchanged
    // until the spawn; growing it could move the strings.
    for (auto& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environmentText = environment;
    std::vector<char*> envp;
    // A variable given here replaces the inherited one: with both, getenv would find the
    // inherited one first.
    const auto overridden = [&](std::string_view inherited) {
        // The equals sign is kept in the name, so inherited "HOME=/a" is replaced by "HOME=/b" but
        // not by "HOMEDIR=/b".
        const auto name = inherited.substr(0, inherited.find('=') + 1);
        for (const auto& variable : environment) {
            if (variable.starts_with(name)) {
                return true;
            }
        }
        return false;
    };
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!overridden(*variable)) {
            envp.push_back(*variable);
        }
    }
    for (auto& variable : environmentText) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A signal mask survives exec, which is how the game receives it. Without the flag set below,
    // the mask in the attributes would be ignored.
    if (!spawn.blockedSignals.empty()) {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : spawn.blockedSignals) {
            sigaddset(&blocked, signal);
        }
        posix_spawnattr_setsigmask(&attributes, &blocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    // posix_spawn returns the error number itself instead of setting errno, and takes the program
    // as a path without searching PATH.
    int failed =
        posix_spawn(&m_pid, argvText[0].c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends must be closed here too. While this process held the writing end of the
    // output pipe, ReadLine would never see the end of output after the game exits.
    close(toChild[0]);
    close(fromChild[1]);
    m_input = toChild[1];
    m_output = fromChild[0];
    if (failed != 0) {
        m_pid = -1;
        ADD_FAILURE() << "cannot start " << KESTROVA_BINARY;
    }
}

KestrovaProcess::~KestrovaProcess() {
    ClosePipeEnd(m_input);
    ClosePipeEnd(m_output);
    // The test for a positive id matters: kill with -1 would signal every process it may reach.
    // Waiting after the kill leaves no zombie behind.
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::vector<std::string> KestrovaProcess::ControlArgs(const std::filesystem::path& dataDir) {
    return {"--headless", "--data-dir", dataDir.string(), "--seed", "1", "--control", "-"};
}

bool KestrovaProcess::Send(std::string_view line) {
    std::string text = std::string(line) + "\n";
    std::size_t done = 0;
    // A pipe may take only part of the text, so writing resumes at the first unsent byte. With the
    // input closed the loop is skipped and the result is false, since the text holds at least the
    // line break.
    while (m_input >= 0 && done < text.size()) {
        ssize_t wrote = write(m_input, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return done == text.size();
}

std::optional<std::string> KestrovaProcess::ReadLine(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        // The buffer is searched before the deadline is looked at, so a complete line already
        // received is returned even with no time left. After a chunk "a\nb\nc", two calls return a
        // and b without reading; c waits for its line break.
        std::size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        // The time left is worked out anew on each pass, so partial lines and interrupted polls do
        // not extend the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (m_output < 0 || left.count() <= 0) {
            return std::nullopt;
        }
        pollfd output{m_output, POLLIN, 0};
        int ready = poll(&output, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        std::array<char, 4096> chunk;
        ssize_t got = read(m_output, chunk.data(), chunk.size());
        if (got <= 0) {
            return std::nullopt;  // the game closed its output
        }
        m_pending.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

Json KestrovaProcess::Request(std::string_view line) {
    if (!Send(line)) {
        ADD_FAILURE() << "cannot send " << line << "\nstandard error:\n" << ErrorOutput();
        return nullptr;
    }
    auto reply = ReadLine();
    if (!reply) {
        ADD_FAILURE() << "no reply to " << line << "\nstandard error:\n" << ErrorOutput();
        return nullptr;
    }
    // The last argument turns exceptions off, so broken JSON comes back as discarded. A reply
    // whose "ok" is false still passes: judging it is left to the caller.
    Json parsed = Json::parse(*reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok")) {
        ADD_FAILURE() << "reply to " << line << " is not a reply: " << *reply;
        return nullptr;
    }
    return parsed;
}

void KestrovaProcess::CloseInput() {
    ClosePipeEnd(m_input);
}

void KestrovaProcess::CloseOutput() {
    ClosePipeEnd(m_output);
}

void KestrovaProcess::Signal(int signal) {
    if (m_pid > 0) {
        kill(m_pid, signal);
    }
}

// Polls every 20 ms without blocking. The id is cleared once reaped, because the system may reuse
// it; a later call then returns none. An end by SIGKILL, signal 9, reads as 137.
std::optional<int> KestrovaProcess::WaitExit(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (m_pid > 0) {
        int status = 0;
        pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        }
        if (Clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

std::string KestrovaProcess::ErrorOutput() const {
    std::ifstream in(m_errorFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::chrono::duration<double>> KestrovaProcess::CpuTime() const {
    if (m_pid <= 0) {
        return std::nullopt;
    }
    std::ifstream in("/proc/" + std::to_string(m_pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold blanks; after it come the state and ten more fields,
    // then user and system time in clock ticks.
    std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int i = 0; i < 11; ++i) {
        fields >> skipped;
    }
    long long userTicks = 0;
    long long systemTicks = 0;
    if (!(fields >> userTicks >> systemTicks)) {
        return std::nullopt;
    }
    // With 100 ticks a second, 150 user and 100 system ticks make 2.5 seconds.
    return std::chrono::duration<double>(static_cast<double>(userTicks + systemTicks) /
                                         static_cast<double>(sysconf(_SC_CLK_TCK)));
}

Finished RunToEnd(const std::vector<std::string>& args, const std::filesystem::path& errorFile,
                  const std::vector<std::string>& environment, const SpawnOptions& spawn) {
    KestrovaProcess process(args, errorFile, environment, {}, spawn);
    process.CloseInput();
    // The exit is awaited before the error file is read, so the text is complete. Past the
    // deadline the code is empty, and the destructor kills the game on return.
    auto exitCode = process.WaitExit();
    return {exitCode, process.ErrorOutput()};
}

}  // namespace e2e
