#include "content/options_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/embedded_content.h"
#include "engine/storage/json.h"

namespace {

using engine::GamepadButton;
using engine::KeyCode;
using engine::storage::Json;

Json ShippedOptions() {
    return Json::parse(*content::EmbeddedText("options.json"));
}

// What a first start plays with: a 1280x720 window, the keys every hunter knows.
TEST(OptionsLoaderTest, TheShippedOptionsHoldTheDefaultsAndTheChoices) {
    content::OptionsContent options;
    ASSERT_EQ(content::LoadOptions(ShippedOptions().dump(), "options.json", options), std::nullopt);
    const game::Settings& defaults = options.defaults;
    EXPECT_EQ(defaults.windowMode, game::WindowMode::Windowed);
    EXPECT_EQ(defaults.resolution, glm::ivec2(1280, 720));
    EXPECT_TRUE(defaults.vsync);
    EXPECT_EQ(defaults.uiScale, 1.0f);
    EXPECT_EQ(defaults.cameraSensitivity, 1.0f);
    EXPECT_FALSE(defaults.invertCamera);
    EXPECT_EQ(defaults.language, "en");
    ASSERT_EQ(defaults.bindings.size(), 11u);
    EXPECT_EQ(options.actionTexts.size(), defaults.bindings.size());
    EXPECT_EQ(
        defaults.bindings[0],
        (game::BoundAction{"forward", {KeyCode::W, KeyCode::UpArrow}, GamepadButton::DPadUp}));
    EXPECT_EQ(defaults.bindings[5],
              (game::BoundAction{"attack", {KeyCode::Space, std::nullopt}, GamepadButton::A}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(defaults.bindings[6 + i].action, "skill" + std::to_string(i + 1));
        EXPECT_EQ(defaults.bindings[6 + i].keys[0],
                  static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i));
    }
    EXPECT_EQ(options.languages, (std::vector<std::string>{"en", "pseudo"}));
    EXPECT_EQ(options.resolutions.front(), glm::ivec2(1280, 720));
}

TEST(OptionsLoaderTest, InvalidOptionsNameTheFileThePathAndTheMember) {
    const struct {
        std::function<void(Json&)> edit;
        const char* message;
    } cases[] = {
        {[](Json& o) { o["window"]["mode"] = "huge"; },
         "window.mode: unknown window mode \"huge\""},
        {[](Json& o) { o["window"]["width"] = 100; },
         "window.width: must be an integer from 160 to 16384"},
        {[](Json& o) { o["resolutions"][1] = Json::array({1280}); },
         "resolutions[1]: must be [width, height] in pixels from 160 to 16384"},
        {[](Json& o) {
             o["uiScales"] = Json::array({1.0, 0.75});
         },
         "uiScales: must go from the least to the most"},
        {[](Json& o) { o["camera"]["sensitivities"][0] = 9; },
         "camera.sensitivities[0]: must be a number from 0.1 to 5.0"},
        {[](Json& o) { o["actions"][1]["keys"] = Json::array({"w"}); },
         "actions[1].keys: holds a key the action \"forward\" holds too"},
        {[](Json& o) { o["actions"][2]["keys"] = Json::array({"escape"}); },
         "actions[2].keys[0]: must be the name of a key an action may have"},
        {[](Json& o) { o["actions"][2]["gamepad"] = "start"; },
         "actions[2].gamepad: must be the name of a gamepad button an action may have"},
        {[](Json& o) { o["actions"][6]["gamepad"] = "a"; },
         "actions[6].gamepad: is the button of the action \"attack\" too"},
        {[](Json& o) { o["actions"][4]["name"] = "forward"; },
         "actions[4].name: names the action \"forward\" a second time"},
        {[](Json& o) {
             o["actions"][0]["keys"] = Json::array({"w", "up", "i"});
         },
         "actions[0].keys: must be a list of at most 2 keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Json edited = ShippedOptions();
        c.edit(edited);
        content::OptionsContent options;
        EXPECT_EQ(content::LoadOptions(edited.dump(), "content/options.json", options),
                  std::string("content/options.json: ") + c.message);
    }
}

}  // namespace
