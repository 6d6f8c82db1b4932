// Floating combat numbers: colours by kind, rising and fading over their
// lifetime, the cap on how many float at once, and their labels on
// world-space canvases when the UI runs.
#include "packages/creature_ai/combat_text.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "tests/support/ui_canvas.h"

namespace creature_ai {
namespace {

TEST(CombatText, NumbersRiseFadeAndGoInTheirKindsColours) {
    engine::Engine engine;
    // The first expectation runs before a component exists, so Instance() must be null by then;
    // line order here is part of the test.
    EXPECT_EQ(CombatText::Instance(), nullptr);
    CombatText& text = engine::GameObject::Create("CombatText").AddComponent<CombatText>();
    ASSERT_EQ(CombatText::Instance(), &text);
    EXPECT_EQ(text.ToString(), "CombatText (CombatText)");

    const struct {
        CombatTextKind kind;
        glm::vec4 colour;
    } kinds[] = {
        {CombatTextKind::Normal, text.settings.normalColour},
        {CombatTextKind::Critical, text.settings.criticalColour},
        {CombatTextKind::Healing, text.settings.healingColour},
        {CombatTextKind::PlayerDamage, text.settings.playerDamageColour},
    };
    for (const auto& k : kinds) {
        // Show adds at the back, so back() is the number just shown. The whole vec4 is compared,
        // alpha included, because no frame has run yet to fade it.
        text.Show(7, {1, 2, 3}, k.kind);
        EXPECT_EQ(text.numbers().back().colour, k.colour);
    }
    EXPECT_NE(text.settings.normalColour, text.settings.playerDamageColour);

    engine.RunFrames(30);  // 0.5 s of the 1.2 s lifetime
    ASSERT_EQ(text.numbers().size(), 4u);
    const CombatNumber& first = text.numbers().front();
    // The number was shown at y = 2, so half a second of rising adds riseSpeed * 0.5. Its alpha
    // falls linearly: 1 - 0.5 / 1.2 is about 0.58.
    EXPECT_NEAR(first.position.y, 2.0f + text.settings.riseSpeed * 0.5f, 0.05f);
    EXPECT_NEAR(first.colour.a, 1.0f - 0.5f / text.settings.lifetime, 0.05f);
    // 30 + 45 frames make 1.25 s, just past the lifetime. The reference taken above must not be
    // used after this, as its number is gone.
    engine.RunFrames(45);
    EXPECT_TRUE(text.numbers().empty());

    text.settings.maxNumbers = 3;
    // Five numbers against a cap of three drop 1 and 2, leaving 3, 4 and 5.
    for (int value = 1; value <= 5; ++value) {
        text.Show(value, {}, CombatTextKind::Normal);
    }
    ASSERT_EQ(text.numbers().size(), 3u);
    EXPECT_EQ(text.numbers().front().value, 3) << "the oldest went first";

    engine::Destroy(text.gameObject());
    engine.RunFrame();
    EXPECT_EQ(CombatText::Instance(), nullptr);
}

TEST(CombatText, EachNumberIsALabelOnAWorldCanvasFacingTheCamera) {
    testing_support::UiWorld world;
    engine::Engine& engine = world.engine;
    CombatText& text = engine::GameObject::Create("CombatText").AddComponent<CombatText>();
    text.Show(12, {0, 1, 10}, CombatTextKind::Critical);
    text.Show(3, {2, 1, 10}, CombatTextKind::Normal);
    engine.RunFrame();

    // Labels come back in the order the numbers were shown, which lets index 0 stand for the 12.
    const auto labels = text.gameObject().GetComponentsInChildren<engine::ui::Text>();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text(), "12");
    EXPECT_EQ(labels[0]->color(), text.numbers()[0].colour);
    EXPECT_EQ(labels[1]->text(), "3");
    EXPECT_FALSE(world.ui.drawList().commands.empty()) << "seen through the camera";
    engine::ui::CanvasCamera camera;
    camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    world.ui.SetCamera(camera);
    engine.RunFrame();
    const glm::quat facing = labels[0]->transform().parent()->rotation();
    // The dot product of two unit quaternions is 1 when they are equal; the opposite-signed one,
    // though the same rotation, would fail this.
    EXPECT_NEAR(glm::dot(facing, camera.rotation), 1.0f, 1e-5f);

    engine.RunFrames(80);
    EXPECT_TRUE(text.gameObject().GetComponentsInChildren<engine::ui::Text>().empty())
        << "labels of gone numbers are hidden";
    text.Show(5, {0, 1, 10}, CombatTextKind::Healing);
    engine.RunFrame();
    // The two children made for 12 and 3 outlive their numbers, hidden from the component search
    // above, and the healing number takes the first instead of adding a third.
    EXPECT_EQ(text.transform().childCount(), 2u) << "labels are reused";
    EXPECT_EQ(text.gameObject().GetComponentsInChildren<engine::ui::Text>().at(0)->text(), "5");
}

}  // namespace
}  // namespace creature_ai
