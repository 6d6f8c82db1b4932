#pragma once
// Which of the first hunt's hints the player has seen through, kept in
// "hints.json" in the data folder ({"seen": ["move", "run"]}) so a hint never
// comes back once done. Read on first use; a file that cannot be read is
// moved aside and counts as none seen. Each new hint seen is written at once,
// atomically; without a data folder (tests) it is kept in memory only. The
// file is read again when the data folder changes.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class HintsSeen {
public:
    static bool Seen(std::string_view hint);
    // False when the file could not be written (the hint still counts as seen for this run).
    static bool MarkSeen(std::string_view hint);

private:
    static std::vector<std::string>& Loaded();
};

}  // namespace game
