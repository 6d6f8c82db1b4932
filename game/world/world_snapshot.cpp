#include "game/world/world_snapshot.h"

#include "game/world/world_clock.h"

namespace game {

engine::storage::Json WorldSnapshot() {
    const WorldClock* clock = WorldClock::Current();
    if (clock == nullptr) {
        return engine::storage::Json();
    }
    return {{"timeOfDay", clock->hour},
            {"sunElevation", clock->sunElevation()},
            {"weather", clock->weather}};
}

}  // namespace game
