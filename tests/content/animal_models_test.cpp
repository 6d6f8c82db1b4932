// Every animal of the campaign and the catalogue has a model, and the kinds
// differ where a player tells them apart: size, legs, neck, horns.

#include "content/animal_models.h"

#include <gtest/gtest.h>

#include "game/campaign/maps_data.h"

namespace content {
namespace {

using engine::render::HornKind;

struct Size {
    float height, length, width;
};

Size SizeOf(std::string_view model) {
    auto mesh = BuildModel(model);
    EXPECT_TRUE(mesh) << model;
    if (!mesh) {
        return {};
    }
    const glm::vec3 extent = mesh->boundsMax() - mesh->boundsMin();
    return {extent.y, extent.z, extent.x};
}

TEST(AnimalModels, EveryKindAndHunterHasAModel) {
    for (int type = 0; type < game::kAnimaltypeCount; ++type) {
        const AnimalLook look = AnimalKindLook(static_cast<game::Animaltype>(type));
        const auto mesh = engine::render::BuildQuadruped(look.body, look.coat, 0).RestMesh();
        EXPECT_GT(mesh.triangleCount(), 100u) << type;
        EXPECT_NEAR(mesh.boundsMin().y, 0.0f, 0.01f) << "stands on the ground: " << type;
    }
    for (const char* model :
         {"models/player_lion", "models/player_cheetah", "models/player_leopard",
          "models/player_hyena", "models/player_panther", "models/player_tiger",
          "models/player_white_lion", "models/zebra", "models/giraffe"}) {
        EXPECT_TRUE(BuildModel(model)) << model;
    }
    EXPECT_FALSE(BuildModel("models/unicorn"));
}

TEST(AnimalModels, SilhouettesDifferByKind) {
    const Size giraffe = SizeOf("models/giraffe");
    const Size elephant = SizeOf("models/elephant");
    const Size gazelle = SizeOf("models/gazelle");
    const Size hippo = SizeOf("models/hippo");
    const Size zebra = SizeOf("models/zebra");
    EXPECT_GT(giraffe.height, elephant.height);        // the neck
    EXPECT_GT(giraffe.height, 1.3f * giraffe.length);  // taller than long
    EXPECT_GT(elephant.width * elephant.length, 3.0f * zebra.width * zebra.length);
    EXPECT_LT(gazelle.height, zebra.height);
    EXPECT_LT(hippo.height, 0.6f * hippo.length);  // low and long
    EXPECT_EQ(AnimalKindLook(game::Animaltype::Rhinoce).body.horns, HornKind::Nose);
    EXPECT_EQ(AnimalKindLook(game::Animaltype::Buffalo).body.horns, HornKind::Boss);
    EXPECT_GT(AnimalKindLook(game::Animaltype::Elephant).body.trunkLength, 0.0f);
    EXPECT_GT(AnimalKindLook(game::Animaltype::Loin).body.maneSize, 0.0f);
    EXPECT_NE(AnimalKindLook(game::Animaltype::Loin).coat.base,
              AnimalKindLook(game::Animaltype::whiteLoin).coat.base);
}

}  // namespace
}  // namespace content
