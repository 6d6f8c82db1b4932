// Start-up: from starting the game's process to the first frame at which the main menu takes
// the player's input. Each iteration starts the built kestrova (`--headless --data-dir DIR
// --seed 1 --control -`), so the whole launcher path counts: loading the program, the data
// folder and its lock, the log file, the settings store, every module, the content, the
// generated sounds and sprites, the splash scene loading the menu. The game is stepped one
// frame at a time and, after each frame, the first button a player presses is clicked; the
// time ends with the first click the game takes. A measure from outside the process, because a
// start inside one would miss the program's own loading and could not be repeated in a fresh
// process.
//
// BM_StartUp/first: a new data folder, so the privacy notice's accept button is that first
// button. BM_StartUp/later: a folder in which the notice was accepted, so it is the main menu's
// play button. The counters give the frames it took and the median and p99 of the times.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kReplyTimeout = 30s;
constexpr auto kQuitTimeout = 30s;
// The last lines of the game's standard error that a failed start shows.
constexpr std::size_t kErrorLinesShown = 20;
constexpr int kFrameLimit = 600;
constexpr int kStarts = 20;  // of each kind

// The game as a child process on two pipes, commands in and replies out; its standard error
// goes to a file, so that a start that fails can say why.
class Game {
public:
    Game(const std::filesystem::path& dataFolder, const std::filesystem::path& errorFile) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) {
            return;
        }
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        const std::string folder = dataFolder.string();
        const std::string errors = errorFile.string();
        m_pid = fork();
        if (m_pid == 0) {
            // The copies dup2 makes stay open through exec; every pipe end closes there.
            const int error = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (dup2(in[0], STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0 || error < 0 ||
                dup2(error, STDERR_FILENO) < 0) {
                _exit(127);
            }
            const char* args[] = {KESTROVA_EXECUTABLE, "--headless", "--data-dir",
                                  folder.c_str(),      "--seed",     "1",
                                  "--control",         "-",          nullptr};
            execv(args[0], const_cast<char* const*>(args));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        m_output = out[0];
    }

    ~Game() {
        if (m_input >= 0) {
            close(m_input);
        }
        if (m_output >= 0) {
            close(m_output);
        }
        if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The reply to one command line; none when the game does not answer in time.
    std::optional<nlohmann::json> Request(const std::string& command) {
        const std::string line = command + "\n";
        if (m_pid <= 0 ||
            write(m_input, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return std::nullopt;
        }
        const auto deadline = bench_support::Clock::now() + kReplyTimeout;
        std::size_t end;
        while ((end = m_pending.find('\n')) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - bench_support::Clock::now());
            pollfd ready{m_output, POLLIN, 0};
            char buffer[4096];
            ssize_t got = 0;
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
                (got = read(m_output, buffer, sizeof buffer)) <= 0) {
                return std::nullopt;
            }
            m_pending.append(buffer, static_cast<std::size_t>(got));
        }
        auto reply = nlohmann::json::parse(m_pending.substr(0, end), nullptr, false);
        m_pending.erase(0, end + 1);
        if (reply.is_discarded()) {
            return std::nullopt;
        }
        return reply;
    }

    // Quits as a player would (the game saves) and waits for the process to end; a game that
    // has not ended by the deadline is killed, and the quit failed.
    bool Quit() {
        if (m_pid <= 0) {
            return false;
        }
        const bool saved = Request(R"({"op":"quit"})").has_value();
        const auto deadline = bench_support::Clock::now() + kQuitTimeout;
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(m_pid, &status, WNOHANG)) == 0 &&
               bench_support::Clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        if (ended == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        return saved && ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_pending;
};

// Where a started game's standard error goes: beside its data folder, which the first-start
// benchmark removes before every start.
std::filesystem::path ErrorFile(const bench_support::BenchFolder& base) {
    return base.path() / "game_stderr.txt";
}

// `why`, and the last lines the game wrote to its standard error.
std::string FailedStart(const std::string& why, const std::filesystem::path& errorFile) {
    std::ifstream in(errorFile);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        if (last.size() > kErrorLinesShown) {
            last.pop_front();
        }
    }
    std::string message = why + "; the game's standard error ends:";
    for (const std::string& line : last) {
        message += "\n  " + line;
    }
    return last.empty() ? why + "; the game wrote nothing to its standard error" : message;
}

// Starts the game and steps it until `button` takes a click; the frames that took, or none
// when the game failed or never offered the button.
std::optional<int> StartUntilUsable(const bench_support::BenchFolder& base, const char* button,
                                    std::optional<Game>& game) {
    game.emplace(base.path() / "data", ErrorFile(base));
    const std::string click = nlohmann::json{{"op", "click"}, {"path", button}}.dump();
    for (int frames = 1; frames <= kFrameLimit; ++frames) {
        const auto stepped = game->Request(R"({"op":"step","frames":1})");
        const auto clicked = stepped ? game->Request(click) : std::nullopt;
        if (!clicked) {
            return std::nullopt;
        }
        if ((*clicked)["ok"] == true) {
            return frames;
        }
    }
    return std::nullopt;
}

void BM_StartUp(benchmark::State& state, bool later) {
    bench_support::BenchFolder base;
    const char* button = later ? "MainMenu/btnPlay" : "btnAccept";
    std::optional<Game> game;
    if (later) {
        if (!StartUntilUsable(base, "btnAccept", game) || !game->Quit()) {
            state.SkipWithError(
                FailedStart("the game did not start to accept the privacy notice", ErrorFile(base))
                    .c_str());
            return;
        }
    }
    bench_support::Samples times;
    int frames = 0;
    for (auto _ : state) {
        if (!later) {
            std::filesystem::remove_all(base.path() / "data");
        }
        const auto began = bench_support::Clock::now();
        const auto usable = StartUntilUsable(base, button, game);
        const auto time = bench_support::Clock::now() - began;
        if (!usable || !game->Quit()) {
            state.SkipWithError(
                FailedStart("the game did not start to a usable main menu", ErrorFile(base))
                    .c_str());
            return;
        }
        frames = *usable;
        times.Add(time);
        state.SetIterationTime(std::chrono::duration<double>(time).count());
    }
    times.Report(state, "ms", 1e-3);
    state.counters["frames"] = frames;
}
BENCHMARK_CAPTURE(BM_StartUp, first, false)
    ->Iterations(kStarts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, later, true)
    ->Iterations(kStarts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);  // a game that died is a failed start, not the end of the benchmark
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            std::printf("\nsummary: process start to the first frame the main menu takes input\n");
            for (const char* name : {"first", "later"}) {
                const auto* run =
                    reporter.FindManualTime(std::string("BM_StartUp/") + name, kStarts);
                if (run != nullptr) {
                    auto c = run->counters;
                    std::printf("%-6s start: median %7.1f ms  p99 %7.1f ms  (%.0f frames)\n", name,
                                c["ms_median"].value, c["ms_p99"].value, c["frames"].value);
                }
            }
        });
}
