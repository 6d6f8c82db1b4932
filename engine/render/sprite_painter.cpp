/*
 * Paints shapes, meshes and terrain into 8-bit RGBA pictures on the CPU. Each painter starts from
 * a transparent Blank picture and hands finished pixels to Put, which overwrites. The three shape
 * painters count the samples hit inside a pixel and scale alpha by that share, leaving the colour
 * itself alone; where two layers meet, Over joins them. PaintTerrainMap instead takes one opaque
 * sample per pixel. CircleOutline and StarOutline only produce points to be passed to PaintShape.
 * No state survives between calls.
 */
#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Sixteen samples a pixel, so coverage moves in steps of 1/16; the work and the silhouette's mask
// grow with the square of this.
constexpr int kSamples = 4;  // per axis, per pixel

Picture Blank(glm::ivec2 size) {
    Picture p;
    p.size = size;
    p.rgba.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4, 0);
    return p;
}

// Does no bounds check and no blending: x and y must lie inside the picture, and layers have to be
// combined before the call.
void Put(Picture& p, int x, int y, glm::vec4 colour) {
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.size.x) +
                     static_cast<std::size_t>(x)) *
                    4;
    for (int c = 0; c < 4; ++c) {
        // The clamp comes before the narrowing cast because shaded terrain can exceed 1: 1.2 would
        // give 306, which wraps to 50 in a byte.
        p.rgba[at + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
    }
}

// Straight alpha "over".
glm::vec4 Over(glm::vec4 top, glm::vec4 bottom) {
    // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75; the top then supplies two thirds
    // of the colour and the bottom one third.
    const float a = top.a + bottom.a * (1.0f - top.a);
    // Two fully transparent layers have no colour to recover, and the division below would be by
    // zero.
    if (a <= 0.0f) {
        return glm::vec4(0.0f);
    }
    const glm::vec3 rgb =
        (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / a;
    return {rgb, a};
}

// Twice the signed area of triangle a, b, p: its sign tells on which side of the line a-b the
// point p lies, and zero means on the line.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// The inverse of Put up to rounding: 0.5 is stored as 128 and reads back as about 0.502. The
// caller keeps x and y in range.
glm::vec4 Picture::At(int x, int y) const {
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                     static_cast<std::size_t>(x)) *
                    4;
    return glm::vec4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.0f;
}

// Flattens the mesh by dropping x, marks every supersample that a triangle covers, then averages
// mask and disc down to pixels. No depth test is needed, since it only matters whether something
// covers a sample, not what is nearest.
Picture PaintSilhouetteOnDisc(const MeshData& model, int side, glm::vec4 disc, glm::vec4 ink) {
    Picture picture = Blank({side, side});
    const int fine = side * kSamples;
    // Coverage of the silhouette on the supersampled grid.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(fine) * static_cast<std::size_t>(fine),
                                   0);
    const glm::vec3 low = model.boundsMin();
    const glm::vec3 high = model.boundsMax();
    // Seen from the right: +Z (the head) to the right of the picture, +Y up.
    const glm::vec2 extent{std::max(high.z - low.z, 1e-3f), std::max(high.y - low.y, 1e-3f)};
    // Measured across the disc's diameter. Even for square bounds the corners lie 0.62 * 0.707 =
    // 0.44 of the side from the centre, within the radius of 0.5, so a fitted model cannot poke
    // out of the disc.
    const float usable = static_cast<float>(fine) * 0.62f;  // inside the disc with a margin
    // One scale for both axes keeps the proportions. The floor of 1e-3 on the extents keeps this
    // finite for a model with no height or length.
    const float scale = usable / std::max(extent.x, extent.y);
    const glm::vec2 centre{(low.z + high.z) / 2, (low.y + high.y) / 2};
    // The middle of the bounds lands in the middle of the grid; y is subtracted because rows count
    // downwards.
    const auto toGrid = [&](glm::vec3 p) {
        return glm::vec2(static_cast<float>(fine) / 2 + (p.z - centre.x) * scale,
                         static_cast<float>(fine) / 2 - (p.y - centre.y) * scale);
    };
    for (std::size_t i = 0; i + 2 < model.indices.size(); i += 3) {
        glm::vec2 a = toGrid(model.vertices[model.indices[i]].position);
        glm::vec2 b = toGrid(model.vertices[model.indices[i + 1]].position);
        glm::vec2 c = toGrid(model.vertices[model.indices[i + 2]].position);
        // Triangles on the model's far side appear with the opposite winding. Swapping two corners
        // makes the area positive, so one inside test serves both.
        if (Edge(a, b, c) < 0.0f) {
            std::swap(b, c);
        }
        // Without this, samples lying exactly on the collapsed triangle's line would pass all
        // three edge tests.
        if (Edge(a, b, c) == 0.0f) {
            continue;  // seen edge-on
        }
        // The box is cut to the grid, which keeps the mask index in range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(fine - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(fine - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Counting the edges as inside leaves no gaps between neighbouring triangles. A
                // sample marked by both is harmless because the mask is set to 1, not added to.
                if (Edge(a, b, p) >= 0 && Edge(b, c, p) >= 0 && Edge(c, a, p) >= 0) {
                    mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(fine) +
                         static_cast<std::size_t>(x)] = 1;
                }
            }
        }
    }
    const float radius = static_cast<float>(fine) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int inDisc = 0;
            int inked = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const int fx = x * kSamples + sx;
                    const int fy = y * kSamples + sy;
                    const glm::vec2 d{static_cast<float>(fx) + 0.5f - radius,
                                      static_cast<float>(fy) + 0.5f - radius};
                    inDisc += glm::dot(d, d) <= radius * radius ? 1 : 0;
                    inked += mask[static_cast<std::size_t>(fy) * static_cast<std::size_t>(fine) +
                                  static_cast<std::size_t>(fx)];
                }
            }
            // Disc and ink are counted separately. With opaque colours, 8 samples in the disc and
            // 4 inked give alphas 0.5 and 0.25, and Over makes 0.25 + 0.5 * 0.75 = 0.625.
            constexpr float kTotal = kSamples * kSamples;
            glm::vec4 colour = disc;
            colour.a *= static_cast<float>(inDisc) / kTotal;
            glm::vec4 top = ink;
            top.a *= static_cast<float>(inked) / kTotal;
            Put(picture, x, y, Over(top, colour));
        }
    }
    return picture;
}

// Paints two nested shapes: the whole rectangle in the border colour and, over it, the part at
// least borderWidth deep in the fill. The border colour therefore also lies under the fill and
// shows through a translucent one.
Picture PaintRoundedRect(glm::ivec2 size, float radius, glm::vec4 fill, glm::vec4 border,
                         float borderWidth) {
    Picture picture = Blank(size);
    const glm::vec2 half = glm::vec2(size) / 2.0f;
    // A radius beyond half the shorter side has no room: 30 on a 40 x 20 rectangle becomes 10,
    // which gives fully round ends.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // Signed distance to the rounded rectangle's edge: negative inside.
    const auto distance = [&](glm::vec2 p) {
        // abs folds the four corners into one, and q is measured from that corner's circle centre.
        // For 40 x 20 with radius 5, the point (40, 10) gives q = (5, -5) and distance 0, on the
        // edge; the centre gives q = (-15, -5) and distance -10.
        const glm::vec2 q = glm::abs(p - half) - (half - glm::vec2(radius));
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            float inside = 0.0f;
            float inner = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p{
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples};
                    const float d = distance(p);
                    inside += d <= 0.0f ? 1.0f : 0.0f;
                    // With a border width of 0 this matches the outer test, so an opaque fill
                    // hides the border colour wherever a pixel is fully covered.
                    inner += d <= -borderWidth ? 1.0f : 0.0f;
                }
            }
            constexpr float kTotal = kSamples * kSamples;
            glm::vec4 edge = border;
            edge.a *= inside / kTotal;
            glm::vec4 body = fill;
            body.a *= inner / kTotal;
            Put(picture, x, y, Over(body, edge));
        }
    }
    return picture;
}

// Crossings of all outlines go into one list per scan line, which is what lets an inner outline
// cut a hole whatever its direction.
Picture PaintShape(int side, const std::vector<Outline>& outlines, glm::vec4 fill) {
    Picture picture = Blank({side, side});
    const int fine = side * kSamples;
    std::vector<int> covered(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    std::vector<float> crossings;
    // Scan lines through the supersamples' centres: inside between every
    // other pair of edge crossings.
    for (int row = 0; row < fine; ++row) {
        const float y = (static_cast<float>(row) + 0.5f) / static_cast<float>(fine);
        crossings.clear();
        for (const Outline& outline : outlines) {
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const glm::vec2 a = outline[i];
                // The modulo joins the last point to the first, so outlines need not repeat their
                // starting point.
                const glm::vec2 b = outline[(i + 1) % outline.size()];
                // Counting a.y <= y on one side only makes a corner on the scan line count once
                // where the outline passes through it. Horizontal edges never match, so the
                // division below is never by zero, and each closed outline adds an even number of
                // crossings.
                if ((a.y <= y) != (b.y <= y)) {
                    crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
                }
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Picks the columns whose centres lie between the crossings. On a grid 32 wide,
            // crossings at 0.25 and 0.5 give columns 8 to 15, exactly pixels 2 and 3.
            const auto first =
                static_cast<int>(std::ceil(crossings[i] * static_cast<float>(fine) - 0.5f));
            const auto last =
                static_cast<int>(std::floor(crossings[i + 1] * static_cast<float>(fine) - 0.5f));
            // Outlines may reach beyond the picture; the overhang is cut off here.
            for (int column = std::max(first, 0); column <= std::min(last, fine - 1); ++column) {
                ++covered[static_cast<std::size_t>(row / kSamples) *
                              static_cast<std::size_t>(side) +
                          static_cast<std::size_t>(column / kSamples)];
            }
        }
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            glm::vec4 colour = fill;
            colour.a *= static_cast<float>(
                            covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                                    static_cast<std::size_t>(x)]) /
                        static_cast<float>(kSamples * kSamples);
            if (colour.a > 0.0f) {
                Put(picture, x, y, colour);
            }
        }
    }
    return picture;
}

// Corners lie on the circle, so the polygon sits slightly inside it. Centre and radius are in the
// same fractions of the picture that PaintShape expects.
Outline CircleOutline(glm::vec2 centre, float radius, int points) {
    Outline outline;
    for (int i = 0; i < points; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
        outline.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return outline;
}

Outline StarOutline(glm::vec2 centre, float outer, float inner, int tips) {
    Outline outline;
    for (int i = 0; i < tips * 2; ++i) {
        // The first tip points straight up.
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(tips) - 1.5707963f;
        // Even corners are tips and odd ones the notches between: five tips make ten corners, 36
        // degrees apart.
        const float r = i % 2 == 0 ? outer : inner;
        outline.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return outline;
}

// Each pixel takes the ground colour at its centre, shades it by slope, brightens it by height and
// finally tints it where water stands above it.
Picture PaintTerrainMap(const TerrainSurface& terrain, int side, glm::vec3 water) {
    Picture picture = Blank({side, side});
    if (!terrain.valid() || side <= 0) {
        return picture;
    }
    const auto [lowest, highest] =
        std::minmax_element(terrain.heights.begin(), terrain.heights.end());
    const float base = terrain.origin.y + *lowest;
    // The floor keeps level terrain from dividing by zero in the rise and the water depth.
    const float relief = std::max(*highest - *lowest, 1e-3f);
    const glm::vec2 pixel = terrain.size / static_cast<float>(side);
    // Slopes over at least a grid cell: finer, the bilinear facets would show as creases.
    const glm::vec2 reach =
        glm::max(pixel, terrain.size / static_cast<float>(terrain.resolution - 1));
    // Light from the top left and above, as maps are shaded.
    const glm::vec3 light = glm::normalize(glm::vec3(-1.0f, 1.5f, -1.0f));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float wx = terrain.origin.x + (static_cast<float>(x) + 0.5f) * pixel.x;
            const float wz = terrain.origin.z + (static_cast<float>(y) + 0.5f) * pixel.y;
            const glm::vec3 ground = terrain.ColourAt(wx, wz);
            const float height = terrain.HeightAt(wx, wz);
            // Central difference over both neighbours. HeightAt clamps at the terrain's edge, so
            // slopes come out gentler along the border.
            const float slopeX =
                (terrain.HeightAt(wx + reach.x, wz) - terrain.HeightAt(wx - reach.x, wz)) /
                (2.0f * reach.x);
            const float slopeZ =
                (terrain.HeightAt(wx, wz + reach.y) - terrain.HeightAt(wx, wz - reach.y)) /
                (2.0f * reach.y);
            // For a surface y = h(x, z) the upward normal is (-dh/dx, 1, -dh/dz).
            const glm::vec3 normal = glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ));
            // Ranges from 0.55 facing away from the light to 1.1 facing it; level ground gets
            // about 0.95.
            const float shade = 0.55f + 0.55f * std::max(glm::dot(normal, light), 0.0f);
            const float rise = (height - base) / relief;
            glm::vec3 colour = ground * shade * (0.8f + 0.35f * rise);
            if (terrain.waterLevel && height < *terrain.waterLevel) {
                // A shallow edge shows the bed through; deep water is the water's own darker tone.
                const float depth = std::min((*terrain.waterLevel - height) / relief * 8.0f, 1.0f);
                // Depth is relative to the map's relief and is full at an eighth of it. With 40 m
                // of relief that is 5 m; at 2.5 m, depth 0.5 darkens the water to 0.825 and mixes
                // it in at 0.8.
                colour = glm::mix(colour, water * (1.0f - 0.35f * depth), 0.6f + 0.4f * depth);
            }
            Put(picture, x, y, glm::vec4(colour, 1.0f));
        }
    }
    return picture;
}

}  // namespace engine::render
