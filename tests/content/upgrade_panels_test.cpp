// The two upgrade panels hosted side by side in the tabs of one screen, as the
// animal selection screen will: switching tabs hands the profile from one
// panel to the other without losing a step, and closing the screen stores
// everything.
#include "content/upgrade_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "tests/support/panel_host.h"
#include "tests/support/shipped_content.h"

namespace {

using testing_support::ButtonAt;
using testing_support::ObjectAt;
using testing_support::TextAt;

// The order matters below: Pounce is at index 1 and its price of 20 diamonds is the whole diamond
// balance the test hands out.
const std::vector<content::SkillContent> kSkills = {
    {"Sharp Claws", "Claws bite deeper.", 10, "skills/sharp_claws", 3.0f},
    {"Pounce", "Leap on your prey.", 20, "skills/pounce", 3.0f},
};

TEST(UpgradePanelsTest, TabsHandTheProfileOverAndClosingTheScreenStoresEveryChange) {
    testing_support::PanelHost host;
    host.profile.player.skills = {{10, 5.0f, false}, {20, 8.0f, false}};
    host.profile.LoadData();
    host.coins().SetCoin(61);
    host.diamonds().SetDiamond(20);
    engine::GameObject& screen = testing_support::TabTemplate("CharacterSelection");
    engine::GameObject& attributes = engine::Templates::Create("winAttribute", screen.transform());
    engine::GameObject& skills = engine::Templates::Create("winSkills", screen.transform());
    content::BuildAttributePanel(attributes.transform(),
                                 testing_support::ShippedEconomy().upgrades);
    content::BuildSkillsPanel(skills.transform(), kSkills, host.profile);
    skills.SetActive(false);

    engine::GameObject& shown = host.Host(screen);
    engine::GameObject& attributeTab = ObjectAt(shown, "winAttribute");
    engine::GameObject& skillsTab = ObjectAt(shown, "winSkills");
    host.Frame();
    ButtonAt(attributeTab, "AttributeManager/PlayerHealthManager/btnPlus").Press();
    ButtonAt(attributeTab, "AttributeManager/PlayerHealthManager/btnPlus").Press();

    attributeTab.SetActive(false);  // the skills tab is chosen
    skillsTab.SetActive(true);
    host.Frame();
    ButtonAt(skillsTab, "SkillsManager/SkillList/SkillButton1").Press();
    ButtonAt(skillsTab, "SkillsManager/SkillDetail/btnBuySkill").Press();
    EXPECT_EQ(host.profile.player.maxHealth, 155) << "the skills panel's reload kept the steps";

    skillsTab.SetActive(false);
    attributeTab.SetActive(true);
    host.Frame();
    EXPECT_EQ(TextAt(attributeTab, "AttributeManager/txtPlayerHealth").text(), "155");
    EXPECT_TRUE(host.profile.player.skills[1].unlock);

    engine::Destroy(shown);
    host.Frame();
    const game::Player stored = host.StoredProfile();
    EXPECT_EQ(stored.maxHealth, 155);
    EXPECT_EQ(stored.currHealthCount, 3);
    EXPECT_EQ(stored.coinAgainstHealth, 62);
    EXPECT_TRUE(stored.skills[1].unlock);
    EXPECT_EQ(host.coins().Coin(), 0);
    EXPECT_EQ(host.diamonds().Diamond(), 0);
}

}  // namespace
