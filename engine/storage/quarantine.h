#pragma once
// Stored data that cannot be read is moved aside, never deleted and never
// silently overwritten: the player (or a bug report) can still recover it,
// and the game goes on as if the file were missing.

#include <filesystem>
#include <string_view>

namespace engine::storage {

// Renames the file to "<name>.corrupt-<UTC time>" in the same folder, for
// example "saveload.json.corrupt-20261223T041500Z" ("-2", "-3", ... are added
// when that name is taken), and logs one error line naming the file, the
// reason and the new name. Returns the new path, or an empty path when the
// file could not be moved (the error line says so).
std::filesystem::path Quarantine(const std::filesystem::path& file, std::string_view reason);

// The same for stored data that is not a file of its own (a preference value):
// writes bytes atomically under the name Quarantine would give `file`, which
// itself is never created, and logs one error line. Returns the new path, or
// an empty path when it could not be written.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view bytes,
                               std::string_view reason);

// Before `file` is written over with `bytes`: its current content is copied to
// "<name>.<label>-<UTC time>" (for example "saveload.json.before-reset-20261223T041500Z")
// with a warning line "<file> <reason>; kept the previous file as <copy>".
// Nothing is copied when there is no file or it already holds `bytes`. False,
// after an error line, when a copy was needed and could not be made: the caller
// must then leave the file as it is.
bool KeepAsideBeforeReplacing(const std::filesystem::path& file, std::string_view bytes,
                              std::string_view label, std::string_view reason);

// The same for stored data that is not a file of its own (a preference value):
// `previous`, the value as it was, is written atomically to
// "<name>.<label>-<UTC time><extension>" beside `file`, which itself is never
// created (for example "SaveMapData.before-repair-20261223T041500Z.json";
// "-2", "-3", ... come before the extension), with a warning line
// "<file> <reason>; kept the previous value as <copy>". False, after an error
// line, when it could not be written: the caller must then leave the value as
// it is.
bool KeepValueAside(const std::filesystem::path& file, std::string_view previous,
                    std::string_view label, std::string_view extension, std::string_view reason);

}  // namespace engine::storage
