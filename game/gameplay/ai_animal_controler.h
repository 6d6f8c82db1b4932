#pragma once
// The kill handler of a hunted creature, bound in the creature's template to
// the creature AI's death event. A death counts in the mission, the profile
// and the stored total; in a story mission it marks the first unkilled target
// entry of the creature's kind and hides its icon, and once every entry is
// killed the mission is won winDelay seconds later; in survival it pays the
// kill and removes the body survivalBodyTime seconds later.
//
// The timed routines run on this component: the creature's object must outlive
// the win delay (the creature AI keeps a body for at least 30 s).

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/campaign/maps_data.h"

namespace game {

class AiAnimalControler : public engine::ComponentOf<AiAnimalControler> {
public:
    Animaltype animaltype = Animaltype::Buffalo;
    int totalkill = 0;  // nothing reads or writes it

    float winDelay = 3.0f;          // game seconds from the last target's death to the win
    float survivalBodyTime = 5.0f;  // game seconds a survival body stays
    bool isTarget = false;          // spawned for one of the mission's target entries

    void AnimalDead();
    engine::Routine KillAllEnemy();
    engine::Routine DestroyAi();
};

}  // namespace game
