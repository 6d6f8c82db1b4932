#pragma once
// The game's sounds: no sound files ship with the game. Their recipes are
// registered by name at start-up, so scenes and game code ask for a clip by
// the names below; each is synthesised the first time it is asked for.

#include <string>
#include <string_view>

#include "game/campaign/maps_data.h"
#include "game/common/sound_names.h"

namespace engine::audio {
class ClipRegistry;
}

namespace content {

inline constexpr std::string_view kClickPlaySound = "click/play";    // the play and arrow buttons
inline constexpr std::string_view kClickOtherSound = "click/other";  // every other menu button
inline constexpr std::string_view kMenuMusic = "music/menu";         // loops
inline constexpr std::string_view kAttackSound = "attack";
inline constexpr std::string_view kHitSound = "hit";
inline constexpr std::string_view kWinStinger = game::sounds::kWinStinger;
inline constexpr std::string_view kLoseStinger = game::sounds::kLoseStinger;
inline constexpr std::string_view kRainSound = "weather/rain";  // loops
inline constexpr std::string_view kWindSound = "weather/wind";  // loops

std::string AmbienceSound(int mapId);          // "ambience/<map Id>", loops
std::string CallSound(game::Animaltype kind);  // "call/<kind>", e.g. "call/Zebra"

// Adds every sound above: one ambience per map of the campaign, one call per
// kind of animal; and the hunt's and menus' sounds of game/common/sound_names.h:
// the playable animals' strikes, calls, cries of pain and death, each hunted
// kind's cries and alarm call, footsteps on each ground, the purchase, advert,
// pause, resume, level-up and skill sounds, and the hunt's two music layers.
void AddGeneratedSounds(engine::audio::ClipRegistry& clips, const game::MapsData& campaign);

}  // namespace content
