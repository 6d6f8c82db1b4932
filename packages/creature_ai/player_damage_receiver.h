#pragma once
// Where a creature's attack on the player lands. The game's player health
// component implements it; the package never knows that component's type.

namespace engine {
class GameObject;
}

namespace creature_ai {

class PlayerDamageReceiver {
public:
    virtual void DamagePlayer(int DamageAmount) = 0;

    // The first component of the object, then of its parents, that implements
    // the interface; null when none does.
    static PlayerDamageReceiver* Find(const engine::GameObject& object);

protected:
    ~PlayerDamageReceiver() = default;
};

}  // namespace creature_ai
