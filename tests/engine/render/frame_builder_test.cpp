// Culling and instancing: what is in view is drawn in one batch per mesh.

#include "engine/render/frame_builder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

const glm::vec3 kEye{0, 2, 0};
// Looking down +Z.
const glm::mat4 kViewProjection =
    glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f) *
    glm::lookAt(kEye, kEye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));

// The sphere of radius 1 around the centre is what gets culled. The model matrix carries the same
// position, so a test can tell from an instance which item it was.
DrawItem Item(int mesh, glm::vec3 at, bool shadow = true) {
    DrawItem item;
    item.mesh = mesh;
    item.centre = at;
    item.radius = 1.0f;
    item.castsShadow = shadow;
    item.instance.model = glm::translate(glm::mat4(1.0f), at);
    return item;
}

TEST(FrameBuilder, HundredsOfInstancesCostOneBatchPerMesh) {
    FrameBuilder builder;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the buffers
        builder.Begin(kViewProjection, kEye, 200.0f, 30.0f);
        for (int i = 0; i < 300; ++i) {
            // Neighbouring items have different meshes, so the builder has to group them itself.
            // The grid spans x from -5 to 4 and z from 10 to 39, all of it in view.
            builder.Add(Item(
                i % 3, {static_cast<float>(i % 10) - 5.0f, 0, 10.0f + static_cast<float>(i / 10)}));
        }
        const FramePlan& plan = builder.Finish();
        ASSERT_EQ(plan.scene.size(), 3u);
        EXPECT_EQ(plan.instances.size(), 300u);
        std::uint32_t covered = 0;
        for (const auto& batch : plan.scene) {
            // The batches must tile the instance array without gaps or overlaps, starting at 0,
            // 100 and 200. In the second frame the same numbers show that nothing was left over
            // from the first.
            EXPECT_EQ(batch.first, covered);
            EXPECT_EQ(batch.count, 100u);
            covered += batch.count;
        }
    }
}

TEST(FrameBuilder, CullsWhatIsOutOfViewOrTooFar) {
    const struct {
        const char* name;
        glm::vec3 at;
        bool drawn;
    } cases[] = {
        {"ahead", {0, 0, 20}, true},
        {"behind", {0, 0, -20}, false},
        {"far left", {-200, 0, 20}, false},
        {"straddling the left edge", {7.8f, 0, 7}, true},
        {"beyond the draw distance", {0, 0, 160}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBuilder builder;
        // The draw distance of 150 is well inside the projection's far plane of 1000, so the item
        // at z = 160 can be dropped only by the distance check.
        builder.Begin(kViewProjection, kEye, 150.0f, 0.0f);
        // For the item on the edge, the view at z = 7 is about 7 * tan(30 degrees) * 16 / 9 = 7.2
        // wide to each side. Its centre at 7.8 is outside, but its radius of 1 reaches back in, so
        // testing centres alone would wrongly drop it.
        builder.Add(Item(0, c.at));
        const FramePlan& plan = builder.Finish();
        EXPECT_EQ(plan.instances.size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(plan.culled, c.drawn ? 0u : 1u);
    }
}

TEST(FrameBuilder, ShadowBatchesHoldTheNearbyCastersOnly) {
    FrameBuilder builder;
    builder.Begin(kViewProjection, kEye, 200.0f, 30.0f);
    builder.Add(Item(0, {0, 0, 80}));         // too far to cast
    builder.Add(Item(0, {0, 0, 10}));         // casts
    builder.Add(Item(0, {1, 0, 12}, false));  // grass: never casts
    // In the scene but past the shadow distance of 30, so mesh 1 gets a scene batch and no shadow
    // batch, not an empty one.
    builder.Add(Item(1, {0, 0, 90}));
    const FramePlan& plan = builder.Finish();
    ASSERT_EQ(plan.scene.size(), 2u);
    ASSERT_EQ(plan.shadow.size(), 1u);
    EXPECT_EQ(plan.shadow[0].mesh, 0);
    // Both passes share one instance array. The casters come first in their mesh's run, so the
    // shadow batch is the front part of the scene batch: it starts at the same index and counts 1,
    // the item at z = 10, although that was added second.
    EXPECT_EQ(plan.shadow[0].first, plan.scene[0].first);
    EXPECT_EQ(plan.shadow[0].count, 1u);
    EXPECT_EQ(plan.instances[plan.shadow[0].first].model[3].z, 10.0f);

    // A shadow distance of 0 turns the shadow pass off, even for a caster this close.
    builder.Begin(kViewProjection, kEye, 200.0f, 0.0f);  // shadows off
    builder.Add(Item(0, {0, 0, 10}));
    EXPECT_TRUE(builder.Finish().shadow.empty());
}

}  // namespace
}  // namespace engine::render
