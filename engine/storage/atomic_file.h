#pragma once
// Whole-file writes that never leave a torn file behind, and whole-file reads.
//
// WriteFileAtomically writes a temporary file next to the target, flushes it
// to the disk, renames it over the target and flushes the folder. A process
// killed at any moment leaves either the old or the new content.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

// True once the new content is durable under `file`. On any failure (disk
// full, folder missing or read-only, a failed fsync) the error is logged, the
// temporary file is removed, the old file stays as it was, and the result is
// false. A failed fsync is not retried: after one, the kernel may already have
// dropped the data, so a retry could report success for bytes never written.
// Only a file is replaced: a link, a pipe, a device or a folder at `file` is
// a failure and stays as it is (see OddEntry).
// The folder must exist.
// Every result is reported to the StorageStatus in use.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporary files (a dot, the file's name, ".tmp-" and six random
// characters) that writes killed half-way left in `folder` and logs how many. Only for a folder
// whose lock is held: then no other write can be under way. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

enum class LinkRule { Refuse, Follow };

// The whole content, or nullopt with *error (error must not be null) naming the file and the cause.
// Only a file is read, and never waited for: a pipe, a device or a folder is refused, and so is a
// link unless `links` says to follow it (the game's own files are never links; content a player
// put together may be).
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error,
                                    LinkRule links = LinkRule::Refuse);

}  // namespace engine::storage
