#include "app/autoplay_menus.h"

#include "app/autoplay_clicks.h"
#include "app/autoplay_summary.h"
#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/campaign/campaign_snapshot.h"
#include "game/campaign/event_handler_maps.h"
#include "game/frontend/character_selection.h"
#include "game/frontend/loading.h"
#include "game/frontend/map_manager.h"
#include "game/state/characters_data.h"
#include "game/state/global_value.h"
#include "game/state/state_snapshot.h"

namespace app {
namespace {

std::string Describe(const MissionChoice& choice) {
    return "map " + std::to_string(choice.map) + ", group " + std::to_string(choice.group) +
           (choice.survival ? " (survival)" : ", mission " + std::to_string(choice.mission));
}

}  // namespace

std::vector<Purchase> AutoplayMenus::Affordable() {
    // Built from the live wallets and profile on each call, so the answer reflects earlier
    // purchases. EndMission also uses it to decide whether going home is worthwhile.
    const ShopView shop{.coins = Wallet(Currency::Coins),
                        .diamonds = Wallet(Currency::Diamonds),
                        .profile = content::Profile().player,
                        .catalogue = content::Catalogue().characters,
                        .skills = content::Skills(),
                        .currentAnimal = game::GlobalValue::CurrentPlayer()};
    return ChoosePurchases(shop);
}

void AutoplayMenus::NewVisit() {
    m_planned = false;
    m_plan.clear();
    m_purchase.reset();
    m_choice.reset();
    m_mapPicked = false;
    m_groupPicked = false;
}

void AutoplayMenus::Play(bool survival, AutoplaySummary* summary,
                         std::optional<std::string>& fault) {
    if (!m_clicks.Ready() || engine::FindObjectOfType<game::Loading>()) {
        return;
    }
    // The map screen opens over the animal selection, which stays open underneath.
    if (const auto maps = engine::FindObjectOfType<game::MapManager>()) {
        PlayMapScreen(*maps, survival, fault);
        return;
    }
    // Purchases are recorded in the summary, so without one this screen is passed over and only
    // the start-up buttons below are tried.
    if (const auto selection = engine::FindObjectOfType<game::CharacterSelection>();
        selection && summary) {
        PlayAnimalSelection(*selection, *summary, fault);
        return;
    }
    if (!m_clicks.Click("btnAccept")) {
        m_clicks.Click("MainMenu/btnPlay");
    }
}

void AutoplayMenus::PlayAnimalSelection(const game::CharacterSelection& screen,
                                        AutoplaySummary& summary,
                                        std::optional<std::string>& fault) {
    if (!m_planned) {
        m_plan = Affordable();
        m_planned = true;
    }
    if (!m_purchase && !m_plan.empty()) {
        m_purchase = m_plan.front();
        m_walletBefore.reset();
        m_plan.erase(m_plan.begin());
        // Where the browser stands decides the clicks, so they are worked out now, after the
        // purchase before this one.
        m_purchaseClicks = ClicksFor(*m_purchase, screen.selectedIndex,
                                     static_cast<int>(content::Catalogue().characters.size()));
        m_step = 0;
    }
    if (!m_purchase) {
        m_clicks.Click("CharacterSelection/btnMaps");
        return;
    }
    const std::vector<std::string>& open = m_purchaseClicks.open;
    const std::vector<std::string>& close = m_purchaseClicks.close;
    if (m_step < open.size()) {
        m_step += m_clicks.Click(open[m_step]) ? 1 : 0;
    } else if (m_step == open.size()) {
        if (!m_walletBefore) {
            const int before = Wallet(m_purchase->currency);
            if (m_clicks.Click(m_purchaseClicks.buy)) {
                m_walletBefore = before;
            }
            return;
        }
        const int before = *m_walletBefore;
        const int after = Wallet(m_purchase->currency);
        if (before - after != m_purchase->price) {
            fault = "buying " + m_purchase->label + " for " + std::to_string(m_purchase->price) +
                    (m_purchase->currency == Currency::Coins ? " coins" : " diamonds") + " took " +
                    std::to_string(before - after) + " (" + std::to_string(before) + " before, " +
                    std::to_string(after) + " after)";
            return;
        }
        const bool coins = m_purchase->currency == Currency::Coins;
        summary.Bought(m_purchase->label, coins ? m_purchase->price : 0,
                       coins ? 0 : m_purchase->price);
        ++m_step;
    } else if (m_step - open.size() - 1 < close.size()) {
        m_step += m_clicks.Click(close[m_step - open.size() - 1]) ? 1 : 0;
    } else {
        m_purchase.reset();
    }
}

void AutoplayMenus::PlayMapScreen(const game::MapManager& screen, bool survival,
                                  std::optional<std::string>& fault) {
    const game::MapsData& campaign = content::Campaign();
    if (!m_choice) {
        // When no survival group can be chosen, a story mission is played instead. Only when both
        // fail is there a fault. The choice is then kept for the visit so that later clicks aim at
        // the same mission.
        m_choice = survival ? ChooseSurvival(campaign) : std::nullopt;
        if (!m_choice) {
            m_choice = ChooseStoryMission(campaign);
        }
        if (!m_choice) {
            fault = "the map screen offers no mission to play";
            return;
        }
    }
    const MissionChoice& choice = *m_choice;
    if (!m_mapPicked) {
        // The map buttons are used only while the list is open; otherwise this call opens it and a
        // later one picks the map.
        if (screen.winMaps && screen.winMaps->activeSelf()) {
            m_mapPicked = m_clicks.Click("MapButton" + std::to_string(choice.map));
        } else {
            m_clicks.Click("btnMapList");
        }
        return;
    }
    if (!m_groupPicked) {
        m_groupPicked = m_clicks.Click("MissionGroupButton" + std::to_string(choice.group));
        return;
    }
    const game::EventHandlerMaps& navigator = game::EventHandlerMaps::Instance();
    const game::Maps* map = navigator.ActiveMap();
    const game::MissionGroups* group = navigator.ActiveMissionGroup();
    const game::Missions* mission = navigator.ActiveMission();
    // Checks that the clicks really selected the chosen map and group before starting, as a wrong
    // mission would otherwise be played unnoticed.
    if (!map || !group || !mission || map->Id != choice.map || group->Id != choice.group) {
        fault = "the map screen's buttons for " + Describe(choice) + " left the navigator on " +
                game::NavigatorSnapshot().dump();
        return;
    }
    // The level buttons are used one click at a time, with the position read again on each call:
    // from mission 3 to 5 takes two clicks on next. A survival group is matched by map and group
    // only.
    if (!choice.survival && mission->Id != choice.mission) {
        m_clicks.Click(mission->Id < choice.mission ? "btnLevelNext" : "btnLevelBack");
        return;
    }
    m_clicks.Click("btnStart");
}

}  // namespace app
