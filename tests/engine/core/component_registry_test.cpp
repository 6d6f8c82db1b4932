// Per-type registries: membership follows enable and disable, walks survive changes.
#include "engine/core/component_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Listed;
// Listed components reach their registry through this global, so each test must point it at its
// own registry before it adds a component.
ComponentRegistry<Listed>* g_registry = nullptr;

struct Listed : ComponentOf<Listed> {
    void OnEnable() override { g_registry->Add(*this); }
    void OnDisable() override { g_registry->Remove(*this); }
};

std::vector<std::string> Names(ComponentRegistry<Listed>& registry) {
    std::vector<std::string> names;
    registry.ForEach([&](Listed& l) { names.push_back(l.gameObject().name()); });
    return names;
}

TEST(ComponentRegistry, HoldsTheLiveComponentsInRegistrationOrder) {
    // Declared before the engine, because the engine's end still runs OnDisable, which calls
    // Remove on this registry.
    ComponentRegistry<Listed> registry;
    g_registry = &registry;
    {
        Engine engine;
        GameObject& a = GameObject::Create("a");
        Listed& la = a.AddComponent<Listed>();
        GameObject& b = GameObject::Create("b");
        b.AddComponent<Listed>();
        GameObject& c = GameObject::Create("c");
        c.AddComponent<Listed>();
        EXPECT_EQ(Names(registry), (std::vector<std::string>{"a", "b", "c"}));

        la.SetEnabled(false);
        // Deactivating the object and disabling the component both run OnDisable, so either one
        // takes the entry out. Coming back appends it: b returns first, then a, which gives c, b,
        // a.
        b.SetActive(false);
        EXPECT_EQ(Names(registry), (std::vector<std::string>{"c"}));
        b.SetActive(true);
        la.SetEnabled(true);  // rejoins at the end
        EXPECT_EQ(Names(registry), (std::vector<std::string>{"c", "b", "a"}));

        Destroy(c);
        // Destroy is carried out during a frame, so the registry is checked only after one has
        // run.
        engine.RunFrame();
        EXPECT_EQ(Names(registry), (std::vector<std::string>{"b", "a"}));
    }
    EXPECT_EQ(registry.size(), 0u);  // the engine's end disabled the rest
}

TEST(ComponentRegistry, AWalkSkipsWhatLeavesAndDefersWhatJoins) {
    ComponentRegistry<Listed> registry;
    g_registry = &registry;
    Engine engine;
    std::vector<Listed*> items;
    for (const char* name : {"a", "b", "c"}) {
        items.push_back(&GameObject::Create(name).AddComponent<Listed>());
    }
    std::vector<std::string> seen;
    registry.ForEach([&](Listed& l) {
        seen.push_back(l.gameObject().name());
        // The change is made while a is visited, before the walk reaches b. The walk therefore
        // sees a and c, and a new walk afterwards gives a, c, d.
        if (&l == items[0]) {
            items[1]->SetEnabled(false);                     // leaves: skipped
            GameObject::Create("d").AddComponent<Listed>();  // joins: next walk
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"a", "c", "d"}));
}

// Enough leave during a walk that the registry would close its holes: it waits for the walk
// to end, so every member that stays is visited once.
TEST(ComponentRegistry, AWalkThatEmptiesMostOfTheRegistryVisitsEachSurvivorOnce) {
    ComponentRegistry<Listed> registry;
    g_registry = &registry;
    Engine engine;
    std::vector<Listed*> items;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
        items.push_back(&GameObject::Create(name).AddComponent<Listed>());
    }
    std::vector<std::string> seen;
    registry.ForEach([&](Listed& l) {
        seen.push_back(l.gameObject().name());
        if (&l == items[1]) {
            for (std::size_t i : {0, 2, 3, 4, 5, 6, 7}) {
                items[i]->SetEnabled(false);
            }
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "i", "j"}));
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"b", "i", "j"}));
}

}  // namespace
}  // namespace engine
