#pragma once
// The content files built into the binary (content/data at build time).

#include <optional>
#include <string_view>

namespace content {

// The text of a file of content/data by its path there ("campaign.json",
// "ui/hud.json", "strings/en.json"); nullopt for any other name.
std::optional<std::string_view> EmbeddedText(std::string_view fileName);

}  // namespace content
