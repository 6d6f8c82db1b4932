#pragma once
// Parks a spawned group and switches it on only while the player is near:
// every UpdateFrequency seconds of game time it shows the holder's members
// when the player is within deactivateDistance, hides them between that and
// despawnDistance, and leaves them as they are farther out (the spawner's
// despawn pass releases them there). Once its holder is empty the node goes
// back to the pool (or is destroyed when it did not come from one).

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class SpawnNode : public engine::ComponentOf<SpawnNode> {
public:
    std::int32_t CurrentChildren = 0;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> SpawnNodeParent;
    engine::Ref<engine::GameObject> ChildrenHolder;
    engine::Ref<engine::GameObject> ObjectPool;
    float Distance = 0.0f;
    bool UsingObjectPooling = false;
    std::int32_t despawnDistance = 0;
    std::int32_t deactivateDistance = 0;
    float UpdateFrequency = 1.0f;  // seconds

    // Starts the repeating check (again, for a node reused from the pool).
    void Initialize();
    void CheckNode();

protected:
    void Start() override;

private:
    engine::Routine CheckRepeatedly();
    engine::RoutineHandle m_checks;
};

}  // namespace game
