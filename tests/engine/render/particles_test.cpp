// Specks: their budget, their lives, and the rain kept falling about the eye.

#include "engine/render/particles.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

ParticleBurst Puff(int count) {
    ParticleBurst b;
    b.position = {0, 1, 0};
    b.velocity = {0, 1, 0};
    b.count = count;
    b.life = 0.5f;
    return b;
}

TEST(ParticleField, ABurstPastTheBudgetIsThinnedAndOldSpecksLiveOut) {
    ParticleField field;
    field.SetBudget(10);
    EXPECT_EQ(field.Emit(Puff(6)), 6u);
    EXPECT_EQ(field.Emit(Puff(6)), 4u);
    EXPECT_EQ(field.Emit(Puff(1)), 0u);
    EXPECT_EQ(field.Emit(Puff(-3)), 0u);
    field.SetBudget(2);  // lowered: those alive finish their lives
    field.Update(0.1f);
    EXPECT_EQ(field.alive(), 10u);
    for (int i = 0; i < 40; ++i) {
        field.Update(0.02f);
    }
    EXPECT_EQ(field.alive(), 0u);
    EXPECT_EQ(field.Emit(Puff(5)), 2u);
}

TEST(ParticleField, SpecksFallGrowAndFade) {
    ParticleField field;
    ParticleBurst b = Puff(1);
    b.spread = 0.0f;
    b.velocity = {2, 0, 0};
    b.drag = 0.0f;
    b.life = 10.0f;
    b.colour = {1, 1, 1, 0.8f};
    field.Emit(b);
    const ParticleInstance born = field.Instances()[0];
    for (int i = 0; i < 50; ++i) {
        field.Update(0.02f);
    }
    const ParticleInstance later = field.Instances()[0];
    EXPECT_NEAR(later.positionSize.x, 2.0f, 1e-3f);
    EXPECT_LT(later.positionSize.y, 1.0f - 4.0f);  // a second of free fall
    EXPECT_GT(later.positionSize.w, born.positionSize.w);
    EXPECT_LT(later.colour.a, born.colour.a);
    EXPECT_EQ(later.stretch, glm::vec4(0.0f));
}

TEST(ParticleField, RainKeepsItsShareOfTheBudgetFallingAboutTheEyeToTheGround) {
    ParticleField field;
    field.SetBudget(1000);
    field.SetGround([](float, float) { return 5.0f; });
    field.SetRain(0.5f, {100, 6, 100});
    const auto share = static_cast<std::size_t>(1000 * ParticleField::kRainShare * 0.5f);
    for (int frame = 0; frame < 120; ++frame) {
        field.Update(1.0f / 60.0f);
        ASSERT_EQ(field.rainDrops(), share) << frame;
        for (const ParticleInstance& drop : field.Instances()) {
            EXPECT_GE(drop.positionSize.y, 5.0f - 0.2f);
            EXPECT_LT(glm::distance(glm::vec2(drop.positionSize.x, drop.positionSize.z),
                                    glm::vec2(100, 100)),
                      15.0f);
            EXPECT_LT(drop.stretch.y, 0.0f);  // drawn along its fall
        }
    }
    // The rest of the budget stays for dust and spray.
    EXPECT_EQ(field.Emit(Puff(1000)), 1000u - share);
    field.SetRain(0.0f, {100, 6, 100});
    for (int frame = 0; frame < 120; ++frame) {
        field.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(field.rainDrops(), 0u);
}

}  // namespace
}  // namespace engine::render
