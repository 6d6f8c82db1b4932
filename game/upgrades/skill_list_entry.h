#pragma once
// One entry of the skills panel's list: its button selects skill `index`.
// A component rather than a bound lambda, so that a panel made from a
// template keeps every entry pointed at its own copy of the panel.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class SkillsManager;

class SkillListEntry : public engine::ComponentOf<SkillListEntry> {
public:
    int index = 0;
    engine::Ref<SkillsManager> skillsManager;

    void OnClick();  // bound to the entry's button in the scene
};

}  // namespace game
