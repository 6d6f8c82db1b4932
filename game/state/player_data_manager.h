#pragma once
// The scene's way to the shared profile: PlayerDataManager::Instance().playerData->player.
// Go through playerData each time; LoadData replaces the record.

#include "engine/core/ref.h"
#include "game/common/singleton.h"
#include "game/state/player_data.h"

namespace game {

class PlayerDataManager : public Singleton<PlayerDataManager> {
public:
    engine::Ref<PlayerData> playerData;  // set in the scene
};

}  // namespace game
