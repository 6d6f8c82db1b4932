#pragma once
// The autoplay bot on the menu screens, from the main menu to the loading window: the privacy
// notice, the main menu's play button, shopping on the animal selection screen, then the map
// screen: the map from its map list, the group, the mission by its arrows, and start.

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_route.h"
#include "app/autoplay_shopping.h"

namespace game {
class CharacterSelection;
class MapManager;
}  // namespace game

namespace app {

class AutoplayClicks;
class AutoplaySummary;

class AutoplayMenus {
public:
    explicit AutoplayMenus(AutoplayClicks& clicks) : m_clicks(clicks) {}

    // One frame's look at the screens, and at most one click. `survival`: the mission to start
    // is a survival group's. A screen that does not do what its button says sets `fault`.
    void Play(bool survival, AutoplaySummary* summary, std::optional<std::string>& fault);

    // A mission began: the next time in the menus is a new visit (shopping and picking again).
    void NewVisit();

    // What a visit would buy now, from the game's wallets, profile, catalogue and skills.
    static std::vector<Purchase> Affordable();

private:
    void PlayAnimalSelection(const game::CharacterSelection& screen, AutoplaySummary& summary,
                             std::optional<std::string>& fault);
    void PlayMapScreen(const game::MapManager& screen, bool survival,
                       std::optional<std::string>& fault);

    AutoplayClicks& m_clicks;

    // Shopping: what this visit buys, the purchase under way and how far its clicks are.
    bool m_planned = false;
    std::vector<Purchase> m_plan;
    std::optional<Purchase> m_purchase;
    PurchaseClicks m_purchaseClicks;
    std::size_t m_step = 0;
    // The wallet before the buy button was pressed, until the press is checked: a tap lands
    // with a later frame's input, so the wallet is read again on the next visit to the screen.
    std::optional<int> m_walletBefore;

    // The map screen: the mission chosen and how far the picking is.
    std::optional<MissionChoice> m_choice;
    bool m_mapPicked = false;
    bool m_groupPicked = false;
};

}  // namespace app
