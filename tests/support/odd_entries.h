#pragma once
// Things other than files, put where the game keeps a file, and a look at a folder that sees
// them as they are (links unfollowed), for the tests that check that the game leaves them alone.

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// Each returns false when this system does not let the test make one here.
bool MakeNamedPipe(const std::filesystem::path& path);
bool MakeSocket(const std::filesystem::path& path);  // its file stays once the socket is closed
bool MakeDevice(const std::filesystem::path& path);  // a character device like /dev/null: root only

// Every entry under `folder`, by its path relative to it: "file: <content>", "folder",
// "link to <target>", "named pipe", "socket" or "device". Nothing is opened but files.
std::map<std::string, std::string> EntriesUnder(const std::filesystem::path& folder);

}  // namespace testing_support
