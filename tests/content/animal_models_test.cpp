// Every animal of the campaign and the catalogue has a model, and the kinds
// differ where a player tells them apart: size, legs, neck, horns.

#include "content/animal_models.h"

#include <gtest/gtest.h>

#include "game/campaign/maps_data.h"

namespace content {
namespace {

using engine::render::HornStyle;

struct Size {
    float height, length, width;
};

// Measures a model by its bounding box. An unknown name records a failure and gives all zeros
// rather than stopping the test, because a fatal assertion cannot be used in a function that
// returns a value.
Size SizeOf(std::string_view model) {
    auto mesh = BuildModel(model);
    EXPECT_TRUE(mesh) << model;
    if (!mesh) {
        return {};
    }
    const glm::vec3 extent = mesh->boundsMax() - mesh->boundsMin();
    // Y is up, Z runs along the body and X across it, so the order here must follow the fields of
    // Size.
    return {extent.y, extent.z, extent.x};
}

TEST(AnimalModels, EveryKindAndHunterHasAModel) {
    // Goes through the kinds by number and builds from the shape itself, so a new kind is covered
    // without a change here once the count includes it.
    for (int type = 0; type < game::kAnimaltypeCount; ++type) {
        const auto mesh =
            engine::render::BuildCreatureMesh(AnimalShape(static_cast<game::Animaltype>(type)));
        EXPECT_GT(mesh.triangleCount(), 100u) << type;
        EXPECT_NEAR(mesh.boundsMin().y, 0.0f, 1e-4f) << "stands on the ground: " << type;
    }
    for (const char* model :
         {"models/player_lion", "models/player_cheetah", "models/player_leopard",
          "models/player_hyena", "models/player_panther", "models/player_tiger",
          "models/player_white_lion", "models/zebra", "models/giraffe"}) {
        EXPECT_TRUE(BuildModel(model)) << model;
    }
    // An unknown name must give an empty result, not some default model.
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
    // Compares footprints, width times length: the elephant must cover more than three times the
    // zebra's ground.
    EXPECT_GT(elephant.width * elephant.length, 3.0f * zebra.width * zebra.length);
    EXPECT_LT(gazelle.height, zebra.height);
    EXPECT_LT(hippo.height, 0.6f * hippo.length);  // low and long
    EXPECT_EQ(AnimalShape(game::Animaltype::Rhinoce).horns, HornStyle::Nose);
    EXPECT_EQ(AnimalShape(game::Animaltype::Buffalo).horns, HornStyle::Curved);
    EXPECT_GT(AnimalShape(game::Animaltype::Elephant).trunkLength, 0.0f);
    EXPECT_TRUE(AnimalShape(game::Animaltype::Loin).mane);
    EXPECT_NE(AnimalShape(game::Animaltype::Loin).coat,
              AnimalShape(game::Animaltype::whiteLoin).coat);
}

}  // namespace
}  // namespace content
