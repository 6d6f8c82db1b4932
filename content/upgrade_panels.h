#pragma once
// The upgrade panels and the mission's skill bar, built from content.
//
// The two panels are the attributes and skills tabs of the animal selection
// screen: build each once into the tab's object of the screen's template and
// the screen made from it hosts a working panel (it needs the menu's
// GameManager: wallets, profile holder, screen registry). The panel roots are
// named after their components, "AttributeManager" and "SkillsManager", and
// fill the tab.
//
//   engine::GameObject& tab = engine::Templates::Create("winAttribute", screen.transform());
//   content::BuildAttributePanel(tab.transform(), content::Economy().upgrades);
//
// The skill bar is the mission's hook: InstallPlayerSkills puts a PlayerSkills
// component on the player's animal and a row of skill slots ("SkillBar" with
// "SkillSlot0", "SkillSlot1", ...) under the HUD's rectangle, bound to keys 1
// to 9 and the slots' buttons. Damage dealt by the player goes through
// PlayerSkills::BoostDamage (or DamageMultiplier).

#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class PlayerData;
class PlayerSkills;
struct UpgradeSteps;
}  // namespace game

namespace content {

// `tab` must be a template; `steps` are the economy's upgrade steps.
engine::GameObject& BuildAttributePanel(engine::Transform& tab, const game::UpgradeSteps& steps);
// `profile` is the profile asset: its skills give the damage and cool-down the
// list shows, and the lock overlays start from its flags.
engine::GameObject& BuildSkillsPanel(engine::Transform& tab,
                                     const std::vector<SkillContent>& skills = Skills(),
                                     const game::PlayerData& profile = Profile());

// `hud` is a live object with a rectangle under a canvas; the bar sits along
// its bottom edge.
game::PlayerSkills& InstallPlayerSkills(engine::GameObject& player, engine::Transform& hud,
                                        const std::vector<SkillContent>& skills = Skills());

}  // namespace content
