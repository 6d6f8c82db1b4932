// The HUD's radar as the gameplay scene installs it, and its arrow as the renderer draws it.
#include "content/radar_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "content/generated_sprites.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/render/render_module.h"
#include "engine/render/ui_drawing.h"
#include "game/minimap/map_marker.h"
#include "tests/support/picture_keeper.h"
#include "tests/support/sample_gameplay.h"
#include "tests/support/ui_canvas.h"

namespace {

using engine::render::Picture;
using engine::render::UiQuad;

TEST(RadarContentTest, TheRadarHasItsPartsAndCreatureTemplatesCarryTheirIcon) {
    testing_support::UiWorld ui;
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
    // The disc is the inner map, as wide as its screen file makes it.
    const engine::Transform* disc = radar.transform().Find("InnerMap");
    ASSERT_NE(disc, nullptr);
    EXPECT_FLOAT_EQ(radar.innerMapRadius,
                    engine::ui::FindRect(disc->gameObject())->rect().size.x / 2);
    EXPECT_EQ(radar.radarDistance, settings.radarDistance);
    EXPECT_FALSE(radar.hideOutOfRadius);

    engine::GameObject& zebra = engine::Templates::Create("Zebra");
    content::MarkOnRadar(zebra, "icons/zebra");
    content::MarkOnRadar(zebra, "icons/zebra2");
    ASSERT_EQ(zebra.GetComponents<game::MapMarker>().size(), 1u);
    EXPECT_EQ(zebra.GetComponent<game::MapMarker>()->markerSprite, "icons/zebra2");
    EXPECT_FLOAT_EQ(zebra.GetComponent<game::MapMarker>()->markerSize, settings.markerSize);

    ui.engine.RunFrame();
    EXPECT_EQ(radar.playerTransform.get(), &player.transform());
}

// Where a point of a quad's texture (u right, v down from the picture's top row, as textures
// are stored) lands on the screen, as the GL device lays the uv over the corners: uvMin on the
// first corner (bottom left), uvMax on the third (top right).
glm::vec2 OnScreen(const UiQuad& quad, glm::vec2 uv) {
    const glm::vec2 across = (uv - quad.uvMin) / (quad.uvMax - quad.uvMin);
    return quad.corners[0] + across.x * (quad.corners[3] - quad.corners[0]) +
           across.y * (quad.corners[1] - quad.corners[0]);
}

float DegreesBetween(glm::vec2 a, glm::vec2 b) {
    const float cross = a.x * b.y - a.y * b.x;
    return glm::degrees(std::abs(std::atan2(cross, glm::dot(a, b))));
}

// What a player reads off the drawn arrow around the point it turns about: the direction of its
// tip (the inked point farthest from that point), and how far the ink reaches elsewhere (more
// than 45 degrees off the tip) as a share of the tip's reach. An arrow whose corners reach as far
// as its tip points nowhere in particular.
struct DrawnArrow {
    glm::vec2 tip{0.0f};
    float elsewhere = 0.0f;
};

DrawnArrow ReadArrow(const UiQuad& quad, const Picture& picture, glm::vec2 pivot) {
    std::vector<glm::vec2> ink;
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            if (picture.At(x, y).a >= 0.5f) {
                const glm::vec2 uv = (glm::vec2(x, y) + 0.5f) / glm::vec2(picture.size);
                ink.push_back(OnScreen(quad, uv) - pivot);
            }
        }
    }
    DrawnArrow arrow;
    for (const glm::vec2& point : ink) {
        if (glm::length(point) > glm::length(arrow.tip)) {
            arrow.tip = point;
        }
    }
    for (const glm::vec2& point : ink) {
        if (DegreesBetween(point, arrow.tip) > 45.0f) {
            arrow.elsewhere =
                std::max(arrow.elsewhere, glm::length(point) / glm::length(arrow.tip));
        }
    }
    return arrow;
}

// The animal walks off at a table of headings, turned through its transform, moved through its
// controls; the arrow drawn at the radar's centre points along the walk as the radar maps the
// world (x to the right, z up).
TEST(RadarContentTest, TheDrawnArrowPointsWhereTheAnimalWalks) {
    testing_support::MissionWorld mission;
    engine::ui::UiSettings screen;
    screen.screenSize = {1280.0f, 720.0f};
    engine::ui::UiModule& ui = engine::ui::UiModule::Install(screen);
    auto keeper = std::make_unique<testing_support::PictureKeeper>();
    const testing_support::PictureKeeper& device = *keeper;
    engine::render::RenderModule render(std::move(keeper));
    const std::vector<content::SpawnerKind> noAmbientLife;
    content::AddGeneratedSprites(render, {mission.assets.catalogue,
                                          mission.assets.campaign,
                                          mission.assets.skills,
                                          noAmbientLife,
                                          {}});
    mission.Play(0, 0, 0);
    mission.CloseBriefing();
    const game::MapCanvasController* radar = game::MapCanvasController::Instance();
    ASSERT_NE(radar, nullptr);
    const glm::vec2 centre(radar->InnerMapComponent()->InnerMapRect()->transform().position());
    engine::Transform& animal = mission.gamePlay().player->transform();

    for (const float heading : {0.0f, 30.0f, 47.0f, 85.0f, 90.0f, 108.0f, 135.0f, 158.0f, 180.0f,
                                203.0f, 250.0f, 270.0f, 315.0f, -20.0f}) {
        SCOPED_TRACE(testing::Message() << "heading " << heading);
        animal.SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
        const glm::vec3 from = animal.position();
        engine::Input::SetKey(engine::KeyCode::W, true);
        mission.Frames(30);
        engine::Input::SetKey(engine::KeyCode::W, false);
        const glm::vec3 walk = animal.position() - from;
        const glm::vec2 onRadar(walk.x, walk.z);
        ASSERT_GT(glm::length(onRadar), 0.5f) << "the animal did not walk";

        std::vector<UiQuad> drawn;
        engine::render::AppendUiDrawList(ui.drawList(), ui.sprites(), render, drawn);
        const int arrowTexture = render.FindTexture("ui/radar_arrow");
        ASSERT_NE(arrowTexture, 0) << "the arrow's picture was never painted";
        const auto quad = std::find_if(drawn.begin(), drawn.end(),
                                       [&](const UiQuad& q) { return q.texture == arrowTexture; });
        ASSERT_NE(quad, drawn.end()) << "no arrow drawn";
        const DrawnArrow arrow = ReadArrow(*quad, device.pictures.at(arrowTexture), centre);
        EXPECT_LT(DegreesBetween(arrow.tip, onRadar), 3.0f)
            << "the tip points at " << glm::degrees(std::atan2(arrow.tip.x, arrow.tip.y))
            << " degrees, the animal walks at " << glm::degrees(std::atan2(onRadar.x, onRadar.y));
        EXPECT_LT(arrow.elsewhere, 0.85f) << "the arrow's other corners reach about as far";
    }
}

}  // namespace
