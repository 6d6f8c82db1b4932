#pragma once
// What the skip-mission and double-rewards adverts need of the mission being
// played. The gameplay scene's mission controller provides it; the advert
// controller asks for it only when a reward is due, so outside a mission
// there is none and those rewards pay nothing.

namespace game {

class MissionRewards {
public:
    // The played mission counts as won; the next one is unlocked and selected.
    virtual void UnlockNextLevel() = 0;
    // Reloads the gameplay scene, which then plays the navigator's new mission
    // (the success window's restart).
    virtual void RestartWithNextMission() = 0;
    // Pays the mission's coins, diamonds and experience once more.
    virtual void Doublerewards() = 0;

protected:
    ~MissionRewards() = default;
};

}  // namespace game
