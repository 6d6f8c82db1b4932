// What the autoplay bot buys with what it has, and the buttons it presses to buy it.

#include "app/autoplay_shopping.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// A coin price of 0 marks the animal as already owned, which makes the Lion the starting animal.
game::Characters Animal(const char* name, int id, int coins, int diamonds) {
    game::Characters animal;
    animal.name = name;
    animal.Id = id;
    animal.unlock = coins == 0;
    animal.priceCoins = coins;
    animal.priceDiamonds = diamonds;
    return animal;
}

std::vector<game::Characters> Catalogue() {
    return {Animal("Lion", 0, 0, 0), Animal("Cheetah", 1, 1500, 30),
            Animal("Spotted Hyena", 2, 4000, 80)};
}

content::SkillContent Skill(const char* name, int price) {
    content::SkillContent skill;
    skill.name = name;
    skill.priceDiamond = price;
    return skill;
}

// Leaves the label unset, as the click cases are told apart by kind, index and currency alone.
Purchase Buy(Purchase::Kind kind, int index, Currency currency = Currency::Coins) {
    Purchase purchase;
    purchase.kind = kind;
    purchase.index = index;
    purchase.currency = currency;
    return purchase;
}

// Attack costs one coin less than the other three, so the cheapest upgrade is never a tie. With
// all counts at 1, buying it is labelled "attack 2".
game::Player Profile(int upgradePrice, std::vector<bool> skillsOwned) {
    game::Player player;
    player.currHealthCount = player.currDefenceCount = player.currAttackCount =
        player.currSpeedCount = 1;
    player.coinAgainstHealth = player.coinAgainstDefence = upgradePrice;
    player.coinAgainstAttack = upgradePrice - 1;
    player.coinAgainstSpeed = upgradePrice;
    for (bool owned : skillsOwned) {
        // One entry for each flag, in the order of the skills list, since ownership is matched to
        // a skill by position.
        player.skills.emplace_back().unlock = owned;
    }
    return player;
}

TEST(AutoplayShopping, BuysTheCheapestAffordableThingInEachCurrency) {
    const std::vector<content::SkillContent> skills = {Skill("Sharp Claws", 10),
                                                       Skill("Pounce", 35)};
    const std::vector<game::Characters> catalogue = Catalogue();
    struct Case {
        const char* what;
        int coins, diamonds, upgradePrice;
        std::vector<bool> skillsOwned;
        std::vector<std::string> bought;
    };
    // An upgradePrice of 21 puts attack at 20, so 20 coins buy it and 19 do not. With Sharp Claws
    // owned, the Cheetah at 30 diamonds beats Pounce at 35. With 1500 coins and 30 diamonds either
    // wallet could pay for the Cheetah, and it must appear once.
    const Case cases[] = {
        {"the cheapest upgrade and the cheapest skill",
         200,
         50,
         21,
         {false, false},
         {"upgrade Lion attack 2", "skill Sharp Claws"}},
        {"a wallet holding exactly the price",
         20,
         10,
         21,
         {false, false},
         {"upgrade Lion attack 2", "skill Sharp Claws"}},
        {"one short in both", 19, 9, 21, {false, false}, {}},
        {"an animal cheaper than the skills left", 0, 30, 21, {true, false}, {"animal Cheetah"}},
        {"an animal both wallets can pay is bought once, with coins",
         1500,
         30,
         2000,
         {true, true},
         {"animal Cheetah"}},
        {"nothing left to buy but what is too dear", 1000, 20, 2000, {true, true}, {}},
    };
    for (const Case& c : cases) {
        const game::Player profile = Profile(c.upgradePrice, c.skillsOwned);
        // Animal 0 is the Lion, whose name therefore appears in the upgrade labels.
        const ShopView shop{.coins = c.coins,
                            .diamonds = c.diamonds,
                            .profile = profile,
                            .catalogue = catalogue,
                            .skills = skills,
                            .currentAnimal = 0};
        std::vector<std::string> bought;
        for (const Purchase& purchase : ChoosePurchases(shop)) {
            bought.push_back(purchase.label);
        }
        // The order counts too: the coin purchase comes before the diamond one, with at most one
        // of each.
        EXPECT_EQ(bought, c.bought) << c.what;
    }
}

TEST(AutoplayShopping, PressesTheTabTheRowAndTheBuyButton) {
    // The shown field is the animal on display when the clicks start, which matters only for
    // buying an animal.
    struct Case {
        Purchase purchase;
        int shown;
        PurchaseClicks clicks;
    };
    // Upgrades and skills open their tab first and return to btnTab0 afterwards, while animals are
    // bought where the browser stands and need no closing click.
    const Case cases[] = {
        {Buy(Purchase::Kind::Upgrade, 2),
         0,
         {{"btnTab1"}, "PlayerAttackManager/btnPlus", {"btnTab0"}}},
        {Buy(Purchase::Kind::Skill, 3, Currency::Diamonds),
         0,
         {{"btnTab2", "SkillButton3"}, "btnBuySkill", {"btnTab0"}}},
        // The browser wraps from the last animal to the first.
        {Buy(Purchase::Kind::Animal, 1),
         5,
         {{"btnRight", "btnRight", "btnRight"}, "btnBuyWithCoins", {}}},
        {Buy(Purchase::Kind::Animal, 2, Currency::Diamonds), 2, {{}, "btnBuyWithDiamonds", {}}},
    };
    for (const Case& c : cases) {
        // With 7 animals, going from 5 to 1 passes 6, 0 and 1, hence three presses of btnRight. An
        // animal already on display needs none.
        const PurchaseClicks clicks = ClicksFor(c.purchase, c.shown, 7);
        EXPECT_EQ(clicks.open, c.clicks.open) << c.clicks.buy;
        EXPECT_EQ(clicks.buy, c.clicks.buy);
        EXPECT_EQ(clicks.close, c.clicks.close) << c.clicks.buy;
    }
}

}  // namespace
}  // namespace app
