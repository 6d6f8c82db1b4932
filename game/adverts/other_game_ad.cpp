/*
 * Hands the link unchanged to the engine, which opens it.
 */
#include "game/adverts/other_game_ad.h"

#include "engine/core/application.h"

namespace game {

void OtherGameAD::OtherGameADOnClick(const std::string& url) {
    engine::Application::OpenURL(url);
}

}  // namespace game
