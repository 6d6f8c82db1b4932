#include "tests/support/shipped_content.h"

#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "content/embedded_content.h"
#include "content/options_loader.h"

namespace testing_support {

content::EconomyContent ShippedEconomy() {
    content::EconomyContent economy;
    const auto error =
        content::LoadEconomy(*content::EmbeddedText("economy.json"), "economy.json", economy);
    EXPECT_EQ(error, std::nullopt);
    return economy;
}

game::Player ShippedStartingPlayer() {
    game::PlayerData profile;
    const auto error =
        content::LoadProfile(*content::EmbeddedText("profile.json"), "profile.json", profile);
    EXPECT_EQ(error, std::nullopt);
    return profile.startingPlayer;
}

content::OptionsContent ShippedOptions() {
    content::OptionsContent options;
    const auto error =
        content::LoadOptions(*content::EmbeddedText("options.json"), "options.json", options);
    EXPECT_EQ(error, std::nullopt);
    return options;
}

void BindShippedControls() {
    for (const game::BoundAction& action : ShippedOptions().defaults.bindings) {
        engine::Input::SetActionBinding(action.action, action.binding());
    }
}

}  // namespace testing_support
