// The radar's placement of markers: inside the radius, pinned to the rim, faded, hidden;
// the turning map or arrow; missing parts. Inner map 100 × 100 (radius 50), markers 6.5.
#include "game/minimap/map_canvas_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/minimap/map_marker.h"
#include "tests/support/ui_canvas.h"

namespace {

using game::MapCanvasController;
using game::MapMarker;
using testing_support::AddRect;

// Checks where the radar puts a creature's marker and which way map, arrow and markers face.
// Placement is tested by calling checkIn() directly, rotation by running frames. World x and z
// become map x and y, scaled so that the edge of the radar's range falls on an inset radius, half
// a marker less than the map's: 50 - 3.25 = 46.75. The last test builds its own bare radar to see
// what missing parts do.
constexpr float kInset = 50.0f - 6.5f / 2.0f;

class RadarTest : public testing::Test {
protected:
    RadarTest() {
        engine::ui::Canvas& canvas = testing_support::AddCanvas("HUD");
        engine::GameObject& root =
            AddRect("Radar", canvas.transform(), {0, 0}, {100, 100}).gameObject();
        engine::GameObject& inner =
            AddRect("InnerMap", root.transform(), {0, 0}, {100, 100}).gameObject();
        inner.AddComponent<game::InnerMap>();
        AddRect("MarkerGroup", inner.transform(), {0, 0}, {100, 100})
            .gameObject()
            .AddComponent<game::MarkerGroup>();
        AddRect("MapArrow", root.transform(), {0, 0}, {20, 20})
            .gameObject()
            .AddComponent<game::MapArrow>();
        // Added after the parts, because the controller looks for them among its children as it is
        // added; the last test shows the messages it logs otherwise.
        radar = &root.AddComponent<MapCanvasController>();
        // Away from the origin, so a marker placed by its world position instead of its offset
        // from the player would land wrong.
        player.transform().SetPosition({100, 5, -40});
        radar->links.player = [this] { return engine::Ref<engine::Transform>(player.transform()); };
    }

    MapMarker& Creature(glm::vec3 offset) {
        engine::GameObject& creature = engine::GameObject::Create("Zebra");
        creature.transform().SetPosition(player.transform().position() + offset);
        MapMarker& marker = creature.AddComponent<MapMarker>();
        marker.markerSprite = "icons/zebra";
        return marker;
    }

    // Declared first so that the engine world exists before player is created in it; members are
    // initialized in this order, ahead of the constructor body.
    testing_support::UiWorld ui;
    engine::GameObject& player = engine::GameObject::Create("Player");
    MapCanvasController* radar = nullptr;
};

TEST_F(RadarTest, MarkersSitInsideTheRadiusOnTheRimOrNowhere) {
    const glm::vec2 direction(0.6f, 0.8f);  // world x and z
    // The default range is 10, so 6 gives 6 / 10 = 0.6, and scale 2 widens it to 20, so 15 gives
    // 0.75. With hideOutOfRadius off, creatures beyond 10 stay on the rim up to maxRadarDistance
    // and fade: 15 is halfway to 20 and gives 0.5, while 19 would give 0.1 on the same line but
    // keeps 0.3.
    const struct {
        std::function<void(MapCanvasController&)> settings;
        float distance;
        bool shown;
        float reach;  // of the inset radius
        float opacity;
    } cases[] = {
        {[](auto&) {}, 6.0f, true, 0.6f, 1.0f},
        {[](auto&) {}, 0.0f, true, 0.0f, 1.0f},
        {[](auto&) {}, 10.5f, false, 0, 0},
        {[](auto& r) { r.scale = 2; }, 15.0f, true, 0.75f, 1.0f},
        {[](auto& r) { r.scale = 2; }, 21.0f, false, 0, 0},
        {[](auto& r) { r.hideOutOfRadius = false, r.maxRadarDistance = 20; }, 15.0f, true, 1.0f,
         0.5f},
        {[](auto& r) { r.hideOutOfRadius = false, r.maxRadarDistance = 20; }, 19.0f, true, 1.0f,
         0.3f},
        {[](auto& r) { r.hideOutOfRadius = false, r.maxRadarDistance = 20; }, 21.0f, false, 0, 0},
        {[](auto& r) { r.hideOutOfRadius = false, r.maxRadarDistance = 20, r.useOpacity = false; },
         15.0f, true, 1.0f, 1.0f},
    };
    std::vector<MapMarker*> markers;
    for (const auto& c : cases) {
        // Height makes no difference: the distance is horizontal.
        markers.push_back(
            &Creature(glm::vec3(direction.x, 0, direction.y) * c.distance + glm::vec3(0, 30, 0)));
    }
    ui.engine.RunFrame();  // starts
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << " at " << c.distance);
        // A new controller supplies the default settings, so one case's changes do not carry over
        // to the next.
        MapCanvasController defaults;
        radar->radarDistance = defaults.radarDistance;
        radar->maxRadarDistance = defaults.maxRadarDistance;
        radar->hideOutOfRadius = defaults.hideOutOfRadius;
        radar->useOpacity = defaults.useOpacity;
        radar->scale = defaults.scale;
        c.settings(*radar);
        MapMarker& marker = *markers[i];
        radar->checkIn(marker);
        ASSERT_EQ(marker.isVisible(), c.shown);
        if (!c.shown) {
            continue;
        }
        const glm::vec3 local = marker.MarkerImage()->transform().localPosition();
        // For the first case x is 0.6 × 0.6 × 46.75 = 16.83 and y is 0.8 × 0.6 × 46.75 = 22.44.
        EXPECT_NEAR(local.x, direction.x * c.reach * kInset, 1e-3f);
        EXPECT_NEAR(local.y, direction.y * c.reach * kInset, 1e-3f);
        EXPECT_NEAR(marker.MarkerImage()->color().a, c.opacity, 1e-5f);
    }
}

TEST_F(RadarTest, EitherTheArrowOrTheMapTurnsWithThePlayer) {
    MapMarker& marker = Creature({5, 0, 0});
    ui.engine.RunFrame();
    const auto about = [](float degrees, glm::vec3 axis) {
        return glm::angleAxis(glm::radians(degrees), axis);
    };
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    const auto same = [](glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 0.9999f; };
    engine::Transform& map = radar->gameObject().transform();
    engine::Transform& arrow = radar->mapArrow->gameObject().transform();
    for (float yaw : {30.0f, 120.0f, -150.0f}) {
        SCOPED_TRACE(yaw);
        player.transform().SetRotation(about(yaw, {0, 1, 0}));
        radar->rotateMap = false;
        ui.engine.RunFrame();
        // Yaw about the world's y axis becomes a turn about the screen's z axis with the opposite
        // sign. When the map turns instead, it takes the positive angle.
        EXPECT_TRUE(same(arrow.rotation(), about(-yaw, {0, 0, 1})));
        EXPECT_TRUE(same(map.rotation(), glm::quat(1, 0, 0, 0)));

        radar->rotateMap = true;
        ui.engine.RunFrame();
        EXPECT_TRUE(same(map.rotation(), about(yaw, {0, 0, 1})));
        EXPECT_TRUE(same(arrow.rotation(), glm::quat(1, 0, 0, 0))) << "the arrow points up";
        EXPECT_TRUE(same(marker.MarkerImage()->transform().rotation(), glm::quat(1, 0, 0, 0)))
            << "markers stay upright";
        // The next round first expects an unturned map, so the turn is undone here.
        map.SetRotation(glm::quat(1, 0, 0, 0));
    }
}

TEST(RadarPartsTest, MissingPartsAreReportedAndAMarkerWithoutARadarRemovesItsObject) {
    testing_support::UiWorld ui;
    engine::LogCapture log;
    engine::ui::Canvas& canvas = testing_support::AddCanvas("HUD");
    MapCanvasController& radar = AddRect("Radar", canvas.transform(), {0, 0}, {100, 100})
                                     .gameObject()
                                     .AddComponent<MapCanvasController>();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "InnerMap component is missing from children",
                  "MapArrow component is missing from children",
                  "MerkerGroup component is missing. It must be a child of InnerMap"}));
    // Removes the radar and runs a frame, so that the marker created next finds none.
    engine::Destroy(radar.gameObject());
    ui.engine.RunFrame();

    engine::GameObject& creature = engine::GameObject::Create("Zebra");
    creature.AddComponent<MapMarker>();
    log.Clear();
    ui.engine.RunFrame();
    EXPECT_TRUE(log.Contains(" Please, specify the marker sprite."));
    ui.engine.RunFrame();
    EXPECT_FALSE(engine::GameObject::Find("Zebra"));
    EXPECT_FALSE(engine::GameObject::Find("Marker")) << "its image went with it";
}

}  // namespace
