/*
 * Gives tests an animal that is ready to be driven and the references they need to watch it. Input
 * goes in through the controller, which raises the flag on the body, and the jaw's trigger is tied
 * to that same flag. The attack times and damage amounts are fixed here, so tests can work out
 * frames and numbers from them.
 */
#pragma once
// The player's animal as the game's templates build it: a body with a
// character mover, the attack flag and the controller, and a jaw in front with
// its attack trigger.

#include "engine/core/game_object.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "packages/animal_controller/ai_control.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/animal_controller/attack_trigger.h"
#include "packages/creature_ai/creature_layers.h"
#include "tests/support/arena.h"

namespace animal_controller {

// Holds references only: they dangle once the body has been destroyed and a frame has run.
struct Animal {
    AnimalController& controller;
    AiControl& aiControl;
    AttackTrigger& jaw;
    engine::Transform& body;
};

inline Animal MakeAnimal(glm::vec3 feet, float jawReach = 1.5f) {
    engine::GameObject& body =
        testing_support::Body("Player", feet, creature_ai::kPlayerLayer, creature_ai::kPlayerTag);
    body.AddComponent<engine::CharacterMover>();
    AiControl& aiControl = body.AddComponent<AiControl>();

    engine::GameObject& jaw = engine::GameObject::Create("Jaw");
    jaw.transform().SetParent(&body.transform(), false);
    // Measured from the body, 1 m up. With the radius of 0.6 below, a reach of 1.5 covers 0.9 to
    // 2.1 m ahead.
    jaw.transform().SetLocalPosition({0.0f, 1.0f, jawReach});
    auto& volume = jaw.AddComponent<engine::SphereCollider>();
    volume.SetIsTrigger(true);
    volume.SetRadius(0.6f);
    jaw.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
    AttackTrigger& trigger = jaw.AddComponent<AttackTrigger>();
    trigger.DamageAmountMin = 10;
    trigger.DamageAmountMax = 14;
    trigger.AiControl = aiControl;

    AnimalController& controller = body.AddComponent<AnimalController>();
    // Together 0.95 s, or 57 frames.
    controller.stats.attackWindUp = 0.2f;
    controller.stats.attackHitWindow = 0.25f;
    controller.stats.attackCoolDown = 0.5f;
    return {controller, aiControl, trigger, body.transform()};
}

}  // namespace animal_controller
