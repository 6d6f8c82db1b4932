#include "packages/creature_ai/player_damage_receiver.h"

#include "engine/core/game_object.h"

namespace creature_ai {

PlayerDamageReceiver* PlayerDamageReceiver::Find(const engine::GameObject& object) {
    for (const engine::Transform* at = &object.transform(); at != nullptr;
         at = at->parent().get()) {
        for (const auto& component : at->gameObject().components()) {
            if (auto* receiver = engine::ComponentAs<PlayerDamageReceiver>(component.get())) {
                return receiver;
            }
        }
    }
    return nullptr;
}

}  // namespace creature_ai
