// Markers against the active mission's targets (Buffalo, then Zebra) in the sample menu scene.
#include "game/minimap/map_marker.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/campaign/event_handler_maps.h"
#include "game/minimap/map_canvas_controller.h"
#include "game/state/global_value.h"
#include "tests/support/game_world.h"
#include "tests/support/sample_menu.h"

namespace {

using game::Animaltype;
using game::MapMarker;

// Kinds of the marked objects, as the kill handler on a creature would give them.
class Kind : public engine::ComponentOf<Kind> {
public:
    // Left empty for an object that has this component but counts as no animal, like the Stone
    // case below.
    std::optional<Animaltype> type;
};

// Builds a radar by hand in the loaded menu scene, with the player supplied through a link.
// Nothing moves the player at first, so tests place creatures relative to where it was created.
class MapMarkerTest : public testing::Test {
protected:
    MapMarkerTest() {
        // Every mission of every map gets the same two targets, so the result doesn't depend on
        // which mission is the active one. Buffalo has index 0 and Zebra index 1; the expected log
        // lines rely on that order.
        for (auto& map : assets.campaign.maps) {
            for (auto& group : map.missionGroups) {
                for (auto& mission : group.missions) {
                    mission.animals = {
                        {Animaltype::Buffalo, false, "models/buffalo", "icons/buffalo"},
                        {Animaltype::Zebra, false, "models/zebra", "icons/zebra"}};
                }
            }
        }
        game::GlobalValue::SetFirstRun(1);
        testing_support::RegisterSampleMenu(assets);
        engine::SceneManager::LoadScene("MainMenu");
        world.engine().RunFrame();
        // Created after the scene load and one frame, so that it belongs to the loaded scene and
        // isn't removed together with the previous one.
        player = &engine::GameObject::Create("Player");

        engine::GameObject& root = engine::GameObject::Create("Radar");
        // The radar and the inner map are both 100 wide, which gives the half-width of 50 in the
        // placement check further down.
        engine::ui::RequireRect(root).SetSizeDelta({100, 100});
        engine::GameObject& inner = engine::GameObject::Create("InnerMap");
        inner.transform().SetParent(&root.transform(), false);
        engine::ui::RequireRect(inner).SetSizeDelta({100, 100});
        inner.AddComponent<game::InnerMap>();
        engine::GameObject& group = engine::GameObject::Create("MarkerGroup");
        group.transform().SetParent(&inner.transform(), false);
        engine::ui::RequireRect(group);
        group.AddComponent<game::MarkerGroup>();
        engine::GameObject& arrow = engine::GameObject::Create("MapArrow");
        arrow.transform().SetParent(&root.transform(), false);
        engine::ui::RequireRect(arrow);
        arrow.AddComponent<game::MapArrow>();
        // Comes last, when the inner map, marker group and arrow already exist below the root; the
        // fixture hands none of them to the controller directly.
        radar = &root.AddComponent<game::MapCanvasController>();
        // Reads the member at the time of the call and dereferences it, so the player object has
        // to exist whenever the radar asks.
        radar->links.player = [this] {
            return engine::Ref<engine::Transform>(player->transform());
        };
        // An object without a Kind and one whose Kind is empty both give nullopt, so the radar
        // can't tell them apart.
        radar->links.kindOf = [](const engine::GameObject& creature) -> std::optional<Animaltype> {
            const auto kind = creature.GetComponent<Kind>();
            return kind ? kind->type : std::nullopt;
        };
    }

    // Makes a creature at x = 3, z = 4, which is 5 units from the origin. The kind is set before
    // the marker is added, so the marker never meets a creature whose kind is still unset.
    MapMarker& Creature(const std::string& name, std::optional<Animaltype> type) {
        engine::GameObject& creature = engine::GameObject::Create(name);
        creature.transform().SetPosition({3, 0, 4});
        creature.AddComponent<Kind>().type = type;
        MapMarker& marker = creature.AddComponent<MapMarker>();
        marker.markerSprite = "icons/" + name;
        return marker;
    }

    // Members are destroyed in reverse order, so the assets outlive the world whose menu scene was
    // registered from them.
    testing_support::SampleAssets assets;
    testing_support::GameWorld world;
    engine::GameObject* player = nullptr;  // made in the loaded scene
    game::MapCanvasController* radar = nullptr;
};

// The expected lines trace the marker's walk through the target list, with the index before the
// name. Zebra misses at 0 and matches at 1; Buffalo matches at 0 and stops there, so it has a
// single line. Lion and Stone miss at both indexes and stay undrawn.
TEST_F(MapMarkerTest, OnlyTargetKindsDrawTheirMarker) {
    const struct {
        std::string name;
        std::optional<Animaltype> type;
        bool drawn;
        std::vector<std::string> lines;
    } cases[] = {
        {"Zebra",
         Animaltype::Zebra,
         true,
         {"iss its OPenin else ?? 0Zebra", "iss its OPen??  1Zebra"}},
        {"Buffalo", Animaltype::Buffalo, true, {"iss its OPen??  0Buffalo"}},
        {"Lion",
         Animaltype::Loin,
         false,
         {"iss its OPenin else ?? 0Lion", "iss its OPenin else ?? 1Lion"}},
        {"Stone",
         std::nullopt,
         false,
         {"iss its OPenin else ?? 0Stone", "iss its OPenin else ?? 1Stone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapMarker& marker = Creature(c.name, c.type);
        // Creatures from earlier cases are still in the scene during this frame. The exact
        // comparison below therefore also shows that a marker logs its target check once and not
        // again in later frames.
        engine::LogCapture log;
        world.engine().RunFrame();
        std::vector<std::string> filter;  // the menu scene logs lines of its own
        for (const std::string& line : log.Texts()) {
            if (line.starts_with("iss its")) {
                filter.push_back(line);
            }
        }
        EXPECT_EQ(filter, c.lines);
        engine::ui::Image& image = *marker.MarkerImage();
        EXPECT_EQ(image.enabled(), c.drawn);
        EXPECT_EQ(image.sprite(), c.drawn ? "icons/" + c.name : "");
        // The image hangs under the radar's marker group and not under the creature, so hiding or
        // destroying the creature doesn't reach it through the hierarchy.
        EXPECT_EQ(image.transform().parent().get(),
                  &radar->MarkerGroup()->gameObject().transform());
        EXPECT_EQ(engine::ui::FindRect(image.gameObject())->sizeDelta(), glm::vec2(6.5f, 6.5f));
        // Placed and shown by the radar either way; a non-target just draws nothing.
        EXPECT_TRUE(marker.isVisible());
        // 50 is half the map's width and 3.25 half the marker's 6.5, so the usable half-width is
        // 46.75 and the expected x is 0.3 * 46.75 = 14.025.
        EXPECT_NEAR(image.transform().localPosition().x, 0.3f * (50.0f - 3.25f), 1e-3f);
    }
}

// Contrasts two ways to hide a marker: deactivating the creature can be undone, while DisableOnMap
// lasts.
TEST_F(MapMarkerTest, AMarkerHidesWithItsCreatureOrForGoodAndItsImageGoesWithIt) {
    MapMarker& marker = Creature("Zebra", Animaltype::Zebra);
    world.engine().RunFrames(2);
    ASSERT_TRUE(marker.isVisible());
    // A creature put away (a pool, a spawn node) takes its marker off the radar with it.
    marker.gameObject().SetActive(false);
    EXPECT_FALSE(marker.isVisible());
    // Hiding was checked without running a frame, but showing again is checked after one, in which
    // the radar can place the marker anew.
    marker.gameObject().SetActive(true);
    world.engine().RunFrame();
    ASSERT_TRUE(marker.isVisible());
    marker.DisableOnMap();
    world.engine().RunFrame();
    EXPECT_FALSE(marker.isVisible());
    // Standing on the creature's own spot brings the distance to zero, and even that doesn't bring
    // a disabled marker back.
    player->transform().SetPosition({3, 0, 4});
    world.engine().RunFrame();
    EXPECT_FALSE(marker.isVisible());

    // The image object is named "Marker" and lives under the radar, so it disappears here only if
    // the marker component takes it along.
    engine::Destroy(marker.gameObject());
    world.engine().RunFrame();
    EXPECT_FALSE(engine::GameObject::Find("Marker"));
}

}  // namespace
