#pragma once
// What the autoplay bot buys on the animal selection screen, and the buttons it presses to buy
// it. The policy is simple and deterministic: on each visit, in each currency, the cheapest
// thing it can afford, an upgrade of the animal it plays before a skill before a new animal
// when prices tie. One purchase a currency a visit spreads the spending over the run.

#include <span>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "game/state/characters_data.h"
#include "game/state/player_data.h"

namespace app {

enum class Currency { Coins, Diamonds };

struct Purchase {
    enum class Kind { Upgrade, Skill, Animal };
    Kind kind = Kind::Upgrade;
    int index = 0;  // upgrade row (health, defence, attack, speed), skill, or catalogue position
    Currency currency = Currency::Coins;
    int price = 0;
    std::string label;  // as the summary lists it: "upgrade Lion health 2", "skill Pounce"
};

// What the shop looks like to the player: the wallets and what is for sale at what price.
struct ShopView {
    int coins = 0;
    int diamonds = 0;
    const game::Player& profile;
    std::span<const game::Characters> catalogue;
    std::span<const content::SkillContent> skills;  // shares its index with profile.skills
    int currentAnimal = 0;                          // catalogue position of the animal played
};

// At most one purchase a currency, coins first.
std::vector<Purchase> ChoosePurchases(const ShopView& shop);

// The buttons a player presses, in order, from the screen's animal tab: to reach the buy button
// (`open`), the buy button itself, and back to the animal tab (`close`). `shownAnimal` is the
// catalogue position the browser shows now.
struct PurchaseClicks {
    std::vector<std::string> open;
    std::string buy;
    std::vector<std::string> close;
};
PurchaseClicks ClicksFor(const Purchase& purchase, int shownAnimal, int catalogueSize);

}  // namespace app
