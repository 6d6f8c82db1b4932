// The attack trigger in the physics world: live only in the hit window, the
// game's hook told of a contact before the package's own handling, once per
// swing, and never the attacker's own body as struck.
#include "packages/animal_controller/attack_trigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_module.h"
#include "tests/packages/animal_controller/animal_fixture.h"

namespace animal_controller {
namespace {

struct Contact {
    std::string name;
    bool struckAlready;  // the package's handling had run for it before the hook
    bool attackFlag;
};

TEST(AttackTrigger, TellsTheHookOfEachContactFirstAndOnlyWhileTheHitWindowIsOpen) {
    engine::Engine engine;
    engine::PhysicsModule::Install();
    testing_support::Arena([](float, float) { return 10.0f; });
    // The jaw overlaps the animal's own body and a zebra standing in front.
    Animal animal = MakeAnimal({100, 10, 100}, 0.9f);
    engine::GameObject& zebra = testing_support::Body(
        "Zebra", {100, 10, 101.8f}, creature_ai::kCreatureLayer, creature_ai::kHuntedTag);
    std::vector<Contact> contacts;
    AttackTrigger& jaw = animal.jaw;
    jaw.ContactStarted.Add(&contacts, [&](engine::Collider& other) {
        const auto& struck = jaw.struck();
        const bool already = std::any_of(struck.begin(), struck.end(),
                                         [&](const auto& ref) { return ref.get() == &other; });
        contacts.push_back({other.gameObject().name(), already, animal.aiControl.Attack});
    });
    engine.RunFrames(30);
    EXPECT_TRUE(contacts.empty()) << "no contact outside the hit window";

    for (int swing = 0; swing < 2; ++swing) {
        SCOPED_TRACE(swing);
        contacts.clear();
        animal.controller.PressVirtualAttack();
        engine.RunFrames(60);  // wind-up, hit window and cool-down
        ASSERT_EQ(contacts.size(), 2u) << "each collider once per swing";
        std::sort(contacts.begin(), contacts.end(),
                  [](const Contact& a, const Contact& b) { return a.name < b.name; });
        EXPECT_EQ(contacts[0].name, "Player");
        EXPECT_EQ(contacts[1].name, "Zebra");
        for (const Contact& contact : contacts) {
            EXPECT_FALSE(contact.struckAlready) << contact.name;
            EXPECT_TRUE(contact.attackFlag) << contact.name;
        }
        ASSERT_EQ(jaw.struck().size(), 1u) << "its own body is not struck";
        EXPECT_EQ(jaw.struck()[0].get(), zebra.GetComponent<engine::Collider>().get());
    }
}

}  // namespace
}  // namespace animal_controller
