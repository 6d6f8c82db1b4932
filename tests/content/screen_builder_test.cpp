// Screens built from their files: a repeated node's elements placed by their counts, texts in the
// run's language, actions bound by name, and templates or scene objects as asked.

#include "content/screen_builder.h"

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "content/strings.h"
#include "content/ui_content.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/game_world.h"

namespace {

namespace ui = engine::ui;

const ui::RectTransform& RectOf(const engine::GameObject& object) {
    return *ui::FindRect(object);
}

// The map screen's group places stand in a column a step apart, the step shortened so that the
// column fits its 650 pixels; its map places stand in a centred row that fits 1560, each
// keeping its 30-pixel gap to the next as the row shortens.
TEST(ScreenBuilderTest, RepeatedPlacesFollowTheirCountAndFitTheirSpan) {
    testing_support::GameWorld world;
    struct Case {
        int count;
        float groupStep;
        float mapWidth;
    };
    for (const Case c :
         {Case{3, 150.0f, 480.0f}, Case{5, 130.0f, 312.0f}, Case{1, 150.0f, 480.0f}}) {
        SCOPED_TRACE(c.count);
        const content::BuiltScreen screen =
            content::BuildScreen("map_screen", {}, {{"missionGroups", c.count}, {"maps", c.count}});
        const auto& groups = screen.Elements("GroupPlace{i}");
        const auto& maps = screen.Elements("MapPlace{i}");
        ASSERT_EQ(groups.size(), static_cast<std::size_t>(c.count));
        ASSERT_EQ(maps.size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(groups[i]->name(), "GroupPlace" + std::to_string(i));
            EXPECT_FLOAT_EQ(RectOf(*groups[i]).anchoredPosition().y,
                            39.0f - c.groupStep * (static_cast<float>(i) + 0.5f));
            const ui::RectTransform& map = RectOf(*maps[i]);
            EXPECT_FLOAT_EQ(
                map.anchoredPosition().x,
                (static_cast<float>(i) - static_cast<float>(c.count - 1) * 0.5f) * c.mapWidth);
            EXPECT_FLOAT_EQ(map.sizeDelta().x, c.mapWidth - 30.0f);
            EXPECT_FLOAT_EQ(map.sizeDelta().y, 480.0f);
        }
    }
}

// The skill list cuts the part of its panel below its headings into a cell per skill, top down;
// the skill bar cuts the bar into a cell per skill, left to right.
TEST(ScreenBuilderTest, RepeatedEntriesShareTheirAreaInCells) {
    testing_support::GameWorld world;
    engine::GameObject& tab = engine::Templates::Create("winSkills");
    const content::BuiltScreen list =
        content::BuildScreen("skills_panel", {&tab.transform()}, {{"skills", 4}});
    const auto& entries = list.Elements("SkillButton{i}");
    ASSERT_EQ(entries.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const ui::RectTransform& entry = RectOf(*entries[i]);
        const float top = 0.9f - 0.225f * static_cast<float>(i);
        EXPECT_NEAR(entry.anchorMax().y, top, 1e-6f);
        EXPECT_NEAR(entry.anchorMin().y, top - 0.225f * 0.92f, 1e-6f);
        EXPECT_EQ(entry.anchorMin().x, 0.0f);
        EXPECT_EQ(entry.anchorMax().x, 1.0f);
    }
    engine::GameObject& hud = engine::Templates::Create("winTopGamePlay");
    const content::BuiltScreen bar =
        content::BuildScreen("skill_bar", {&hud.transform()}, {{"skills", 2}});
    const auto& slots = bar.Elements("SkillSlot{i}");
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_NEAR(RectOf(*slots[1]).anchorMin().x, 0.5f + 0.5f * 0.06f, 1e-6f);
    EXPECT_NEAR(RectOf(*slots[1]).anchorMax().x, 0.5f + 0.5f * 0.94f, 1e-6f);
    EXPECT_TRUE(slots[0]->isTemplate()) << "under a template, templates";
}

TEST(ScreenBuilderTest, TextsAreInTheRunsLanguageAndActionsReachTheirHandlers) {
    testing_support::GameWorld world;
    for (const char* language : {"en", "pseudo"}) {
        SCOPED_TRACE(language);
        world.Restart();
        ASSERT_EQ(content::Install(language), std::nullopt);
        const content::BuiltScreen screen = content::BuildScreen("briefing", {nullptr, false});
        EXPECT_FALSE(screen.root().isTemplate()) << "an object of the scene, as asked";
        EXPECT_EQ(screen.root().name(), "DailogCanvas");
        const auto title = screen.root().transform().Find("txtBriefing");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->gameObject().GetComponent<ui::Text>()->text(),
                  std::string(language) == "en" ? "Briefing" : content::PseudoText("Briefing"));
        struct Counter {
            int clicks = 0;
            void Click() { ++clicks; }
        };
        Counter counter;
        screen.OnClick("CloseDailoge", counter, &Counter::Click);
        screen.Get<ui::Button>("btnCloseBriefing").onClick.Invoke();
        EXPECT_EQ(counter.clicks, 1);
    }
    content::InstallUi("en");
}

}  // namespace
