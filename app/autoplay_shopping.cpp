/*
 * Picks what to buy and translates each pick into button names. Every item for sale is offered to
 * a running best for its currency, and the winners come back as purchases whose index is later
 * used to find the right panel, skill button or animal. Nothing here clicks or spends, so the
 * result depends only on the arguments.
 */
#include "app/autoplay_shopping.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace app {
namespace {

struct UpgradeRow {
    const char* panel;  // the row's object on the attributes tab
    const char* attribute;
    int game::Player::*level;
    int game::Player::*price;
};

// A row's position is the Purchase index of an upgrade: ChoosePurchases stores it, ClicksFor looks
// the panel up by it, and it settles ties between equally priced upgrades.
constexpr UpgradeRow kRows[] = {
    {"PlayerHealthManager", "health", &game::Player::currHealthCount,
     &game::Player::coinAgainstHealth},
    {"PlayerDefenceManager", "defence", &game::Player::currDefenceCount,
     &game::Player::coinAgainstDefence},
    {"PlayerAttackManager", "attack", &game::Player::currAttackCount,
     &game::Player::coinAgainstAttack},
    {"PlayerSpeedManager", "speed", &game::Player::currSpeedCount, &game::Player::coinAgainstSpeed},
};

// Kinds compare in the order the enumerators are declared, so reordering them changes who wins a
// tie. At a price of 50 each, an upgrade beats an animal; two animals at 50 go to the lower
// catalogue position.
bool Cheaper(const Purchase& a, const Purchase& b) {
    return std::tie(a.price, a.kind, a.index) < std::tie(b.price, b.kind, b.index);
}

void Consider(std::optional<Purchase>& best, Purchase candidate, int balance) {
    // A negative price is never a candidate, but a price of 0 is, even with a balance of 0.
    if (candidate.price < 0 || candidate.price > balance) {
        return;
    }
    if (!best || Cheaper(candidate, *best)) {
        best = std::move(candidate);
    }
}

}  // namespace

std::vector<Purchase> ChoosePurchases(const ShopView& shop) {
    std::optional<Purchase> coins;
    std::optional<Purchase> diamonds;
    // The name is used only in labels, so an index outside the catalogue falls back to a plain
    // word and the upgrades are still considered.
    const std::string animal =
        shop.currentAnimal >= 0 &&
                static_cast<std::size_t>(shop.currentAnimal) < shop.catalogue.size()
            ? shop.catalogue[static_cast<std::size_t>(shop.currentAnimal)].name
            : std::string("animal");
    for (int row = 0; row < static_cast<int>(std::size(kRows)); ++row) {
        const UpgradeRow& r = kRows[row];
        Consider(coins,
                 {Purchase::Kind::Upgrade, row, Currency::Coins, shop.profile.*r.price,
                  "upgrade " + animal + " " + r.attribute + " " +
                      std::to_string(shop.profile.*r.level + 1)},
                 shop.coins);
    }
    // The two lists share an index, so the loop stops at the shorter one.
    for (std::size_t i = 0; i < shop.skills.size() && i < shop.profile.skills.size(); ++i) {
        if (!shop.profile.skills[i].unlock) {
            Consider(diamonds,
                     {Purchase::Kind::Skill, static_cast<int>(i), Currency::Diamonds,
                      shop.skills[i].priceDiamond, "skill " + shop.skills[i].name},
                     shop.diamonds);
        }
    }
    for (std::size_t i = 0; i < shop.catalogue.size(); ++i) {
        const game::Characters& entry = shop.catalogue[i];
        if (entry.unlock) {
            continue;
        }
        const int position = static_cast<int>(i);
        // A locked animal competes in both currencies and may therefore win both.
        Consider(coins,
                 {Purchase::Kind::Animal, position, Currency::Coins, entry.priceCoins,
                  "animal " + entry.name},
                 shop.coins);
        Consider(diamonds,
                 {Purchase::Kind::Animal, position, Currency::Diamonds, entry.priceDiamonds,
                  "animal " + entry.name},
                 shop.diamonds);
    }
    // Only the best per currency was kept, so when one animal wins both, its diamond purchase is
    // dropped without a runner-up and the visit gets a single purchase.
    std::vector<Purchase> chosen;
    if (coins) {
        chosen.push_back(*coins);
    }
    // An animal is bought once: with coins when both wallets could pay for it.
    if (diamonds &&
        !(coins && coins->kind == Purchase::Kind::Animal &&
          diamonds->kind == Purchase::Kind::Animal && coins->index == diamonds->index)) {
        chosen.push_back(*diamonds);
    }
    return chosen;
}

PurchaseClicks ClicksFor(const Purchase& purchase, int shownAnimal, int catalogueSize) {
    PurchaseClicks clicks;
    switch (purchase.kind) {
        case Purchase::Kind::Upgrade:
            clicks.open = {"btnTab1"};
            clicks.buy = std::string(kRows[purchase.index].panel) + "/btnPlus";
            clicks.close = {"btnTab0"};
            break;
        case Purchase::Kind::Skill:
            clicks.open = {"btnTab2", "SkillButton" + std::to_string(purchase.index)};
            clicks.buy = "btnBuySkill";
            clicks.close = {"btnTab0"};
            break;
        case Purchase::Kind::Animal: {
            // The browser only steps from one animal to the next, wrapping at the end.
            const int steps =
                catalogueSize > 0
                    ? ((purchase.index - shownAnimal) % catalogueSize + catalogueSize) %
                          catalogueSize
                    : 0;
            // With 5 animals, 3 shown and 1 wanted, (1 - 3) % 5 is -2, and adding 5 gives 3 steps:
            // 4, 0, 1. The close list stays empty because browsing never leaves the animal tab.
            clicks.open.assign(static_cast<std::size_t>(steps), "btnRight");
            clicks.buy =
                purchase.currency == Currency::Coins ? "btnBuyWithCoins" : "btnBuyWithDiamonds";
            break;
        }
    }
    return clicks;
}

}  // namespace app
