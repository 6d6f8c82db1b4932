#pragma once
// "--replay FILE": plays a run's recording (recording.h) back and checks that it ends the same.
//
// The recording must be of this build (its version and commit) and this content (its hash),
// else it is refused with exit code 1. The replay starts from the recorded saves, written as
// regular files into the data folder --data-dir names (which must hold no files) or a
// temporary one, with the recorded seed and screen; headless, or in a window with
// --replay-window (whose own keys, pointer and size then reach nothing). Every frame gets the
// recorded device events, control ops and frame length; the bot is off: its keys and clicks
// are in the recording. Each frame that read input compares the input, each check the state
// part by part, and the end the state, the exit code and the saved files.
//
// It prints one JSON line on standard output:
//   {"replayed": "run.kestrova-replay", "frames": 1372, "checks": 22, "end": "matched"}
// with "end" "matched" (exit code 0), "differs" (exit code 4, and "difference": {"frame",
// "part", "what"}, the first one found; a line on standard error says it too) or "cut short"
// (exit code 0: a recording whose run was killed while writing plays to its last frame, and a
// line on standard error says so).

namespace app {

struct CommandLine;

inline constexpr int kExitReplayDiffers = 4;

int RunReplay(const CommandLine& options);

}  // namespace app
