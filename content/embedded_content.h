#pragma once
// The content files built into the binary (content/data at build time).

#include <optional>
#include <string_view>
#include <vector>

namespace content {

// The text of a file of content/data by its path there ("campaign.json",
// "economy.json", "ui/hud.json", "strings/en.json"); nullopt for any other name.
std::optional<std::string_view> EmbeddedText(std::string_view fileName);
// Every file built in, by that path, in a fixed order.
std::vector<std::string_view> EmbeddedNames();

}  // namespace content
