// The HUD's radar as the gameplay scene installs it.
#include "content/radar_content.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "game/minimap/map_marker.h"
#include "tests/support/ui_canvas.h"

namespace {

// Installs the radar on a bare canvas and compares its values with the settings, then marks a
// creature template twice.
TEST(RadarContentTest, TheRadarHasItsPartsAndCreatureTemplatesCarryTheirIcon) {
    testing_support::UiWorld ui;
    // Capturing starts before the radar is installed, so the check for an empty log covers the
    // installation.
    engine::LogCapture log;
    engine::ui::Canvas& hud = testing_support::AddCanvas("winTopGamePlay");
    engine::GameObject& miniMap =
        testing_support::AddRect("miniMap", hud.transform(), {700, 300}, {260, 260}).gameObject();
    engine::GameObject& player = engine::GameObject::Create("Player");
    content::RadarSettings settings;
    game::MapCanvasController& radar = content::InstallRadar(
        miniMap, {[&] { return engine::Ref<engine::Transform>(player.transform()); }, {}},
        settings);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FLOAT_EQ(radar.innerMapRadius, settings.discSize / 2);
    EXPECT_EQ(radar.radarDistance, settings.radarDistance);
    EXPECT_FALSE(radar.hideOutOfRadius);

    engine::GameObject& zebra = engine::Templates::Create("Zebra");
    content::MarkOnRadar(zebra, "icons/zebra");
    // Marking a template again has to replace the icon on the marker it already has, not add a
    // second marker.
    content::MarkOnRadar(zebra, "icons/zebra2");
    ASSERT_EQ(zebra.GetComponents<game::MapMarker>().size(), 1u);
    EXPECT_EQ(zebra.GetComponent<game::MapMarker>()->markerSprite, "icons/zebra2");
    EXPECT_FLOAT_EQ(zebra.GetComponent<game::MapMarker>()->markerSize, settings.markerSize);

    // The radar is checked for its player only after a frame has run.
    ui.engine.RunFrame();
    EXPECT_EQ(radar.playerTransform.get(), &player.transform());
}

}  // namespace
