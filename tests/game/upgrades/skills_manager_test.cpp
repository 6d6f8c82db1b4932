// The skills panel as the animal selection screen hosts it: the selection,
// buying with diamonds, the profile's flags on screen and in the file.
#include "game/upgrades/skills_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/upgrade_panels.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "tests/support/panel_host.h"

namespace {

using testing_support::ButtonAt;
using testing_support::ObjectAt;
using testing_support::TextAt;

// The third field matches the diamond price: Bone Crusher is bought for 35. The profile entries in
// the fixture carry the same numbers.
const std::vector<content::SkillContent> kSkills = {
    {"Sharp Claws", "Claws bite deeper.", 10, "skills/sharp_claws", 3.0f},
    {"Pounce", "Leap on your prey.", 20, "skills/pounce", 3.0f},
    {"Bone Crusher", "Jaws like a trap.", 35, "skills/bone_crusher", 4.0f},
};

// Keeps two handles on the hosted copy: screenTab is hidden, shown or destroyed as a whole, while
// panel is the SkillsManager object inside it that the paths start from. Both are null until Open
// runs.
class SkillsPanelTest : public testing::Test {
protected:
    SkillsPanelTest() {
        host.profile.player.skills = {{10, 5.0f, false}, {20, 8.0f, true}, {35, 12.0f, false}};
        // Loading comes after the skills are filled in, and they have to survive it: the first
        // test still finds entry 1 unlocked.
        host.profile.LoadData();
        content::BuildSkillsPanel(tab.transform(), kSkills, host.profile);
    }

    void Open() {
        screenTab = &host.Host(tab);
        host.Frame();
        panel = &screenTab->transform().Find("SkillsManager")->gameObject();
    }
    bool Shown(const std::string& path) const { return ObjectAt(*panel, path).activeSelf(); }
    bool LockShown(int entry) const {
        return Shown("SkillList/SkillButton" + std::to_string(entry) + "/imgLock");
    }
    void Select(int entry) {
        ButtonAt(*panel, "SkillList/SkillButton" + std::to_string(entry)).Press();
    }
    void Buy() { ButtonAt(*panel, "SkillDetail/btnBuySkill").Press(); }
    // Reduces the skills to their unlock flags, in list order, so a stored profile can be compared
    // in one line.
    std::vector<bool> Flags(const game::Player& player) const {
        std::vector<bool> flags;
        for (const game::Skill& skill : player.skills) {
            flags.push_back(skill.unlock);
        }
        return flags;
    }

    testing_support::PanelHost host;
    engine::GameObject& tab = testing_support::TabTemplate("winSkills");
    engine::GameObject* screenTab = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(SkillsPanelTest, OpensOnTheFirstSkillAndTheListShowsWhatIsOwned) {
    Open();
    EXPECT_EQ(TextAt(*panel, "SkillDetail/txtSkillHeader").text(), "Sharp Claws");
    EXPECT_EQ(TextAt(*panel, "SkillDetail/txtSkillDetail").text(), "Claws bite deeper.");
    EXPECT_EQ(ObjectAt(*panel, "SkillDetail/imgSkill").GetComponent<engine::ui::Image>()->sprite(),
              "skills/sharp_claws");
    EXPECT_TRUE(Shown("SkillDetail/btnBuySkill"));
    // A lock stands for a skill not owned, so the pattern is the inverse of the profile's flags
    // false, true, false.
    EXPECT_EQ((std::vector<bool>{LockShown(0), LockShown(1), LockShown(2)}),
              (std::vector<bool>{true, false, true}));

    EXPECT_TRUE(
        testing_support::ClickWithPointer(host, ButtonAt(*panel, "SkillList/SkillButton1")));
    EXPECT_EQ(TextAt(*panel, "SkillDetail/txtSkillHeader").text(), "Pounce");
    EXPECT_FALSE(Shown("SkillDetail/btnBuySkill")) << "an owned skill has nothing to buy";
}

TEST_F(SkillsPanelTest, ExactlyThePriceUnlocksAndOneDiamondShortChangesNothing) {
    const struct {
        int diamonds;
        bool unlocks;
        int left;
    } cases[] = {{34, false, 34}, {35, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diamonds);
        // Locks the skill again before the panel opens, so a case does not depend on what an
        // earlier one bought.
        host.profile.player.skills[2].unlock = false;
        Open();
        Select(2);
        // The balance changes after the panel has opened and the skill is selected, so the
        // purchase has to look at the wallet when the button is pressed.
        host.diamonds().SetDiamond(c.diamonds);
        const int coins = host.coins().Coin();

        Buy();
        EXPECT_EQ(host.diamonds().Diamond(), c.left);
        EXPECT_EQ(host.coins().Coin(), coins) << "skills are priced in diamonds only";
        EXPECT_EQ(host.profile.player.skills[2].unlock, c.unlocks);
        EXPECT_EQ(LockShown(2), !c.unlocks);
        EXPECT_EQ(Shown("SkillDetail/btnBuySkill"), !c.unlocks);
        // The old tab has to be gone before the next case opens another one.
        engine::Destroy(*screenTab);
        host.Frame();
    }
}

TEST_F(SkillsPanelTest, ABoughtSkillIsStoredAtOnceAndStillShownOnReturn) {
    host.diamonds().SetDiamond(100);
    Open();
    Select(2);
    Buy();
    // Entry 1 was owned from the start and entry 2 has just been bought. The tab is still showing,
    // so this save comes from the purchase itself.
    EXPECT_EQ(Flags(host.StoredProfile()), (std::vector<bool>{false, true, true}))
        << "stored at once, as the diamonds left the stored wallet";

    screenTab->SetActive(false);
    // Hiding the tab must not put older flags back into the file.
    EXPECT_EQ(Flags(host.StoredProfile()), (std::vector<bool>{false, true, true}));

    screenTab->SetActive(true);
    host.Frame();
    EXPECT_EQ(TextAt(*panel, "SkillDetail/txtSkillHeader").text(), "Bone Crusher")
        << "showing the tab again keeps the selection";
    EXPECT_FALSE(Shown("SkillDetail/btnBuySkill"));

    engine::Destroy(*screenTab);
    host.Frame();
    host.profile.player.skills[2].unlock = false;  // a later panel reads the file
    host.profile.SaveData();
    Open();
    // The lock returns although the earlier panel had sold this skill, so ownership is read from
    // the profile and not remembered by the panel or its template.
    EXPECT_TRUE(LockShown(2));
}

TEST_F(SkillsPanelTest, AProfileStoredWithoutTheSkillsListsThemLockedAndBuysThem) {
    host.profile.player.skills.clear();  // a file from before the skills, read without them
    host.profile.SaveData();
    host.diamonds().SetDiamond(20);
    Open();
    // With no entries in the profile, the list still has to draw its locks, treating a missing
    // entry as not owned.
    EXPECT_TRUE(LockShown(1));
    Select(1);
    Buy();
    // Buying entry 1 fills the list up to that index and no further: entry 0 is added still
    // locked, and the third skill stays absent.
    ASSERT_EQ(host.profile.player.skills.size(), 2u);
    // The values 5 and 8 are not in kSkills, so they come from the profile the fixture passed when
    // it built the panel, before the skills were cleared.
    EXPECT_EQ(host.profile.player.skills[0], (game::Skill{10, 5.0f, false}));
    EXPECT_EQ(host.profile.player.skills[1], (game::Skill{20, 8.0f, true}));
}

}  // namespace
