// A 3D stage kept in the world under a parent that moves and scales, as a screen's canvas does.

#include "engine/render/world_anchor.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine::render {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(WorldAnchor, HoldsItsStageInTheWorldWhateverItsParentDoes) {
    Engine engine;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& stage = GameObject::Create("Stage");
    stage.transform().SetParent(&canvas.transform(), false);
    GameObject& eye = GameObject::Create("Eye");
    eye.transform().SetParent(&stage.transform(), false);
    eye.transform().SetLocalPosition({1, 2, 3});
    eye.transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    stage.AddComponent<WorldAnchor>().position = {4, 1, 8};

    // The UI lays the canvas out at the screen's pixels, shrunk to the reference size, and
    // again when the window changes size.
    for (const glm::vec3 scale : {glm::vec3(0.667f, 0.667f, 1.0f), glm::vec3(1.5f, 1.5f, 1.0f)}) {
        canvas.transform().SetLocalPosition(scale * 960.0f);
        canvas.transform().SetLocalScale(scale);
        engine.RunFrame();
        ExpectNear(stage.transform().position(), {4, 1, 8});
        ExpectNear(stage.transform().lossyScale(), {1, 1, 1});
        ExpectNear(eye.transform().position(), {5, 3, 11});
        ExpectNear(eye.transform().forward(),
                   glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1));
    }
}

}  // namespace
}  // namespace engine::render
