// The attributes panel as the animal selection screen hosts it: the summary,
// the four upgrade rows (prices, steps, wallet), when the profile is read and
// written, and progress made in a mission surviving the panel's reload.
#include "game/upgrades/attribute_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/upgrade_panels.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/state/global_value.h"
#include "game/upgrades/player_attack_manager.h"
#include "game/upgrades/player_health_manager.h"
#include "game/upgrades/player_speed_manager.h"
#include "tests/support/panel_host.h"
#include "tests/support/shipped_content.h"

namespace {

using testing_support::ButtonAt;
using testing_support::TextAt;

class AttributePanelTest : public testing::Test {
protected:
    AttributePanelTest() {
        host.profile.LoadData();  // a fresh device: the starting profile, as the bootstrap does
        content::BuildAttributePanel(tab.transform(), testing_support::ShippedEconomy().upgrades);
    }

    // The panel on screen, started.
    engine::GameObject& Open() {
        // The template itself stays untouched; the frame lets the copy start, so its texts are
        // filled before a test reads them.
        engine::GameObject& copy = host.Host(tab);
        host.Frame();
        return copy.transform().Find("AttributeManager")->gameObject();
    }
    std::string Label(const std::string& path) const { return TextAt(*panel, path).text(); }
    // Presses the button directly, without a pointer. Whether a real click reaches it is tested
    // separately.
    void Click(const std::string& row) { ButtonAt(*panel, row + "/btnPlus").Press(); }
    const game::Player& player() const { return host.profile.player; }

    testing_support::PanelHost host;
    engine::GameObject& tab = testing_support::TabTemplate("winAttribute");
    engine::GameObject* panel = nullptr;
};

TEST_F(AttributePanelTest, OpensWithTheProfileAndTheKillTotal) {
    // Set before the panel opens, since the summary takes its total while starting.
    game::GlobalValue::SetTotalKills(7);
    panel = &Open();

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"txtPlayerLevel", "1"},
        {"txtUserXP", "0/400"},
        {"txtTotalHuntedAnimals", "7"},
        {"txtPlayerHealth", "100"},
        {"txtMovementSpeed", "0.1"},
        {"txtDamage", "5"},
        {"txtAttackSpeed", "0.2"},
        {"txtDefence", "0.1 %"},
        {"PlayerHealthManager/txtcurrentHealth", "1"},
        {"PlayerDefenceManager/txtcurrentDefence", "1"},
        {"PlayerAttackManager/txtcurrentAttack", "1"},
        {"PlayerSpeedManager/txtcurrentSpeed", "1"},
        {"PlayerSpeedManager/txtPrice", "20"},
    };
    for (const auto& [path, text] : expected) {
        EXPECT_EQ(Label(path), text) << path;
    }
}

TEST_F(AttributePanelTest, EveryPlusButtonTakesAPlayersClick) {
    host.coins().SetCoin(1000);
    panel = &Open();
    for (const char* row : {"PlayerHealthManager", "PlayerDefenceManager", "PlayerAttackManager",
                            "PlayerSpeedManager"}) {
        SCOPED_TRACE(row);
        // The click goes through the pointer, so a button that cannot be reached on screen fails
        // here although Press would work. The price moving from 20 to 41 proves that the click
        // bought a step.
        EXPECT_TRUE(testing_support::ClickWithPointer(
            host, ButtonAt(*panel, std::string(row) + "/btnPlus")));
        EXPECT_EQ(Label(std::string(row) + "/txtPrice"), "41");
    }
}

TEST_F(AttributePanelTest, HealthStepsShrinkAndPricesRiseBy21) {
    host.coins().SetCoin(1000);
    panel = &Open();
    // The health values fit a gain of 3100 divided by the current health: 100 gains 31, then 3100
    // / 131 adds 23.66 to give 154.66, and 3100 / 154.66 adds 20.04 to give 174.71.
    const struct {
        float health;  // the row's exact value
        const char* shown;
        int paid;
        const char* nextPrice;
    } steps[] = {
        {131.0f, "131", 20, "41"},
        {154.66f, "155", 41, "62"},
        {174.71f, "175", 62, "83"},
        {192.45f, "192", 83, "104"},
    };
    int level = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        const int before = host.coins().Coin();
        Click("PlayerHealthManager");
        ++level;
        EXPECT_EQ(before - host.coins().Coin(), step.paid);
        // The row must go on from its exact value. Stepping from the rounded 155 would give 155 +
        // 20 = 175, outside the tolerance around 174.71.
        EXPECT_NEAR(game::PlayerHealthManager::Instance().maxHealth, step.health, 0.005f);
        EXPECT_EQ(Label("txtPlayerHealth"), step.shown);
        EXPECT_EQ(Label("PlayerHealthManager/txtPrice"), step.nextPrice);
        EXPECT_EQ(Label("PlayerHealthManager/txtcurrentHealth"), std::to_string(level));
        // The profile keeps the whole number that is shown, so 154.66 is stored as 155 while the
        // row keeps the fraction.
        EXPECT_EQ(player().maxHealth, std::stoi(step.shown));
        EXPECT_EQ(player().currHealthCount, level);
        EXPECT_EQ(player().coinAgainstHealth, std::stoi(step.nextPrice));
    }
}

TEST_F(AttributePanelTest, AWalletWithExactlyThePricePaysAndOneCoinShortChangesNothing) {
    for (const char* row : {"PlayerHealthManager", "PlayerDefenceManager", "PlayerAttackManager",
                            "PlayerSpeedManager"}) {
        SCOPED_TRACE(row);
        // Puts the starting profile back before the panel opens, so that each row is tried at its
        // first price of 20, whatever the previous pass bought.
        host.profile.ResetData();
        panel = &Open();
        host.coins().SetCoin(19);
        // A copy is needed here: player() returns a reference to the live profile, which would
        // compare equal to itself after any change.
        const game::Player before = player();
        // Joins four summary texts into one string, so a refused purchase that altered one of them
        // would show.
        const std::string summary = Label("txtPlayerHealth") + Label("txtDefence") +
                                    Label("txtDamage") + Label("txtMovementSpeed");

        Click(row);
        EXPECT_EQ(host.coins().Coin(), 19);
        EXPECT_EQ(player(), before);
        EXPECT_EQ(Label(std::string(row) + "/txtPrice"), "20");
        EXPECT_EQ(Label("txtPlayerHealth") + Label("txtDefence") + Label("txtDamage") +
                      Label("txtMovementSpeed"),
                  summary);

        host.coins().SetCoin(20);
        Click(row);
        EXPECT_EQ(host.coins().Coin(), 0);
        EXPECT_EQ(Label(std::string(row) + "/txtPrice"), "41");
        EXPECT_NE(player(), before);
        // The panel's parent is the hosted tab. It is removed, and a frame run, so that the next
        // pass opens its panel with the old one gone.
        engine::Destroy(panel->transform().parent()->gameObject());
        host.Frame();
    }
}

TEST_F(AttributePanelTest, DefenceAndSpeedShowTwoDecimalsAndAPercentAfterTheirFirstStep) {
    host.coins().SetCoin(100000);
    panel = &Open();
    Click("PlayerDefenceManager");
    // One step takes 0.1 to 0.3. The opening text was "0.1 %" with one decimal, so the two
    // decimals come from the step's own refresh.
    EXPECT_EQ(Label("txtDefence"), "0.30 %");
    EXPECT_FLOAT_EQ(player().maxDefence, 0.3f);

    // Each speed step draws twice from [0.2, 0.3], both ends possible.
    bool drawsDiffered = false;
    for (int i = 0; i < 30; ++i) {
        const float move = player().maxMovementSpeed;
        const float attack = player().maxAttackSpeed;
        Click("PlayerSpeedManager");
        const float moveStep = player().maxMovementSpeed - move;
        const float attackStep = player().maxAttackSpeed - attack;
        // The small margin absorbs rounding error, because the step is recovered by subtracting
        // two floats that grow with each purchase.
        EXPECT_GE(moveStep, 0.2f - 1e-5f);
        EXPECT_LE(moveStep, 0.3f + 1e-5f);
        EXPECT_GE(attackStep, 0.2f - 1e-5f);
        EXPECT_LE(attackStep, 0.3f + 1e-5f);
        // Two independent draws may come out alike now and then, so one differing pair in the
        // thirty is enough.
        drawsDiffered |= std::abs(moveStep - attackStep) > 1e-4f;
    }
    EXPECT_TRUE(drawsDiffered) << "the two speeds take independent draws";
    char expected[32];
    // The draws are random, so the expected text is built from the value that reached the profile.
    std::snprintf(expected, sizeof expected, "%.2f %%", player().maxMovementSpeed);
    EXPECT_EQ(Label("txtMovementSpeed"), expected);
    std::snprintf(expected, sizeof expected, "%.2f %%", player().maxAttackSpeed);
    EXPECT_EQ(Label("txtAttackSpeed"), expected);
}

TEST_F(AttributePanelTest, AttackStepsLogTheValueBeforeAndAfterAndHaveNoCap) {
    host.coins().SetCoin(1000000);
    panel = &Open();
    // Capturing begins after the panel has opened, so lines logged while it started are left out.
    // The prefix filter below drops unrelated lines from the click itself.
    engine::LogCapture log;
    Click("PlayerAttackManager");
    std::vector<std::string> attackLines;
    for (const std::string& line : log.Texts()) {
        if (line.starts_with("max Attack: ")) {
            attackLines.push_back(line);
        }
    }
    EXPECT_EQ(attackLines, (std::vector<std::string>{"max Attack: 5", "max Attack: 7"}));
    EXPECT_EQ(Label("txtDamage"), "7");

    // Runs 48 times, from step 2 to step 49. With the click above that makes 49 paid steps and
    // leaves the fiftieth to be measured alone.
    for (int step = 2; step < 50; ++step) {
        Click("PlayerAttackManager");
    }
    const int before = host.coins().Coin();
    Click("PlayerAttackManager");  // the fiftieth
    // Step n costs 20 + 21 * (n - 1), so the fiftieth costs 1049. The counter starts at 1 and
    // therefore reads 51, and damage is 5 + 2 * 50 = 105.
    EXPECT_EQ(before - host.coins().Coin(), 20 + 21 * 49);
    EXPECT_EQ(player().currAttackCount, 51);
    EXPECT_EQ(player().maxDamage, 5 + 2 * 50);
}

TEST_F(AttributePanelTest, LeavingTheTabSavesAndALaterPanelContinuesFromTheFile) {
    host.coins().SetCoin(1000);
    panel = &Open();
    Click("PlayerHealthManager");
    Click("PlayerHealthManager");
    Click("PlayerDefenceManager");
    // Each paid step is stored at once, as its price left the stored wallet.
    EXPECT_EQ(host.StoredProfile().maxHealth, 155);
    EXPECT_EQ(host.StoredProfile().coinAgainstDefence, 41);

    engine::GameObject& screenTab = panel->transform().parent()->gameObject();
    screenTab.SetActive(false);
    const game::Player stored = host.StoredProfile();
    EXPECT_EQ(stored.currHealthCount, 3);
    EXPECT_EQ(stored.maxHealth, 155);
    EXPECT_EQ(stored.coinAgainstHealth, 62);
    EXPECT_FLOAT_EQ(stored.maxDefence, 0.3f);
    EXPECT_EQ(stored.coinAgainstDefence, 41);

    screenTab.SetActive(true);
    host.Frame();
    // A refresh from the profile would have written "0.3 %", as the newly opened panel does below,
    // so the second decimal shows that the text was left alone.
    EXPECT_EQ(Label("txtDefence"), "0.30 %")
        << "showing the tab again neither reloads nor refreshes";
    // The exact health lives in the row component, which survives hiding. Destroying the tab loses
    // it, and the next panel starts from the stored 155.
    EXPECT_NEAR(game::PlayerHealthManager::Instance().maxHealth, 154.66f, 0.005f);

    engine::Destroy(screenTab);
    host.Frame();
    panel = &Open();
    EXPECT_EQ(Label("txtPlayerHealth"), "155");
    EXPECT_EQ(Label("txtDefence"), "0.3 %");
    EXPECT_EQ(Label("PlayerHealthManager/txtcurrentHealth"), "3");
    EXPECT_EQ(Label("PlayerHealthManager/txtPrice"), "62");
    EXPECT_EQ(game::PlayerHealthManager::Instance().maxHealth, 155.0f) << "from the stored integer";
}

TEST_F(AttributePanelTest, OpeningThePanelAfterAMissionKeepsItsProgress) {
    // What a won mission and its kills leave in memory until the next save.
    game::Player& p = host.profile.player;
    p.playerLevel = 2;
    p.currentXP = 150;
    p.requiredXP = 600;
    p.maxHuntAnimal += 4;
    // Memory is now ahead of the file. A panel that loaded the file on opening would throw this
    // progress away, so the snapshot is compared with both the live profile and the stored one.
    const game::Player afterMission = p;

    panel = &Open();

    EXPECT_EQ(host.profile.player, afterMission);
    EXPECT_EQ(host.StoredProfile(), afterMission);
    EXPECT_EQ(Label("txtPlayerLevel"), "2");
    EXPECT_EQ(Label("txtUserXP"), "150/600");
}

}  // namespace
