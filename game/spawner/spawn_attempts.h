#pragma once
// What a biome does with a won roll of the spawner's tick: choose a kind of
// its category, decide the group size, check the ground's elevation and the
// kind's population cap, and place the group around the candidate point, each
// member dropped onto the ground and entered in the spawner's bookkeeping.
// They work on VornSystem::Instance and its biome i, after the candidate has
// passed the tick's distance and ground tests.

#include "game/spawner/vorn_object.h"

namespace game {

// The rarity list a roll of 1..100 picks: 45 and up common, 15..44 uncommon,
// 5..14 rare, below 5 ultra-rare (56, 30, 10 and 4 in 100).
VornObject::RarityEnum RarityForRoll(int roll);

struct WildlifeSpawning {
    static void AttemptWildlifeSpawn(int i);
};
struct CreatureSpawning {
    static void AttemptCreatureSpawn(int i);
};
struct NPCSpawning {
    static void AttemptNPCSpawn(int i);
};

}  // namespace game
