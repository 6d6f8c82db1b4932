#pragma once
// Where the content's files come from: a player's own copy of any of them in
// the folder $KESTROVA_CONTENT_DIR, and every other from the binary (content/data
// at build time). Names are paths below content/data: "campaign.json",
// "ui/hud.json", "strings/en.json".

#include <optional>
#include <string>

namespace content {

struct ContentFile {
    std::string label;  // the file as messages name it: "content/ui/hud.json", or its path
    std::string text;
};

// The player's copy when the folder holds one, else the built-in file; nullopt
// with *error when neither exists or the player's copy cannot be read.
std::optional<ContentFile> ReadContentFile(const std::string& name, std::string* error);

}  // namespace content
