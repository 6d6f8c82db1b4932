/*
 * Forwards a click to the panel, which must be set.
 */
#include "game/upgrades/skill_list_entry.h"

#include "game/upgrades/skills_manager.h"

namespace game {

void SkillListEntry::OnClick() {
    skillsManager->OnSkillClick(index);
}

}  // namespace game
