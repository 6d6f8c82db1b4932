#pragma once
// The game's state as a replay compares it with its recording. A check holds one fingerprint
// for each member of the control protocol's "state" report (scene, wallets, prefs, profile,
// creatures, ...) and one of the random generator, so a difference is named by the part it is
// in; the input's fingerprint covers everything a frame read from the devices.
//
// The saves are the data folder's files that carry the player's progress and settings: not the
// log, the lock, a recording (in replays/ or kept next to the log), a set-aside copy
// (NAME.corrupt-<time> and the like) or a temporary file. A run's recording starts from them;
// its end compares them, less the window's size, which a replay in another window or none
// cannot equal.

#include <filesystem>
#include <string>
#include <vector>

#include "app/recording.h"

namespace app {

Json StateCheckpoint();
std::string InputFingerprint();

// The saves under `folder`, each whole.
std::vector<SaveFile> ReadSaves(const std::filesystem::path& folder);
// The saves an end compares, by name: {"prefs.sqlite3": "<fingerprint>", ...}.
Json SavedFiles(const std::filesystem::path& folder);

}  // namespace app
