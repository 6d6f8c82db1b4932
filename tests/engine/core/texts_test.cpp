// Texts: the run's table by key, named places filled, and a missing key that shows itself
// and warns once.

#include "engine/core/texts.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

TEST(Texts, FillsNamedPlacesAndLeavesOtherBraces) {
    struct Case {
        const char* text;
        const char* filled;
    };
    const Case cases[] = {
        {"LEVEL {level}", "LEVEL 7"},
        {"{current}/{required}", "120/400"},
        {"{level}{level}", "77"},                // a place used twice
        {"{unknown} stays", "{unknown} stays"},  // not among the values
        {"an open { brace", "an open { brace"},
        {"no places", "no places"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FillPlaces(c.text, {{"level", "7"}, {"current", "120"}, {"required", "400"}}),
                  c.filled);
    }
}

TEST(Texts, ReadsTheTableOfTheEngineAndShowsAMissingKeyAsItself) {
    LogCapture log;
    Engine engine;
    EXPECT_FALSE(Texts::Contains("hud.level")) << "a new engine has no texts";
    Texts::Use({{"hud.level", "LEVEL {level}"}, {"menu.play", "PLAY"}});
    EXPECT_TRUE(Texts::Contains("hud.level"));
    EXPECT_EQ(Texts::Get("menu.play"), "PLAY");
    EXPECT_EQ(Texts::Format("hud.level", {{"level", "3"}}), "LEVEL 3");
    EXPECT_TRUE(log.Take().empty());

    EXPECT_EQ(Texts::Get("menu.missing"), "menu.missing");
    EXPECT_EQ(Texts::Format("menu.missing", {{"level", "3"}}), "menu.missing");
    EXPECT_EQ(log.Take(),
              (std::vector<LogLine>{{LogLevel::Warning, "No text for the key \"menu.missing\""}}))
        << "one warning for the key";

    Texts::Use({{"menu.missing", "FOUND"}});
    EXPECT_EQ(Texts::Get("menu.missing"), "FOUND");
    EXPECT_FALSE(Texts::Contains("menu.play")) << "the new table replaces the old";
}

}  // namespace
}  // namespace engine
