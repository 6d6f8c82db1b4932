/*
 * Switches an attacking part's colliders on and off and collects what a swing touches. Listeners
 * hear of a contact before the own-body and duplicate checks, so they can get colliders that never
 * enter the struck list.
 */
#include "packages/animal_controller/attack_trigger.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace animal_controller {

void AttackTrigger::SetLive(bool live) {
    // Only going from off to on clears the list, so it stays readable after the swing ends.
    if (live && !m_live) {
        m_struck.clear();
    }
    m_live = live;
    for (const engine::Ref<engine::Collider>& collider :
         gameObject().GetComponents<engine::Collider>()) {
        collider->SetEnabled(live);
    }
}

void AttackTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!m_live || &other.gameObject() == &gameObject()) {
        return;
    }
    ContactStarted.Invoke(other);
    // The animal's own body parts are not struck by its swing.
    if (other.transform().IsChildOf(transform().root())) {
        return;
    }
    const engine::Ref<engine::Collider> hit(&other);
    if (std::find(m_struck.begin(), m_struck.end(), hit) == m_struck.end()) {
        m_struck.push_back(hit);
    }
}

}  // namespace animal_controller
