#include "engine/render/scenery.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/terrain/terrain_data.h"

namespace engine::render {
namespace {

// Rows run along z and columns along x: in a 5 by 5 grid, i = 2 and j = 1 is element 7. Clamping
// repeats the border sample, which Bilinear relies on when it asks for i + 1 at the far edge.
float Sample(const std::vector<float>& grid, int resolution, int i, int j) {
    i = std::clamp(i, 0, resolution - 1);
    j = std::clamp(j, 0, resolution - 1);
    return grid[static_cast<std::size_t>(j) * static_cast<std::size_t>(resolution) +
                static_cast<std::size_t>(i)];
}

// Needs a resolution of at least 2, or the cell size divides by zero. With 5 samples over 100 m a
// cell is 25 m, so a point 60 m in lies at u = 2.4 and blends 0.6 of column 2 with 0.4 of column
// 3. Points off the map take the value at its edge.
float Bilinear(const TerrainSurface& t, const std::vector<float>& grid, float worldX,
               float worldZ) {
    const glm::vec2 cell = t.size / static_cast<float>(t.resolution - 1);
    const float u =
        std::clamp((worldX - t.origin.x) / cell.x, 0.0f, static_cast<float>(t.resolution - 1));
    const float v =
        std::clamp((worldZ - t.origin.z) / cell.y, 0.0f, static_cast<float>(t.resolution - 1));
    const int i = static_cast<int>(u);
    const int j = static_cast<int>(v);
    const float fu = u - static_cast<float>(i);
    const float fv = v - static_cast<float>(j);
    const float a = Sample(grid, t.resolution, i, j);
    const float b = Sample(grid, t.resolution, i + 1, j);
    const float c = Sample(grid, t.resolution, i, j + 1);
    const float d = Sample(grid, t.resolution, i + 1, j + 1);
    return (a * (1 - fu) + b * fu) * (1 - fv) + (c * (1 - fu) + d * fu) * fv;
}

constexpr std::uint32_t kNoVertex = 0xffffffffu;
// How far below its surroundings a sample lies, against the mean of the samples within
// kHollowReach of it: 0 on a rise or a plain, 1 a metre or more down in a hollow.
constexpr int kHollowReach = 3;
constexpr float kHollowDepth = 1.0f;

std::vector<float> Lowness(const TerrainSurface& t) {
    const int n = t.resolution;
    // A summed-area table makes each neighbourhood's mean four look-ups.
    std::vector<double> sums(static_cast<std::size_t>((n + 1) * (n + 1)), 0.0);
    const auto sum = [&](int i, int j) -> double& {
        return sums[static_cast<std::size_t>(j) * static_cast<std::size_t>(n + 1) +
                    static_cast<std::size_t>(i)];
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            sum(i + 1, j + 1) =
                Sample(t.heights, n, i, j) + sum(i, j + 1) + sum(i + 1, j) - sum(i, j);
        }
    }
    std::vector<float> low(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int i0 = std::max(i - kHollowReach, 0), i1 = std::min(i + kHollowReach + 1, n);
            const int j0 = std::max(j - kHollowReach, 0), j1 = std::min(j + kHollowReach + 1, n);
            const double total = sum(i1, j1) - sum(i0, j1) - sum(i1, j0) + sum(i0, j0);
            const auto mean = static_cast<float>(total / ((i1 - i0) * (j1 - j0)));
            low[static_cast<std::size_t>(j) * static_cast<std::size_t>(n) +
                static_cast<std::size_t>(i)] =
                std::clamp((mean - Sample(t.heights, n, i, j)) / kHollowDepth, 0.0f, 1.0f);
        }
    }
    return low;
}

}  // namespace

// Guards the indexing done elsewhere: the heights and each layer's weights must hold exactly
// resolution squared samples. A surface without layers passes.
bool TerrainSurface::valid() const {
    const auto samples =
        static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (resolution < 2 || size.x <= 0.0f || size.y <= 0.0f || heights.size() != samples) {
        return false;
    }
    return std::all_of(layers.begin(), layers.end(),
                       [&](const Layer& l) { return l.weights.size() == samples; });
}

float TerrainSurface::HeightAt(float worldX, float worldZ) const {
    return origin.y + Bilinear(*this, heights, worldX, worldZ);
}

// A layer index out of range throws std::out_of_range.
float TerrainSurface::WeightAt(std::size_t layer, float worldX, float worldZ) const {
    return Bilinear(*this, layers.at(layer).weights, worldX, worldZ);
}

glm::vec3 TerrainSurface::ColourAt(float worldX, float worldZ) const {
    glm::vec3 colour(0.0f);
    float total = 0.0f;
    for (const Layer& layer : layers) {
        const float w = Bilinear(*this, layer.weights, worldX, worldZ);
        colour += layer.colour * w;
        total += w;
    }
    // Dividing by the sum means the weights need not add up to one: 0.5 and 0.25 count as two
    // thirds and one third. Where no layer has weight the ground is mid grey.
    return total > 0.0f ? colour / total : glm::vec3(0.5f);
}

TerrainSurface SurfaceFromTerrain(const TerrainData& data, glm::vec3 position,
                                  const TerrainLayerLooks& looks, int maxResolution) {
    TerrainSurface t;
    const int source = data.heightmapResolution();
    // The surface returned here has no heights and fails valid(), so SetTerrain refuses it.
    if (source < 2) {
        return t;
    }
    int step = 1;
    // Doubles the step until the grid fits, but only while it divides the source evenly, so the
    // last sample stays on the far edge. From 513 samples with a limit of 129 the step goes 1, 2,
    // 4 and the grid is 129 wide. A source of 100 has 99 intervals, which is odd, so it keeps all
    // its samples even above the limit.
    while ((source - 1) / step + 1 > std::max(maxResolution, 2) && (source - 1) % (step * 2) == 0) {
        step *= 2;
    }
    t.resolution = (source - 1) / step + 1;
    t.size = {data.size().x, data.size().z};
    t.origin = position;
    if (const auto level = data.waterLevel()) {
        // Kept as a world height, ready to compare with what HeightAt returns.
        t.waterLevel = position.y + *level;
    }
    const auto samples =
        static_cast<std::size_t>(t.resolution) * static_cast<std::size_t>(t.resolution);
    t.heights.reserve(samples);
    for (int j = 0; j < t.resolution; ++j) {
        for (int i = 0; i < t.resolution; ++i) {
            t.heights.push_back(data.GetHeight(i * step, j * step) * data.size().y);
        }
    }
    const int layers = data.alphamapLayers();
    const int texels = data.alphamapResolution();
    const std::vector<float> weights =
        layers > 0 && texels > 0 ? data.GetAlphamaps(0, 0, texels, texels) : std::vector<float>{};
    for (int l = 0; l < layers; ++l) {
        TerrainSurface::Layer layer;
        const TerrainLayerLook look =
            looks ? looks(data.terrainLayers()[static_cast<std::size_t>(l)]) : TerrainLayerLook{};
        layer.colour = look.colour;
        layer.scatter = look.scatter;
        layer.scatterDensity = look.scatterDensity;
        layer.weights.reserve(samples);
        for (int j = 0; j < t.resolution; ++j) {
            for (int i = 0; i < t.resolution; ++i) {
                // The texel under the sample, weight maps being as fine or coarser.
                const auto texel = [&](int k) {
                    // Integer scaling from samples to texels: sample 100 of 129 over 64 texels is
                    // 6400 / 129, texel 49.
                    return std::clamp(k * texels / t.resolution, 0, texels - 1);
                };
                // The weights of one texel lie side by side, one per layer. With 64 texels a side
                // and 3 layers, column 2, row 1, layer 1 is at (64 + 2) * 3 + 1 = 199.
                const auto at =
                    (static_cast<std::size_t>(texel(j)) * static_cast<std::size_t>(texels) +
                     static_cast<std::size_t>(texel(i))) *
                        static_cast<std::size_t>(layers) +
                    static_cast<std::size_t>(l);
                // Without weight maps, each layer counts in full everywhere.
                layer.weights.push_back(weights.empty() ? 1.0f : weights[at]);
            }
        }
        t.layers.push_back(std::move(layer));
    }
    return t;
}

MeshData BuildTerrainMesh(const TerrainSurface& t) {
    MeshData mesh;
    if (!t.valid()) {
        return mesh;
    }
    const glm::vec2 cell = t.size / static_cast<float>(t.resolution - 1);
    const auto point = [&](int i, int j) {
        return t.origin + glm::vec3(static_cast<float>(i) * cell.x,
                                    Sample(t.heights, t.resolution, i, j),
                                    static_cast<float>(j) * cell.y);
    };
    const std::vector<float> low = Lowness(t);
    const auto lowAt = [&](int i, int j) {
        return low[static_cast<std::size_t>(j) * static_cast<std::size_t>(t.resolution) +
                   static_cast<std::size_t>(i)];
    };
    mesh.vertices.reserve(static_cast<std::size_t>((t.resolution - 1) * (t.resolution - 1)) * 6);
    for (int j = 0; j + 1 < t.resolution; ++j) {
        for (int i = 0; i + 1 < t.resolution; ++i) {
            const glm::vec3 a = point(i, j);
            const glm::vec3 b = point(i + 1, j);
            const glm::vec3 c = point(i, j + 1);
            const glm::vec3 d = point(i + 1, j + 1);
            // Counter-clockwise seen from above.
            mesh.AddTriangle(a, c, b, t.ColourAt(a.x, a.z));
            mesh.AddTriangle(b, c, d, t.ColourAt(d.x, d.z));
            const float corners[6] = {lowAt(i, j),     lowAt(i, j + 1), lowAt(i + 1, j),
                                      lowAt(i + 1, j), lowAt(i, j + 1), lowAt(i + 1, j + 1)};
            for (std::size_t k = 0; k < 6; ++k) {
                MeshVertex& v = mesh.vertices[mesh.vertices.size() - 6 + k];
                v.surface = static_cast<float>(Surface::Ground);
                v.hollow = corners[k];
            }
        }
    }
    return mesh;
}

MeshData BuildWaterMesh(const TerrainSurface& t) {
    MeshData mesh;
    if (!t.waterLevel || !t.valid()) {
        return mesh;
    }
    const float level = *t.waterLevel;
    const glm::vec2 cell = t.size / static_cast<float>(t.resolution - 1);
    // The vertex's red is the water's depth there (negative on dry land), for the shallows
    // and the shore band; the renderer tints the rest in the settings' water colour.
    const auto depth = [&](int i, int j) {
        return level - (t.origin.y + Sample(t.heights, t.resolution, i, j));
    };
    std::vector<std::uint32_t> index(
        static_cast<std::size_t>(t.resolution) * static_cast<std::size_t>(t.resolution), kNoVertex);
    const auto vertex = [&](int i, int j) {
        std::uint32_t& at =
            index[static_cast<std::size_t>(j) * static_cast<std::size_t>(t.resolution) +
                  static_cast<std::size_t>(i)];
        if (at == kNoVertex) {
            at = static_cast<std::uint32_t>(mesh.vertices.size());
            MeshVertex v;
            v.position = {t.origin.x + static_cast<float>(i) * cell.x, level,
                          t.origin.z + static_cast<float>(j) * cell.y};
            v.colour = {depth(i, j), 1.0f, 1.0f};
            mesh.vertices.push_back(v);
        }
        return at;
    };
    // Only the cells the water reaches: the rest of the map lies under no surface at all.
    for (int j = 0; j + 1 < t.resolution; ++j) {
        for (int i = 0; i + 1 < t.resolution; ++i) {
            if (std::max({depth(i, j), depth(i + 1, j), depth(i, j + 1), depth(i + 1, j + 1)}) <=
                0.0f) {
                continue;
            }
            const std::uint32_t a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i, j + 1),
                                d = vertex(i + 1, j + 1);
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

// The same words serve as a layer's scatter setting and as the end of a scenery model name, so a
// new kind has to be added here and in BuildPropMesh.
std::optional<PropKind> PropKindFromName(std::string_view name) {
    if (name == "tree") {
        return PropKind::Tree;
    }
    if (name == "rock") {
        return PropKind::Rock;
    }
    if (name == "grass") {
        return PropKind::Grass;
    }
    return std::nullopt;
}

MeshData BuildPropMesh(PropKind kind) {
    MeshData mesh;
    const glm::quat none(1, 0, 0, 0);
    switch (kind) {
        case PropKind::Tree: {
            // A flat-topped savanna tree: a leaning trunk and two wide crowns.
            const glm::vec3 bark{0.36f, 0.27f, 0.18f};
            const glm::vec3 leaves{0.27f, 0.42f, 0.17f};
            mesh.AddTaperedBox({0, 0, 0}, 3.2f, {0.18f, 0.18f}, {0.1f, 0.1f},
                               glm::angleAxis(0.08f, glm::vec3(0, 0, 1)), bark);
            // The crowns bend from the ground up, a little: a tree is stiff.
            const std::size_t crowns = mesh.vertices.size();
            mesh.AddTaperedBox({-0.3f, 3.0f, 0}, 0.6f, {1.6f, 1.3f}, {2.2f, 1.8f}, none, leaves);
            mesh.AddTaperedBox({0.6f, 3.4f, 0.3f}, 0.45f, {1.1f, 1.0f}, {1.5f, 1.3f},
                               glm::angleAxis(0.4f, glm::vec3(0, 1, 0)), leaves * 1.1f);
            mesh.MakeFoliage(crowns, 0.012f);
            break;
        }
        case PropKind::Rock: {
            const glm::vec3 stone{0.5f, 0.48f, 0.45f};
            mesh.AddTaperedBox({0, -0.1f, 0}, 0.8f, {0.7f, 0.55f}, {0.35f, 0.3f},
                               glm::angleAxis(0.3f, glm::vec3(0, 1, 0)), stone);
            mesh.AddTaperedBox({0.45f, -0.1f, 0.2f}, 0.45f, {0.35f, 0.3f}, {0.15f, 0.12f},
                               glm::angleAxis(1.1f, glm::vec3(0, 1, 0)), stone * 0.9f);
            break;
        }
        case PropKind::Grass: {
            const glm::vec3 straw{0.72f, 0.65f, 0.35f};
            for (int blade = 0; blade < 5; ++blade) {
                const float a = static_cast<float>(blade) * 1.2566f;
                const glm::vec3 root{0.12f * std::cos(a), 0, 0.12f * std::sin(a)};
                const glm::vec3 side{-0.05f * std::sin(a), 0, 0.05f * std::cos(a)};
                const glm::vec3 tip =
                    root * 2.5f + glm::vec3(0, 0.55f + 0.08f * static_cast<float>(blade % 3), 0);
                // Both faces, so a blade reads from either side.
                const std::size_t first = mesh.vertices.size();
                mesh.AddTriangle(root - side, root + side, tip,
                                 straw * (0.9f + 0.04f * static_cast<float>(blade)));
                mesh.AddTriangle(root + side, root - side, tip, straw);
                mesh.MakeFoliage(first, 0.7f);
            }
            break;
        }
    }
    return mesh;
}

// The same surface, density and seed repeat the same placements, as long as the standard library's
// distribution stays the same. Layers are handled in order and share one generator, so changing
// the candidate count of one layer shifts the props of those after it.
std::vector<PropPlacement> ScatterProps(const TerrainSurface& t, float density,
                                        std::uint64_t seed) {
    std::vector<PropPlacement> props;
    if (!t.valid() || density <= 0.0f) {
        return props;
    }
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float area = t.size.x * t.size.y;
    for (std::size_t l = 0; l < t.layers.size(); ++l) {
        auto kind = PropKindFromName(t.layers[l].scatter);
        if (!kind) {
            continue;
        }
        // Candidates over the whole square, kept where the layer is strong:
        // thinning by weight follows the painted layer without a second pass.
        const auto candidates = static_cast<std::size_t>(area / 100.0f * kPropsPer100SquareMetres *
                                                         density * t.layers[l].scatterDensity);
        for (std::size_t n = 0; n < candidates; ++n) {
            // All five numbers are drawn before any candidate is rejected, so a change in weights
            // or water level adds or removes props without moving the others. Scale runs from 0.75
            // to 1.25.
            const float x = t.origin.x + unit(random) * t.size.x;
            const float z = t.origin.z + unit(random) * t.size.y;
            const float keep = unit(random);
            const float yaw = unit(random) * 6.2831853f;
            const float scale = 0.75f + 0.5f * unit(random);
            // The draw lies between 0 and 1, so a weight of 0.25 keeps about one candidate in four
            // and a weight of 0 keeps none.
            if (keep >= t.WeightAt(l, x, z)) {
                continue;
            }
            const float y = t.HeightAt(x, z);
            // Drops candidates whose ground is under water; one exactly at the water level stays.
            if (t.waterLevel && y < *t.waterLevel) {
                continue;
            }
            props.push_back(PropPlacement{*kind, {x, y, z}, yaw, scale});
        }
    }
    return props;
}

}  // namespace engine::render
