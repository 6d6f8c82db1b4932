#pragma once
// The names of the hunt's and the menus' sounds, as the game asks the audio
// module for them. The clips themselves are the content's (generated at
// start-up under these names).

#include <string>
#include <string_view>

namespace game::sounds {

inline constexpr std::string_view kPurchase = "ui/purchase";
inline constexpr std::string_view kAdvertReward = "ui/advert_reward";
inline constexpr std::string_view kLevelUp = "ui/level_up";
inline constexpr std::string_view kPause = "ui/pause";
inline constexpr std::string_view kResume = "ui/resume";
inline constexpr std::string_view kSkill = "skill/use";
inline constexpr std::string_view kWinStinger = "stinger/win";
inline constexpr std::string_view kLoseStinger = "stinger/lose";
inline constexpr std::string_view kCalmMusic = "music/hunt_calm";    // loops
inline constexpr std::string_view kTenseMusic = "music/hunt_tense";  // loops, as long as the calm

// Footsteps by the ground underfoot.
enum class Ground { Sand, Grass, Rock, Water };
inline constexpr int kGroundCount = 4;
std::string StepSound(Ground ground);  // "step/sand", "step/grass", ...

// The player's animal, by the tail of its model's name ("player_lion"):
// "attack/player_lion", "call/player_lion", "hurt/player_lion", "death/player_lion".
std::string PlayerSound(std::string_view what, std::string_view model);
// A hunted kind, by its type's name: "hurt/Zebra", "death/Zebra", "alarm/Zebra".
std::string CreatureSound(std::string_view what, std::string_view kind);

}  // namespace game::sounds
