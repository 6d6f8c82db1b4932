// Every animal of the campaign and the catalogue has a model, and the kinds
// differ where a player tells them apart: size, legs, neck, horns.

#include "content/animal_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/campaign/maps_data.h"

namespace content {
namespace {

using engine::render::HornKind;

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

namespace content {
namespace {

constexpr const char* kEveryModel[] = {"models/player_lion",    "models/player_white_lion",
                                       "models/player_cheetah", "models/player_leopard",
                                       "models/player_panther", "models/player_tiger",
                                       "models/player_hyena",   "models/zebra",
                                       "models/gazelle",        "models/buffalo",
                                       "models/rhino",          "models/hippo",
                                       "models/elephant",       "models/giraffe"};
constexpr int kPlayable = 7;  // the first entries above

// The animal seen from its side as the showcase frames it: its rest pose projected along X,
// scaled so its length or its height (whichever fills the picture first) spans a 16:9 raster,
// standing on the raster's bottom and centred along it. True where the animal covers a pixel.
constexpr int kWide = 192;
constexpr int kHigh = 108;
std::vector<bool> SideSilhouette(const engine::render::MeshData& mesh) {
    const glm::vec3 low = mesh.boundsMin();
    const glm::vec3 high = mesh.boundsMax();
    const float scale = std::min(0.9f * kWide / (high.z - low.z), 0.9f * kHigh / (high.y - low.y));
    const float midZ = (low.z + high.z) / 2;
    const auto pixel = [&](glm::vec3 p) {
        return glm::vec2(kWide / 2.0f + (p.z - midZ) * scale, (p.y - low.y) * scale);
    };
    std::vector<bool> covered(kWide * kHigh, false);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec2 a = pixel(mesh.vertices[mesh.indices[i]].position);
        const glm::vec2 b = pixel(mesh.vertices[mesh.indices[i + 1]].position);
        const glm::vec2 c = pixel(mesh.vertices[mesh.indices[i + 2]].position);
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f) {
            continue;
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(kWide - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(kHigh - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                if (w0 >= 0.0f && w1 >= 0.0f && w0 + w1 <= 1.0f) {
                    covered[static_cast<std::size_t>(y * kWide + x)] = true;
                }
            }
        }
    }
    return covered;
}

float IntersectionOverUnion(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0;
    int either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 0.0f : static_cast<float>(both) / static_cast<float>(either);
}

// Any two kinds' side views overlap by less than this share of the pixels either covers, so
// each reads by its shape alone, before its coat; the playable seven above all.
constexpr float kMostSharedSilhouette = 0.8f;

TEST(AnimalModels, NoTwoKindsShareASilhouette) {
    std::vector<std::vector<bool>> shapes;
    for (const char* model : kEveryModel) {
        shapes.push_back(SideSilhouette(*BuildModel(model)));
    }
    float most = 0.0f;
    float mostPlayable = 0.0f;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            const float shared = IntersectionOverUnion(shapes[i], shapes[j]);
            EXPECT_LT(shared, kMostSharedSilhouette) << kEveryModel[i] << " " << kEveryModel[j];
            most = std::max(most, shared);
            if (static_cast<int>(j) < kPlayable) {
                mostPlayable = std::max(mostPlayable, shared);
            }
        }
    }
    std::printf("side views share at most %.2f (the playable animals %.2f)\n", most, mostPlayable);
}

// The plan's proportions survive the skin: the withers' height over the trunk's length on the
// model is within 15% of the real animal's.
TEST(AnimalModels, ShoulderHeightToBodyLengthIsTheRealAnimals) {
    for (const char* name : kEveryModel) {
        const auto look = ModelLook(name);
        ASSERT_TRUE(look) << name;
        const auto model = BuildSkinnedModel(name, false);
        const auto& rig = model->rig;
        const auto& bones = model->skeleton.bones();
        const float spineAt = bones[static_cast<std::size_t>(rig.spine)].joint.z;
        const float chestAt = bones[static_cast<std::size_t>(rig.chest)].joint.z;
        // From the point of the buttock (the back of the skin the pelvis carries) to the point
        // of the shoulder (the front of the upper forelegs), and the withers' height behind
        // where a mane or a hump could stand over them.
        float front = -1e9f, back = 1e9f, withers = 0.0f;
        for (const auto& v : model->vertices) {
            const int bone = v.bones[0];
            if (v.weights[0] < 0.5f) {
                continue;
            }
            if (bone == rig.legs[0].upper || bone == rig.legs[1].upper) {
                front = std::max(front, v.position.z);
            }
            if (bone == rig.pelvis) {
                back = std::min(back, v.position.z);
            }
            if ((bone == rig.spine || bone == rig.chest) && v.position.z >= spineAt &&
                v.position.z <= chestAt) {
                withers = std::max(withers, v.position.y);
            }
        }
        const float real = look->realShoulderHeight / look->realBodyLength;
        const float made = withers / (front - back);
        EXPECT_NEAR(made / real, 1.0f, 0.15f) << name << ": " << made << " against " << real;
    }
}

TEST(AnimalModels, EachKindIsALowPolyModelWithinItsBudget) {
    for (const char* name : kEveryModel) {
        const auto model = BuildSkinnedModel(name, false);
        EXPECT_GE(model->triangleCount(), 1500u) << name;
        EXPECT_LE(model->triangleCount(), 6000u) << name;
        for (const auto& v : model->vertices) {
            const float sum = v.weights.x + v.weights.y + v.weights.z + v.weights.w;
            ASSERT_NEAR(sum, 1.0f, 1e-4f) << name;
            for (std::size_t k = 0; k < 4; ++k) {
                ASSERT_LT(v.bones[k], model->skeleton.size()) << name;
            }
        }
    }
}

}  // namespace
}  // namespace content
