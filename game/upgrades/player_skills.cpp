#include "game/upgrades/player_skills.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/common/sound_names.h"
#include "game/state/effect_sound.h"
#include "game/state/settings_store.h"

namespace game {

std::string SkillAction(std::size_t slot) {
    return "skill" + std::to_string(slot + 1);
}

void PlayerSkills::Start() {
    playerDataManager = engine::FindObjectOfType<PlayerDataManager>();
    const std::vector<Skill>* owned = nullptr;
    if (playerDataManager && playerDataManager->playerData) {
        owned = &playerDataManager->playerData->player.skills;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (owned != nullptr && i < owned->size()) {
            slot.damagePercent = (*owned)[i].damagePercent;
            slot.coolDownTime = (*owned)[i].coolDownTime;
            slot.unlock = (*owned)[i].unlock;
        } else {
            slot.unlock = false;
        }
        if (slot.btnSkill) {
            const int index = static_cast<int>(i);
            slot.btnSkill->onClick.AddListener(this, [this, index] { Use(index); });
        }
        ShowSlot(slot);
        ShowKey(slot, i);
    }
}

// The player may rebind the skill's key from the pause window: the slot follows.
void PlayerSkills::ShowKey(Slot& slot, std::size_t index) const {
    const engine::ActionBinding* binding = engine::Input::GetActionBinding(SkillAction(index));
    const std::optional<engine::KeyCode> key = binding != nullptr && !binding->keys.empty()
                                                   ? std::optional(binding->keys.front())
                                                   : std::nullopt;
    if (!slot.txtKey || slot.keyShown == key) {
        return;
    }
    slot.txtKey->SetText(key ? KeyCaption(*key) : "");
    slot.keyShown = key;
}

// The buttons outlive the player's animal when it falls before the HUD goes.
void PlayerSkills::OnDestroy() {
    for (Slot& slot : slots) {
        if (slot.btnSkill) {
            slot.btnSkill->onClick.RemoveListener(this);
        }
    }
}

bool PlayerSkills::Ready(int index) const {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) {
        return false;
    }
    const Slot& slot = slots[static_cast<std::size_t>(index)];
    return slot.unlock && slot.coolDownLeft <= 0.0f;
}

bool PlayerSkills::Use(int index) {
    if (!isActiveAndEnabled() || engine::Time::timeScale() == 0.0f || !Ready(index)) {
        return false;
    }
    Slot& slot = slots[static_cast<std::size_t>(index)];
    slot.activeLeft = slot.activeTime;
    slot.coolDownLeft = slot.coolDownTime;
    ShowSlot(slot);
    PlayEffectSound(sounds::kSkill);
    return true;
}

// Percentages are summed, not compounded: 20 and 30 give 1.5, not 1.56.
float PlayerSkills::DamageMultiplier() const {
    int percent = 0;
    for (const Slot& slot : slots) {
        if (slot.activeLeft > 0.0f) {
            percent += slot.damagePercent;
        }
    }
    return 1.0f + static_cast<float>(percent) / 100.0f;
}

int PlayerSkills::BoostDamage(int damage) const {
    // lround takes halves away from zero: 25 points at 1.5 make 37.5 and count as 38.
    return static_cast<int>(std::lround(static_cast<float>(damage) * DamageMultiplier()));
}

void PlayerSkills::Update() {
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        slot.activeLeft = std::max(0.0f, slot.activeLeft - dt);
        slot.coolDownLeft = std::max(0.0f, slot.coolDownLeft - dt);
        if (engine::Input::GetActionDown(SkillAction(i))) {
            Use(static_cast<int>(i));
        }
        ShowSlot(slot);
        ShowKey(slot, i);
    }
}

void PlayerSkills::ShowSlot(const Slot& slot) const {
    const bool cooling = slot.coolDownLeft > 0.0f;
    if (slot.btnSkill) {
        slot.btnSkill->SetInteractable(slot.unlock && !cooling);
    }
    if (slot.imgLock) {
        slot.imgLock->gameObject().SetActive(!slot.unlock);
    }
    if (slot.imgActive) {
        slot.imgActive->gameObject().SetActive(slot.activeLeft > 0.0f);
    }
    if (slot.imgCoolDown) {
        slot.imgCoolDown->gameObject().SetActive(cooling);
        // Guards the division by the full cool-down.
        if (cooling && slot.coolDownTime > 0.0f) {
            slot.imgCoolDown->SetFillAmount(slot.coolDownLeft / slot.coolDownTime);
        }
    }
    if (slot.txtCoolDown) {
        // Rounding up keeps "0" from showing during a cool-down: 2.1 reads "3" and 0.2 reads "1".
        std::string text = cooling ? std::to_string(static_cast<int>(std::ceil(slot.coolDownLeft)))
                                   : std::string();
        // This runs every frame, so the label is set only when its text differs.
        if (slot.txtCoolDown->text() != text) {
            slot.txtCoolDown->SetText(std::move(text));
        }
    }
}

}  // namespace game
