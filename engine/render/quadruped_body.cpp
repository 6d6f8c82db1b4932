#include "engine/render/quadruped_body.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kChartPadding = 2;  // texels round each chart, so filtering never reaches another

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Up to four bones and their shares of a ring of skin.
struct Binding {
    std::array<int, 4> bone{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

Binding Bind(int bone) {
    Binding b;
    b.bone[0] = bone;
    b.weight[0] = 1.0f;
    return b;
}

// `a` blending into `b` by t.
Binding Bind(int a, int b, float t) {
    Binding out;
    out.bone = {a, b, 0, 0};
    out.weight = {1.0f - t, t, 0.0f, 0.0f};
    return out;
}

Binding Mix(const Binding& x, const Binding& y, float t) {
    std::array<std::pair<int, float>, 8> all{};
    int used = 0;
    const auto add = [&](int bone, float w) {
        if (w <= 0.0f) {
            return;
        }
        for (int i = 0; i < used; ++i) {
            if (all[static_cast<std::size_t>(i)].first == bone) {
                all[static_cast<std::size_t>(i)].second += w;
                return;
            }
        }
        all[static_cast<std::size_t>(used++)] = {bone, w};
    };
    for (std::size_t i = 0; i < 4; ++i) {
        add(x.bone[i], x.weight[i] * (1.0f - t));
        add(y.bone[i], y.weight[i] * t);
    }
    // Strongest first (a handful of entries: a plain insertion).
    for (int i = 1; i < used; ++i) {
        for (int j = i; j > 0 && all[static_cast<std::size_t>(j)].second >
                                     all[static_cast<std::size_t>(j - 1)].second;
             --j) {
            std::swap(all[static_cast<std::size_t>(j)], all[static_cast<std::size_t>(j - 1)]);
        }
    }
    Binding out;
    float total = 0.0f;
    for (int i = 0; i < std::min(used, 4); ++i) {
        total += all[static_cast<std::size_t>(i)].second;
    }
    for (int i = 0; i < std::min(used, 4); ++i) {
        out.bone[static_cast<std::size_t>(i)] = all[static_cast<std::size_t>(i)].first;
        out.weight[static_cast<std::size_t>(i)] = all[static_cast<std::size_t>(i)].second / total;
    }
    return out;
}

// A cross-section of a lofted part: an oval round `centre`, `width` to each
// side, `up` above and `down` below (in the section's own frame).
struct Station {
    glm::vec3 centre{0.0f};
    float width = 0.1f;
    float up = 0.1f;
    float down = 0.1f;
    Binding bind;
};

struct Tube {
    BodyPart part = BodyPart::Body;
    std::vector<Station> keys;
    int sides = 12;
    int ringsPerKey = 2;
    glm::vec3 side{1.0f, 0.0f,
                   0.0f};     // the sections' sideways axis, before it is squared to the tube
    float squareness = 2.0f;  // 2 an oval; more is boxier
    bool capStart = true;
    bool capEnd = true;
    bool sole = false;  // flattened where it would go below the ground (a foot)
    // Rings either side that a section's facing follows: more spreads a sharp bend (the
    // withers, where the neck rises out of the chest) over more of the skin, so the sections
    // there do not cut through each other.
    int turnSpan = 1;
    std::function<float(float along, float angle)> bumps;  // a radius factor (tufts); none: 1
    // The sections' edges bend along their "up" axis by this share of their width, so a flat
    // part (an ear) is cupped; negative bends them the other way.
    float cup = 0.0f;
};

// A tube turned into rows of rest points: the start cap's pole, the rings,
// the end cap's pole. Each row has sides + 1 points (the last repeats the
// first with its own texture coordinate).
struct Grid {
    BodyPart part = BodyPart::Body;
    bool faceted = false;
    int rows = 0;
    int columns = 0;
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> normals;
    std::vector<Binding> binds;  // by row
    float length = 0.0f;         // along the tube
    float girth = 0.0f;          // the rings' mean circumference
    glm::ivec4 chart{0};         // x, y, width, height in the atlas
    glm::vec3& at(int r, int c) { return points[static_cast<std::size_t>(r * columns + c)]; }
    const glm::vec3& at(int r, int c) const {
        return points[static_cast<std::size_t>(r * columns + c)];
    }
};

glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

float Smooth(float a, float b, float t) {
    const float s = t * t * (3.0f - 2.0f * t);
    return a + (b - a) * s;
}

Station Sample(const std::vector<Station>& keys, int segment, float t) {
    const auto at = [&](int i) -> const Station& {
        return keys[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(keys.size()) - 1))];
    };
    const Station& a = at(segment);
    const Station& b = at(segment + 1);
    Station s;
    glm::vec3 before = at(segment - 1).centre;
    glm::vec3 after = at(segment + 2).centre;
    if (segment == 0) {
        before = 2.0f * a.centre - b.centre;
    }
    if (segment + 2 >= static_cast<int>(keys.size())) {
        after = 2.0f * b.centre - a.centre;
    }
    s.centre = CatmullRom(before, a.centre, b.centre, after, t);
    s.width = Smooth(a.width, b.width, t);
    s.up = Smooth(a.up, b.up, t);
    s.down = Smooth(a.down, b.down, t);
    s.bind = Mix(a.bind, b.bind, t);
    return s;
}

float Signed(float value, float power) {
    return std::copysign(std::pow(std::fabs(value), power), value);
}

Grid Loft(const Tube& tube) {
    std::vector<Station> rings;
    const int segments = static_cast<int>(tube.keys.size()) - 1;
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < tube.ringsPerKey; ++k) {
            rings.push_back(
                Sample(tube.keys, s, static_cast<float>(k) / static_cast<float>(tube.ringsPerKey)));
        }
    }
    rings.push_back(tube.keys.back());
    const int count = static_cast<int>(rings.size());
    std::vector<glm::vec3> tangents(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int reach = tube.turnSpan;
        const glm::vec3 a = rings[static_cast<std::size_t>(std::max(i - reach, 0))].centre;
        const glm::vec3 b = rings[static_cast<std::size_t>(std::min(i + reach, count - 1))].centre;
        tangents[static_cast<std::size_t>(i)] = glm::normalize(b - a);
    }
    Grid grid;
    grid.part = tube.part;
    // Horns and tusks keep hard facets, as low-poly art cuts them; fur and hide are smooth.
    grid.faceted = tube.part == BodyPart::Horn || tube.part == BodyPart::Tusk;
    grid.columns = tube.sides + 1;
    grid.rows = count + 2;
    grid.points.resize(static_cast<std::size_t>(grid.rows * grid.columns));
    grid.binds.resize(static_cast<std::size_t>(grid.rows));
    const float power = 2.0f / tube.squareness;
    std::vector<glm::vec3> centres(static_cast<std::size_t>(grid.rows));
    for (int i = 0; i < count; ++i) {
        const Station& s = rings[static_cast<std::size_t>(i)];
        const glm::vec3 t = tangents[static_cast<std::size_t>(i)];
        glm::vec3 side = tube.side - glm::dot(tube.side, t) * t;
        side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(0, 0, 1);
        const glm::vec3 up = glm::cross(t, side);
        const float along = static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
        for (int c = 0; c < grid.columns; ++c) {
            const float angle =
                -kPi / 2 + 2.0f * kPi * static_cast<float>(c) / static_cast<float>(tube.sides);
            const float f = tube.bumps ? tube.bumps(along, angle) : 1.0f;
            const float x = Signed(std::cos(angle), power) * s.width * f;
            const float sy = Signed(std::sin(angle), power);
            const float across = Signed(std::cos(angle), power);
            const float y =
                sy * (sy >= 0.0f ? s.up : s.down) * f + tube.cup * s.width * across * across;
            grid.at(i + 1, c) = s.centre + side * x + up * y;
        }
        grid.binds[static_cast<std::size_t>(i + 1)] = s.bind;
        centres[static_cast<std::size_t>(i + 1)] = s.centre;
        grid.girth += kPi * (s.width * 2.0f + s.up + s.down) / static_cast<float>(count);
    }
    // The caps close the ends a little beyond the last sections, rounded.
    const Station& first = rings.front();
    const Station& last = rings.back();
    const float startReach =
        tube.capStart ? 0.6f * std::min({first.width, first.up, first.down}) : 0.0f;
    const float endReach = tube.capEnd ? 0.6f * std::min({last.width, last.up, last.down}) : 0.0f;
    const glm::vec3 startPole = first.centre - tangents.front() * startReach;
    const glm::vec3 endPole = last.centre + tangents.back() * endReach;
    for (int c = 0; c < grid.columns; ++c) {
        grid.at(0, c) = tube.capStart ? startPole : grid.at(1, c);
        grid.at(grid.rows - 1, c) = tube.capEnd ? endPole : grid.at(grid.rows - 2, c);
    }
    centres.front() = first.centre;
    centres.back() = last.centre;
    grid.binds.front() = first.bind;
    grid.binds.back() = last.bind;
    for (int i = 1; i < count; ++i) {
        grid.length += glm::distance(rings[static_cast<std::size_t>(i)].centre,
                                     rings[static_cast<std::size_t>(i - 1)].centre);
    }
    grid.length += startReach + endReach;
    if (tube.sole) {
        for (glm::vec3& point : grid.points) {
            point.y = std::max(point.y, 0.0f);
        }
    }

    // Smooth normals across the whole tube, outwards.
    grid.normals.resize(grid.points.size());
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            glm::vec3 n;
            if (r == 0 && tube.capStart) {
                n = -tangents.front();
            } else if (r == grid.rows - 1 && tube.capEnd) {
                n = tangents.back();
            } else {
                const int cw = c == tube.sides ? 0 : c;
                const glm::vec3 around = grid.at(r, (cw + 1) % tube.sides) -
                                         grid.at(r, (cw + tube.sides - 1) % tube.sides);
                const glm::vec3 along =
                    grid.at(std::min(r + 1, grid.rows - 1), c) - grid.at(std::max(r - 1, 0), c);
                n = glm::cross(along, around);
                const glm::vec3 out = grid.at(r, c) - centres[static_cast<std::size_t>(r)];
                if (glm::dot(n, out) < 0.0f) {
                    n = -n;
                }
            }
            const float length = glm::length(n);
            grid.normals[static_cast<std::size_t>(r * grid.columns + c)] =
                length > 1e-8f ? n / length : glm::vec3(0, 1, 0);
        }
    }
    return grid;
}

// The atlas's side in texels: about 400 texels a metre, so marks keep sharp edges, within
// what a small GPU takes.
int AtlasSide(const std::vector<Grid>& grids) {
    float area = 0.0f;
    for (const Grid& g : grids) {
        area += g.length * g.girth;
    }
    const float wanted = std::sqrt(area) * 400.0f;
    return wanted > 700.0f ? 1024 : wanted > 350.0f ? 512 : 256;
}

// Shelf packing into the atlas, shrinking every chart until all fit.
void PackCharts(std::vector<Grid>& grids, int atlas) {
    float area = 0.0f;
    for (const Grid& g : grids) {
        area += g.length * g.girth;
    }
    float scale = std::sqrt(static_cast<float>(atlas * atlas) / std::max(area, 1e-6f));
    for (int attempt = 0; attempt < 80; ++attempt, scale *= 0.97f) {
        std::vector<std::size_t> order(grids.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        const auto size = [&](const Grid& g) {
            return glm::ivec2(std::max(8, static_cast<int>(std::ceil(g.length * scale))),
                              std::max(8, static_cast<int>(std::ceil(g.girth * scale))));
        };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return size(grids[a]).y > size(grids[b]).y;
        });
        int x = 0;
        int y = 0;
        int shelf = 0;
        bool fits = true;
        for (std::size_t i : order) {
            const glm::ivec2 s = size(grids[i]) + 2 * kChartPadding;
            if (x + s.x > atlas) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            if (s.x > atlas || y + s.y > atlas) {
                fits = false;
                break;
            }
            grids[i].chart = {x + kChartPadding, y + kChartPadding, s.x - 2 * kChartPadding,
                              s.y - 2 * kChartPadding};
            x += s.x;
            shelf = std::max(shelf, s.y);
        }
        if (fits) {
            return;
        }
    }
}

// The grid's rest point and normal at a fractional row and column.
void SampleGrid(const Grid& g, float row, float column, glm::vec3& p, glm::vec3& n) {
    const int r0 = std::clamp(static_cast<int>(row), 0, g.rows - 2);
    const int c0 = std::clamp(static_cast<int>(column), 0, g.columns - 2);
    const float fr = std::clamp(row - static_cast<float>(r0), 0.0f, 1.0f);
    const float fc = std::clamp(column - static_cast<float>(c0), 0.0f, 1.0f);
    const auto lerp2 = [&](const std::vector<glm::vec3>& v) {
        const auto i = [&](int r, int c) { return v[static_cast<std::size_t>(r * g.columns + c)]; };
        return glm::mix(glm::mix(i(r0, c0), i(r0, c0 + 1), fc),
                        glm::mix(i(r0 + 1, c0), i(r0 + 1, c0 + 1), fc), fr);
    };
    p = lerp2(g.points);
    n = glm::normalize(lerp2(g.normals));
}

Picture PaintAtlas(const std::vector<Grid>& grids, int atlas, const CoatPlan& coat,
                   const CoatLandmarks& marks, int variant) {
    Picture picture;
    picture.size = {atlas, atlas};
    picture.rgba.assign(static_cast<std::size_t>(atlas * atlas * 4), 0);
    const auto paintRow = [&](const Grid& g, int y) {
        const glm::ivec4 c = g.chart;
        for (int x = std::max(c.x - kChartPadding, 0);
             x < std::min(c.x + c.z + kChartPadding, atlas); ++x) {
            const float u =
                std::clamp(static_cast<float>(x - c.x) / static_cast<float>(c.z - 1), 0.0f, 1.0f);
            const float v =
                std::clamp(static_cast<float>(y - c.y) / static_cast<float>(c.w - 1), 0.0f, 1.0f);
            glm::vec3 p;
            glm::vec3 n;
            SampleGrid(g, u * static_cast<float>(g.rows - 1), v * static_cast<float>(g.columns - 1),
                       p, n);
            const glm::vec3 colour =
                glm::clamp(CoatColour(coat, marks, g.part, p, n, u, variant), 0.0f, 1.0f);
            const auto at = static_cast<std::size_t>((y * atlas + x) * 4);
            for (int k = 0; k < 3; ++k) {
                picture.rgba[at + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::lround(colour[k] * 255.0f));
            }
            // The eyes are marked by alpha 0: the renderer lets them catch the light at night.
            picture.rgba[at + 3] = g.part == BodyPart::Eye ? 0 : 255;
        }
    };
    // Rows of the atlas are painted side by side: no two threads touch the same texel.
    const auto paintRows = [&](int first, int step) {
        for (const Grid& g : grids) {
            const glm::ivec4 c = g.chart;
            for (int y = std::max(c.y - kChartPadding, 0);
                 y < std::min(c.y + c.w + kChartPadding, atlas); ++y) {
                if (y % step == first) {
                    paintRow(g, y);
                }
            }
        }
    };
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) {
        workers.emplace_back(paintRows, t, threads);
    }
    paintRows(0, threads);
    for (std::thread& w : workers) {
        w.join();
    }
    return picture;
}

void Emit(const Grid& g, int atlas, SkinnedModel& model) {
    const auto first = static_cast<std::uint32_t>(model.vertices.size());
    for (int r = 0; r < g.rows; ++r) {
        const Binding& b = g.binds[static_cast<std::size_t>(r)];
        for (int c = 0; c < g.columns; ++c) {
            SkinnedVertex v;
            v.position = g.at(r, c);
            v.normal = g.normals[static_cast<std::size_t>(r * g.columns + c)];
            const float u = static_cast<float>(r) / static_cast<float>(g.rows - 1);
            const float w = static_cast<float>(c) / static_cast<float>(g.columns - 1);
            v.uv = {(static_cast<float>(g.chart.x) + 0.5f + u * static_cast<float>(g.chart.z - 1)) /
                        atlas,
                    (static_cast<float>(g.chart.y) + 0.5f + w * static_cast<float>(g.chart.w - 1)) /
                        atlas};
            for (std::size_t k = 0; k < 4; ++k) {
                v.bones[k] = static_cast<std::uint8_t>(b.bone[k]);
                v.weights[static_cast<int>(k)] = b.weight[k];
            }
            model.vertices.push_back(v);
        }
    }
    const auto index = [&](int r, int c) {
        return first + static_cast<std::uint32_t>(r * g.columns + c);
    };
    // Each triangle faces outwards, as its corners' normals do.
    const auto triangle = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
        const glm::vec3& a = model.vertices[i].position;
        const glm::vec3& b = model.vertices[j].position;
        const glm::vec3& c = model.vertices[k].position;
        if (a == b || b == c || a == c) {
            return;
        }
        const glm::vec3 out =
            model.vertices[i].normal + model.vertices[j].normal + model.vertices[k].normal;
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::dot(face, out) < 0.0f) {
            std::swap(j, k);
        }
        if (!g.faceted) {
            model.indices.insert(model.indices.end(), {i, j, k});
            return;
        }
        // Its own corners, lit as one flat face.
        const glm::vec3 normal = glm::normalize(glm::dot(face, out) < 0.0f ? -face : face);
        for (std::uint32_t corner : {i, j, k}) {
            SkinnedVertex v = model.vertices[corner];
            v.normal = normal;
            model.indices.push_back(static_cast<std::uint32_t>(model.vertices.size()));
            model.vertices.push_back(v);
        }
    };
    for (int r = 0; r + 1 < g.rows; ++r) {
        for (int col = 0; col + 1 < g.columns; ++col) {
            triangle(index(r, col), index(r, col + 1), index(r + 1, col + 1));
            triangle(index(r, col), index(r + 1, col + 1), index(r + 1, col));
        }
    }
}

// Where the bones of one plan stand, and the tubes of its skin.
class Builder {
public:
    Builder(const QuadrupedPlan& plan) : p(plan) {}

    SkinnedModel Build(const CoatPlan& coat, int variants) {
        Bones();
        Trunk();
        Legs();
        Tail();
        Head();
        Extras();
        SkinnedModel model;
        model.skeleton = m_skeleton;
        model.rig = m_rig;
        std::vector<Grid> grids;
        grids.reserve(m_tubes.size());
        for (const Tube& t : m_tubes) {
            grids.push_back(Loft(t));
        }
        const int side = AtlasSide(grids);
        PackCharts(grids, side);
        for (const Grid& g : grids) {
            Emit(g, side, model);
        }
        for (int v = 0; v < variants; ++v) {
            model.coats.push_back(PaintAtlas(grids, side, coat, m_marks, v));
        }
        return model;
    }

private:
    float H() const { return p.shoulderHeight; }
    float Hh() const { return p.hipHeight; }
    float L() const { return p.bodyLength; }
    float D() const { return p.chestDepth; }
    float W() const { return p.bodyWidth; }
    // The skeleton's trunk is a little shorter than the plan's length: the skin reaches it
    // once it rounds the rump and covers the shoulders.
    float zB() const { return -0.49f * L(); }
    float zS() const { return 0.49f * L(); }

    void Bones() {
        Skeleton& s = m_skeleton;
        const glm::vec3 pelvis{0, Hh() - 0.35f * D(), zB() + 0.15f * L()};
        const glm::vec3 spine{0, glm::mix(Hh(), H(), 0.45f) - 0.42f * D(), zB() + 0.5f * L()};
        const glm::vec3 chest{0, H() - 0.42f * D(), zS() - 0.22f * L()};
        // A thick neck is set low enough that its crest does not stand above the withers.
        m_neckBase = {0, H() - std::max(0.3f * D(), 0.46f * p.neckThickness) + 0.5f * p.humpHeight,
                      zS() - 0.02f * L()};
        const float a = Radians(p.neckAngle);
        m_neckDir = {0, std::sin(a), std::cos(a)};
        m_poll = m_neckBase + m_neckDir * p.neckLength;
        const float pitch = Radians(p.headPitch);
        m_headDir = {0, -std::sin(pitch), std::cos(pitch)};
        m_headUp = {0, std::cos(pitch), std::sin(pitch)};
        m_headBack = m_poll - m_headDir * (0.1f * p.headLength) - m_headUp * (0.28f * p.headHeight);
        m_rig.pelvis = s.Add("pelvis", -1, pelvis, spine);
        m_rig.spine = s.Add("spine", m_rig.pelvis, spine, chest);
        m_rig.chest = s.Add("chest", m_rig.spine, chest, m_neckBase);
        const glm::vec3 neckMid = m_neckBase + m_neckDir * (0.5f * p.neckLength);
        m_rig.neck[0] = s.Add("neck0", m_rig.chest, m_neckBase, neckMid);
        m_rig.neck[1] = s.Add("neck1", m_rig.neck[0], neckMid, m_poll);
        m_rig.head = s.Add("head", m_rig.neck[1], m_poll, HeadPoint(1.0f, 0.0f));
        const glm::vec3 hinge = HeadPoint(0.25f, -0.3f);
        m_rig.jaw = s.Add("jaw", m_rig.head, hinge, HeadPoint(0.9f, -0.45f));
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? 1.0f : -1.0f;
            const glm::vec3 root = EarRoot(side);
            m_rig.ears[static_cast<std::size_t>(i)] = s.Add(
                i == 0 ? "earL" : "earR", m_rig.head, root, root + EarDir(side) * p.earLength);
        }
        m_rig.shoulderHeight = H();
        m_rig.hipHeight = Hh();
        m_rig.bodyLength = L();
        m_rig.gaits = p.gaits;
        m_rig.bodyWidth = W();
        m_rig.bites = p.pawSize > 0.0f;
        m_marks.headLength = p.headLength;
        m_marks.shoulderHeight = H();
        m_marks.bodyLength = L();
        m_marks.hoofHeight = p.pawSize > 0.0f ? 0.0f : p.hoofHeight;
        m_marks.pawSize = p.pawSize;
        m_marks.neckBase = m_neckBase;
        m_marks.neckDir = m_neckDir;
        m_marks.neckLength = p.neckLength;
        m_marks.tailLength = p.tailLength;
        m_marks.nose = HeadPoint(1.0f, -MuzzleDrop());
        m_marks.mouth =
            HeadPoint(0.72f, -0.42f) + glm::vec3(0.5f * p.headWidth * p.muzzleWidth * 0.8f, 0, 0);
    }

    // A point of the head: `along` from the back of the skull (0) to the nose
    // (1), `up` in head heights above the head's centre line.
    glm::vec3 HeadPoint(float along, float up) const {
        return m_headBack + m_headDir * (along * p.headLength) + m_headUp * (up * p.headHeight);
    }
    // How far the nose lies below the line of the brow: a cat's short face has a marked stop.
    float MuzzleDrop() const { return p.pawSize > 0.0f ? 0.2f : 0.12f; }
    glm::vec3 EarRoot(float side) const {
        return HeadPoint(p.earFlaps ? 0.22f : 0.2f, p.earFlaps ? 0.3f : 0.38f) +
               glm::vec3(side * (p.earFlaps ? 0.5f : 0.32f) * p.headWidth, 0, 0);
    }
    glm::vec3 EarDir(float side) const {
        if (p.earFlaps) {
            // Out over the side of the neck and the shoulder, not into them.
            return glm::normalize(glm::vec3(side * 0.45f, -1.0f, -0.2f));
        }
        const float a = Radians(p.earSpread);
        return glm::normalize(m_headUp * std::cos(a) + glm::vec3(side * std::sin(a), 0, 0) -
                              m_headDir * 0.25f);
    }

    void Trunk() {
        Tube t;
        t.part = BodyPart::Body;
        t.sides = 20;
        t.ringsPerKey = 2;
        t.squareness = 2.2f;
        t.turnSpan = 5;
        const auto torso = [&](float f, float top, float bottom, float width, Binding bind) {
            const float z = zB() + f * L();
            t.keys.push_back(Station{{0, (top + bottom) / 2, z},
                                     width / 2,
                                     (top - bottom) / 2,
                                     (top - bottom) / 2,
                                     bind});
        };
        const int pelvis = m_rig.pelvis;
        const int spine = m_rig.spine;
        const int chest = m_rig.chest;
        const float mid = glm::mix(Hh(), H(), 0.5f);
        // The rump rounds off behind, under the root of the tail.
        torso(-0.03f, Hh() - 0.2f * D(), Hh() - 0.62f * D(), 0.36f * W(), Bind(pelvis));
        torso(0.05f, Hh() - 0.05f * D(), Hh() - 0.82f * D(), 0.72f * W(), Bind(pelvis));
        // The belly line rises from the deep chest to the loin's tuck-up, and the flank
        // drops a little again to the stifle.
        torso(0.18f, Hh(), Hh() - glm::mix(p.waist, 1.0f, 0.6f) * D(), 0.95f * W(), Bind(pelvis));
        torso(0.4f, glm::mix(Hh(), H(), 0.35f) - 0.03f * D(),
              glm::mix(Hh(), H(), 0.35f) - p.waist * D(), 0.8f * W(), Bind(pelvis, spine, 0.6f));
        torso(0.6f, mid + 0.01f * D(), mid - glm::mix(p.waist, 1.0f, 0.6f) * D(), 0.97f * W(),
              Bind(spine, chest, 0.3f));
        torso(0.8f, H() + 0.6f * p.humpHeight, H() - 1.04f * D(), W(), Bind(spine, chest, 0.8f));
        torso(0.9f, H() + p.humpHeight, H() - 0.98f * D(), 0.88f * W(), Bind(chest));
        // Into the neck: the sections turn to follow it, and shrink to its thickness.
        const float T = p.neckThickness;
        const auto neck = [&](float f, float width, float up, float down, Binding bind) {
            t.keys.push_back(
                Station{m_neckBase + m_neckDir * (f * p.neckLength), width, up, down, bind});
        };
        const float chestFront = std::max(0.55f * T, 0.45f * D());
        // The section leans back as the neck rises: its top reaches back over the withers and
        // its bottom forward past the breast, each no further than the neck's own thickness
        // allows, or they would stand out there as a ridge and a corner.
        const float rise = std::max(0.0f, std::sin(Radians(p.neckAngle)));
        const float withers = std::max(0.5f * T, chestFront * (1.0f - 0.5f * rise));
        const float breastDepth = std::max(0.55f * T, chestFront * (1.05f - 0.3f * rise));
        neck(0.08f, std::max(0.4f * T, 0.36f * W()), withers, breastDepth,
             Bind(chest, m_rig.neck[0], 0.3f));
        // The breast goes no further forward than the point of the shoulder, however the neck
        // rises from it.
        Station& breast = t.keys.back();
        const float ahead =
            breast.centre.z + breast.down * std::sin(Radians(p.neckAngle)) - (zS() + 0.06f * L());
        if (ahead > 0.0f) {
            breast.centre.z -= ahead;
        }
        neck(0.45f, 0.38f * T, 0.46f * T, 0.52f * T, Bind(m_rig.neck[0], m_rig.neck[1], 0.3f));
        neck(0.8f, 0.33f * T, 0.42f * T, 0.45f * T, Bind(m_rig.neck[1], m_rig.head, 0.3f));
        const auto head = [&](float along, float centreUp, float width, float up, float down) {
            t.keys.push_back(Station{HeadPoint(along, centreUp), width * p.headWidth,
                                     up * p.headHeight, down * p.headHeight, Bind(m_rig.head)});
        };
        const float ms = p.muzzleShare;
        const float mw = p.muzzleWidth;
        // A cat's face is short and round: a domed skull, full cheeks and a broad, blunt
        // muzzle over the whisker pads; a grazer's narrows to its nose.
        const bool cat = p.pawSize > 0.0f;
        head(0.08f, 0.02f, 0.42f, 0.46f, 0.4f);
        head(0.35f, 0.05f, cat ? 0.52f : 0.5f, cat ? 0.54f : 0.5f, 0.46f);
        head(1.0f - ms, 0.0f, cat ? 0.48f : 0.44f, 0.42f, cat ? 0.42f : 0.38f);
        head(1.0f - 0.55f * ms, -0.06f, (cat ? 0.58f : 0.5f) * mw, cat ? 0.34f : 0.3f,
             cat ? 0.34f : 0.3f);
        head(0.97f, -MuzzleDrop(), (cat ? 0.52f : 0.42f) * mw, cat ? 0.27f : 0.22f,
             cat ? 0.28f : 0.24f);
        m_tubes.push_back(t);

        // The lower jaw, under the muzzle; it drops when the mouth opens.
        Tube jaw;
        jaw.part = BodyPart::Jaw;
        jaw.sides = 10;
        jaw.ringsPerKey = 2;
        const auto j = [&](float along, float centreUp, float width, float up, float down) {
            jaw.keys.push_back(Station{HeadPoint(along, centreUp), width * p.headWidth,
                                       up * p.headHeight, down * p.headHeight, Bind(m_rig.jaw)});
        };
        // Shut, it lies tucked under the muzzle; only its underside shows. Its back runs up
        // into the throat, so no gap opens under the head.
        j(0.1f, -0.12f, 0.32f, 0.12f, 0.2f);
        j(0.3f, -0.22f, 0.3f, 0.1f, 0.16f);
        j(0.6f, -0.3f, 0.26f, 0.1f, 0.13f);
        j(0.85f, -0.33f, 0.22f * mw + 0.03f, 0.08f, 0.1f);
        m_tubes.push_back(jaw);

        // The eyes, each a small ball set into the side of the head.
        for (float side : {1.0f, -1.0f}) {
            const float eyeAlong = 1.0f - ms - 0.04f;
            glm::vec3 centre = HeadPoint(eyeAlong, 0.16f) +
                               glm::vec3(side * (0.44f * p.headWidth - 0.3f * p.eyeSize), 0, 0);
            // A hunter's eyes look forwards, a grazer's out to the sides.
            const float ahead = p.pawSize > 0.0f ? 0.8f : 0.55f;
            const glm::vec3 out = glm::normalize(glm::vec3(side, 0.15f, 0.0f) + m_headDir * ahead);
            if (side > 0) {
                m_marks.eye = centre;
                m_marks.eyeOut = out;
                m_marks.eyeRadius = p.eyeSize;
                m_marks.headForward = m_headDir;
            }
            Tube eye;
            eye.part = BodyPart::Eye;
            eye.sides = 10;
            eye.ringsPerKey = 1;
            eye.side = m_headUp;
            const float r = p.eyeSize;
            for (float k : {-0.7f, 0.0f, 0.7f}) {
                const float radius = r * std::sqrt(1.0f - k * k);
                // Almond-shaped: lower than it is long (the width runs up the head).
                eye.keys.push_back(Station{centre + out * (k * r), radius * 0.62f, radius, radius,
                                           Bind(m_rig.head)});
            }
            m_tubes.push_back(eye);
        }
        // Ears: flat plates on the crown, or a big flap down each side.
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? 1.0f : -1.0f;
            const int bone = m_rig.ears[static_cast<std::size_t>(i)];
            const glm::vec3 root = EarRoot(side);
            const glm::vec3 dir = EarDir(side);
            Tube ear;
            ear.part = BodyPart::Ear;
            ear.sides = 10;
            ear.ringsPerKey = 2;
            // An ear's hollow faces forward and a little out, so it shows its shape from the side.
            ear.side = p.earFlaps ? glm::vec3(0, 0, 1) : glm::normalize(glm::vec3(side, 0, 0.8f));
            // Its rims curl forward round the hollow (the sections' "up" faces back on the
            // left ear and forward on the right).
            ear.cup = p.earFlaps ? 0.0f : -0.45f * side;
            const float w = p.earWidth / 2;
            const float thick = p.earFlaps ? 0.012f : std::max(0.012f, 0.12f * p.earWidth);
            const float tip = p.earsRound ? 0.55f : 0.12f;
            if (p.earFlaps) {
                // A great rounded fan, broadest below its root, its lower edge curving in.
                ear.ringsPerKey = 3;
                const float shape[][2] = {{0.0f, 0.55f},  {0.2f, 0.9f},  {0.42f, 1.0f},
                                          {0.62f, 0.95f}, {0.8f, 0.75f}, {0.93f, 0.4f}};
                // It spreads back from its front edge behind the eye, so the face shows.
                const glm::vec3 back{0.0f, 0.0f, -0.85f * w};
                for (const auto& [along, width] : shape) {
                    ear.keys.push_back(Station{root + dir * (along * p.earLength) + back * width,
                                               w * width, thick, thick, Bind(bone)});
                }
            } else {
                ear.keys = {
                    Station{root - dir * 0.01f, w * 0.7f, thick * 1.5f, thick * 1.5f, Bind(bone)},
                    Station{root + dir * (0.45f * p.earLength), w, thick, thick, Bind(bone)},
                    Station{root + dir * (0.85f * p.earLength), w * tip + 0.004f, thick * 0.8f,
                            thick * 0.8f, Bind(bone)}};
            }
            m_tubes.push_back(ear);
        }
    }

    void Legs() {
        for (int i = 0; i < 4; ++i) {
            const bool front = i < 2;
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            Leg(i, front, side);
        }
    }

    void Leg(int index, bool front, float side) {
        Skeleton& s = m_skeleton;
        const float x = side * (front ? 0.3f : 0.27f) * W();
        const float height = front ? H() : Hh();
        const float wrist = p.wristHeight * height;
        glm::vec3 top, joint, bend, ankle, toe;
        const float r = front ? p.legThickness : p.thighThickness;
        if (front) {
            top = {x * 0.85f, H() - 0.3f * D(), zS() - 0.07f * L()};
            joint = {x, H() - 0.42f * D(), zS() - 0.05f * L()};
            bend = {x, H() - 1.02f * D(), zS() - 0.12f * L()};
            ankle = {x, wrist, zS() - 0.1f * L()};
            toe = {x, 0.0f, zS() - 0.07f * L()};
        } else {
            top = {x * 0.85f, Hh() - 0.25f * D(), zB() + 0.15f * L()};
            joint = {x, Hh() - 0.32f * D(), zB() + 0.16f * L()};
            bend = {x, glm::mix(wrist, joint.y, 0.56f), zB() + 0.28f * L()};
            ankle = {x, wrist, zB() + 0.06f * L()};
            toe = {x, 0.0f, zB() + 0.12f * L()};
        }
        // The knee (or elbow) is placed so that the leg stands bent, with reach to spare for
        // a stride and for uneven ground: the hip is 86% of the leg's length above the ankle.
        {
            const glm::vec3 span = ankle - joint;
            const float d = glm::length(span);
            const float total = d / 0.86f;
            const float a = total * (front ? 0.5f : 0.47f);
            const float b = total - a;
            const glm::vec3 dn = span / d;
            const glm::vec3 pole{0.0f, 0.0f, front ? -1.0f : 1.0f};
            const glm::vec3 across = glm::normalize(pole - glm::dot(pole, dn) * dn);
            const float cosA = (a * a + d * d - b * b) / (2.0f * a * d);
            bend = joint + a * (cosA * dn + std::sqrt(1.0f - cosA * cosA) * across);
        }
        const int parent = front ? m_rig.chest : m_rig.pelvis;
        const char* names[4][3] = {{"upperFL", "lowerFL", "footFL"},
                                   {"upperFR", "lowerFR", "footFR"},
                                   {"upperHL", "lowerHL", "footHL"},
                                   {"upperHR", "lowerHR", "footHR"}};
        QuadrupedRig::Leg& leg = m_rig.legs[static_cast<std::size_t>(index)];
        leg.front = front;
        leg.side = side;
        leg.upper = s.Add(names[index][0], parent, joint, bend);
        leg.lower = s.Add(names[index][1], leg.upper, bend, ankle);
        leg.foot = s.Add(names[index][2], leg.lower, ankle, toe);

        Tube t;
        t.part = BodyPart::Leg;
        t.sole = true;
        t.sides = 10;
        t.ringsPerKey = 2;
        const auto key = [&](glm::vec3 c, float width, float depth, Binding bind) {
            t.keys.push_back(Station{c, width, depth, depth, bind});
        };
        // The top of the leg is a narrow root deep inside the body, drawn in towards the
        // spine, so the skin of the shoulder and the thigh runs out of the flank at a shallow
        // slant instead of standing on it as a plate.
        const float inset = front ? 0.42f * D() : 0.4f * D();
        const float topDepth = std::min(1.2f * r, 0.8f * inset);
        const auto inward = [&](glm::vec3 c, float share) {
            c.x *= share;
            return c;
        };
        key(inward(top + glm::vec3(0, 0.1f * inset, 0), 0.45f), 0.3f * r, 0.6f * topDepth,
            Bind(parent));
        key(inward(top - glm::vec3(0, 0.3f * inset, 0), 0.65f), 0.5f * r, topDepth, Bind(parent));
        // The muscle: the upper arm and the thigh are deep from front to back where they leave
        // the body, and narrow to the elbow and the stifle.
        // Its mass lies behind the bone (the triceps, the hamstrings), so it is set back.
        const glm::vec3 behind{0.0f, 0.0f, -0.25f * r};
        key(inward(glm::mix(joint, bend, 0.4f), 0.6f) + behind, 0.5f * r, 1.5f * r,
            Bind(parent, leg.upper, 0.75f));
        key(inward(glm::mix(joint, bend, 0.85f), 0.85f), 0.55f * r, 1.05f * r,
            Bind(leg.upper, leg.lower, 0.3f));
        // The forearm and the gaskin carry their muscle high and taper to a slim cannon.
        const float forearm = p.legThickness;
        const float gaskin = front ? 1.0f : 1.15f;
        key(glm::mix(bend, ankle, 0.18f), 0.8f * forearm, 0.9f * gaskin * forearm, Bind(leg.lower));
        key(glm::mix(bend, ankle, 0.62f), 0.5f * forearm, 0.58f * forearm, Bind(leg.lower));
        key(ankle + glm::vec3(0, 0.01f, 0), 0.52f * forearm, 0.62f * forearm,
            Bind(leg.lower, leg.foot, 0.5f));
        if (p.pawSize > 0.0f) {
            // A round paw: the pastern runs down into a broad pad, its toes rounded in front.
            const float pr = p.pawSize;
            key(glm::vec3(x, 1.8f * pr, toe.z - 0.25f * pr), 0.48f * forearm, 0.52f * forearm,
                Bind(leg.foot));
            key(glm::vec3(x, 0.95f * pr, toe.z + 0.2f * pr), 0.95f * pr, 0.8f * pr, Bind(leg.foot));
            key(glm::vec3(x, 0.6f * pr, toe.z + 0.85f * pr), 1.05f * pr, 0.62f * pr,
                Bind(leg.foot));
            key(glm::vec3(x, 0.42f * pr, toe.z + 1.3f * pr), 0.7f * pr, 0.4f * pr, Bind(leg.foot));
        } else {
            // A hoof: a slim pastern, the coronet, and a horn wall that splays to the ground
            // with its toe sloping forward.
            const float hoof = p.hoofHeight;
            const float hw = 0.5f * forearm;
            key(glm::vec3(x, 2.4f * hoof, toe.z - 0.25f * hw), 0.72f * hw, 0.78f * hw,
                Bind(leg.foot));
            key(glm::vec3(x, 1.15f * hoof, toe.z - 0.05f * hw), 0.9f * hw, 0.95f * hw,
                Bind(leg.foot));
            key(glm::vec3(x, 0.55f * hoof, toe.z + 0.14f * hw), 1.1f * hw, 1.2f * hw,
                Bind(leg.foot));
            key(glm::vec3(x, 0.05f * hoof, toe.z + 0.3f * hw), 1.25f * hw, 1.38f * hw,
                Bind(leg.foot));
        }
        m_tubes.push_back(t);
    }

    void Tail() {
        if (p.tailLength <= 0.0f) {
            return;
        }
        glm::vec3 at{0, Hh() - 0.18f * D(), zB() - 0.02f * L()};
        const float segment = p.tailLength / 4;
        const char* names[4] = {"tail0", "tail1", "tail2", "tail3"};
        Tube t;
        t.part = BodyPart::Tail;
        t.sides = 8;
        t.ringsPerKey = 2;
        const float r = p.tailThickness;
        t.keys.push_back(
            Station{at + glm::vec3(0, 0, 0.06f), r * 1.3f, r * 1.3f, r * 1.3f, Bind(m_rig.pelvis)});
        int parent = m_rig.pelvis;
        glm::vec3 dir{0, -1, 0};
        for (int i = 0; i < 4; ++i) {
            // Down from the root, then (a cat's) the tip curls up again.
            const float hang = std::min(p.tailHang + 18.0f * static_cast<float>(i), 92.0f);
            const float curl = i >= 2 ? p.tailCurl * static_cast<float>(i - 1) / 2 : 0.0f;
            const float angle = Radians(hang - curl);
            dir = {0, -std::sin(angle), -std::cos(angle)};
            const glm::vec3 end = at + dir * segment;
            const int bone = m_skeleton.Add(names[i], parent, at, end);
            m_rig.tail[static_cast<std::size_t>(i)] = bone;
            const float taper = 1.0f - 0.17f * static_cast<float>(i);
            t.keys.push_back(
                Station{glm::mix(at, end, 0.5f), r * taper, r * taper, r * taper, Bind(bone)});
            parent = bone;
            at = end;
        }
        const int last = m_rig.tail[3];
        const float tuft = p.tailTuft;
        if (tuft > 0.0f) {
            // A tuft of long hair round the tip.
            t.keys.push_back(
                Station{at - dir * (0.5f * tuft), r * 0.55f, r * 0.55f, r * 0.55f, Bind(last)});
            t.keys.push_back(Station{at + dir * (0.6f * tuft), tuft, tuft, tuft, Bind(last)});
            t.keys.push_back(Station{at + dir * (1.7f * tuft), 0.5f * tuft, 0.5f * tuft,
                                     0.5f * tuft, Bind(last)});
        } else {
            t.keys.push_back(Station{at, r * 0.35f, r * 0.35f, r * 0.35f, Bind(last)});
        }
        m_tubes.push_back(t);
    }

    void Head() {
        if (p.maneSize > 0.0f) {
            // A ruff that springs from inside the head behind the eyes, frames the face and
            // falls over the neck to the shoulders and down the chest.
            Tube mane;
            mane.part = BodyPart::Mane;
            mane.sides = 22;
            mane.ringsPerKey = 3;
            const float m = p.maneSize;
            const float T = p.neckThickness;
            // The ruff runs back from the face, so a section's "up" side is the underside
            // here: `under` before `over` in each.
            const auto ring = [](glm::vec3 centre, float width, float over, float under,
                                 Binding bind) {
                return Station{centre, width, under, over, bind};
            };
            mane.keys = {
                ring(HeadPoint(0.24f, 0.0f), 0.35f * p.headWidth, 0.3f * p.headHeight,
                     0.3f * p.headHeight, Bind(m_rig.head)),
                // Round the face, deeper under the chin than over the brow.
                ring(HeadPoint(0.14f, 0.0f), 0.5f * p.headWidth + 0.4f * m,
                     0.5f * p.headHeight + 0.12f * m, 0.5f * p.headHeight + 0.7f * m,
                     Bind(m_rig.head)),
                ring(m_poll - m_neckDir * (0.1f * p.neckLength), 0.45f * T + 0.7f * m,
                     0.45f * T + 0.45f * m, 0.5f * T + 0.95f * m,
                     Bind(m_rig.neck[1], m_rig.head, 0.4f)),
                // Over the neck it slopes down from the crown to the withers, and hangs
                // below it.
                ring(m_neckBase + m_neckDir * (0.45f * p.neckLength), 0.42f * T + 0.6f * m,
                     0.45f * T + 0.4f * m, 0.55f * T + 0.9f * m,
                     Bind(m_rig.neck[0], m_rig.neck[1], 0.5f)),
                ring(m_neckBase - glm::vec3(0, 0, 0.05f * L()), 0.42f * W(), 0.3f * D() + 0.15f * m,
                     0.45f * D() + 0.35f * m, Bind(m_rig.neck[0], m_rig.chest, 0.4f)),
                ring(m_neckBase - glm::vec3(0, 0.05f * D(), 0.16f * L()), 0.4f * W(), 0.3f * D(),
                     0.4f * D(), Bind(m_rig.neck[0], m_rig.chest, 0.45f)),
            };
            mane.bumps = [](float along, float angle) {
                // Locks of hair: the ruff's edge is ragged all round and along.
                // Broad, soft locks: a few waves round it, not a faceted crown.
                const float tufts = 0.5f + 0.5f * std::sin(angle * 6.0f + along * 9.0f) +
                                    0.3f * std::sin(angle * 11.0f - along * 17.0f);
                return 1.0f + (0.13f + 0.07f * tufts) * std::min(along * 4.0f, 1.0f);
            };
            m_tubes.push_back(mane);
        }
        if (p.crestHeight > 0.0f) {
            Tube crest;
            crest.part = BodyPart::Mane;
            crest.sides = 6;
            crest.ringsPerKey = 3;
            const float T = p.neckThickness;
            const glm::vec3 up = glm::normalize(glm::cross(m_neckDir, glm::vec3(1, 0, 0)));
            const glm::vec3 upward = glm::dot(up, glm::vec3(0, 1, 0)) < 0 ? -up : up;
            const auto c = [&](float f, float h, Binding bind) {
                crest.keys.push_back(
                    Station{m_neckBase + m_neckDir * (f * p.neckLength) + upward * (0.4f * T),
                            0.015f, h, 0.03f, bind});
            };
            // It rises out of the withers, lowest where it starts.
            c(0.0f, 0.1f * p.crestHeight, Bind(m_rig.chest));
            c(0.2f, 0.6f * p.crestHeight, Bind(m_rig.chest, m_rig.neck[0], 0.5f));
            c(0.4f, p.crestHeight, Bind(m_rig.neck[0]));
            c(0.8f, p.crestHeight, Bind(m_rig.neck[1]));
            c(0.92f, 0.4f * p.crestHeight, Bind(m_rig.neck[1], m_rig.head, 0.5f));
            m_tubes.push_back(crest);
        }
    }

    void Extras() {
        Horns();
        if (p.trunkLength > 0.0f) {
            Tube t;
            t.part = BodyPart::Trunk;
            t.sides = 10;
            t.ringsPerKey = 3;
            glm::vec3 at = HeadPoint(0.85f, -MuzzleDrop());
            const float seg = p.trunkLength / 3;
            const float r = 0.22f * p.headWidth;
            int parent = m_rig.head;
            t.keys.push_back(
                Station{HeadPoint(0.7f, -0.05f), r * 1.5f, r * 1.3f, r * 1.3f, Bind(m_rig.head)});
            // Down from the face, hanging straight, then curling forward at the tip.
            const float angles[3] = {72.0f, 86.0f, 58.0f};
            for (int i = 0; i < 3; ++i) {
                const float a = Radians(angles[i]);
                const glm::vec3 end = at + glm::vec3(0, -std::sin(a), std::cos(a)) * seg;
                const int bone = m_skeleton.Add("trunk" + std::to_string(i), parent, at, end);
                m_rig.trunk[static_cast<std::size_t>(i)] = bone;
                const float taper = 1.0f - 0.26f * static_cast<float>(i);
                t.keys.push_back(
                    Station{glm::mix(at, end, 0.5f), r * taper, r * taper, r * taper, Bind(bone)});
                parent = bone;
                at = end;
            }
            t.keys.push_back(Station{at, r * 0.32f, r * 0.32f, r * 0.32f, Bind(parent)});
            m_tubes.push_back(t);
        }
        if (p.tuskLength > 0.0f) {
            for (float side : {1.0f, -1.0f}) {
                Tube t;
                t.part = BodyPart::Tusk;
                t.sides = 7;
                t.ringsPerKey = 2;
                const float l = p.tuskLength;
                if (l < 0.5f * p.headLength) {
                    // Short tusks are the lower canines: they rise from the front of the jaw
                    // beside the lip, their tips just showing at the corners of the mouth.
                    const glm::vec3 root =
                        HeadPoint(0.84f, -0.3f) + glm::vec3(side * 0.26f * p.headWidth, 0, 0);
                    const glm::vec3 rise = glm::normalize(m_headUp + glm::vec3(side * 0.25f, 0, 0) -
                                                          0.15f * m_headDir);
                    const float r = 0.12f * l + 0.008f;
                    t.keys = {Station{root, r, r, r, Bind(m_rig.jaw)},
                              Station{root + rise * (0.6f * l), r * 0.75f, r * 0.75f, r * 0.75f,
                                      Bind(m_rig.jaw)},
                              Station{root + rise * l - m_headDir * (0.1f * l), r * 0.2f, r * 0.2f,
                                      r * 0.2f, Bind(m_rig.jaw)}};
                    m_tubes.push_back(t);
                    continue;
                }
                const glm::vec3 root =
                    HeadPoint(0.78f, -0.3f) + glm::vec3(side * 0.2f * p.headWidth, 0, 0);
                // Thick where it leaves the lip, tapering all the way to a blunt point.
                const float r = 0.085f * l + 0.015f;
                t.keys = {Station{root, r, r, r, Bind(m_rig.head)},
                          Station{root + glm::vec3(side * 0.05f * l, -0.35f * l, 0.3f * l),
                                  r * 0.8f, r * 0.8f, r * 0.8f, Bind(m_rig.head)},
                          Station{root + glm::vec3(side * 0.1f * l, -0.45f * l, 0.75f * l),
                                  r * 0.5f, r * 0.5f, r * 0.5f, Bind(m_rig.head)},
                          Station{root + glm::vec3(side * 0.08f * l, -0.25f * l, 1.0f * l),
                                  r * 0.18f, r * 0.18f, r * 0.18f, Bind(m_rig.head)}};
                m_tubes.push_back(t);
            }
        }
    }

    void Horns() {
        const float l = p.hornLength;
        const int head = m_rig.head;
        const auto cone = [&](std::vector<glm::vec3> points, float base) {
            Tube t;
            t.part = BodyPart::Horn;
            t.sides = 8;
            t.ringsPerKey = 2;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const float f = static_cast<float>(i) / static_cast<float>(points.size() - 1);
                const float r = base * (1.0f - 0.9f * f) + 0.003f;
                t.keys.push_back(Station{points[i], r, r, r, Bind(head)});
            }
            m_tubes.push_back(t);
        };
        switch (p.horns) {
            case HornKind::None:
                break;
            case HornKind::Nose: {
                const glm::vec3 front = HeadPoint(0.88f, 0.05f);
                // A thick, nearly straight cone, raked back a little towards its tip.
                cone({front - m_headUp * 0.03f,
                      front + m_headUp * (0.45f * l) + m_headDir * (0.03f * l),
                      front + m_headUp * (0.85f * l) - m_headDir * (0.03f * l),
                      front + m_headUp * l - m_headDir * (0.08f * l)},
                     0.17f * l + 0.02f);
                const glm::vec3 back = HeadPoint(0.62f, 0.22f);
                cone({back - m_headUp * 0.02f, back + m_headUp * (0.25f * l),
                      back + m_headUp * (0.4f * l) - m_headDir * (0.05f * l)},
                     0.1f * l + 0.015f);
                break;
            }
            case HornKind::Boss: {
                // A heavy, flat boss across the crown, each horn sweeping out and down past the
                // ear, then hooking up and in at the tip.
                Tube t;
                t.part = BodyPart::Horn;
                t.sides = 8;
                t.ringsPerKey = 2;
                t.side = glm::vec3(0, 0, 1);
                const glm::vec3 crown = HeadPoint(0.25f, 0.42f);
                const auto k = [&](float x, float y, float z, float r) {
                    t.keys.push_back(Station{crown + glm::vec3(x * l, y * l, z * l), r, r * 0.7f,
                                             r * 0.7f, Bind(head)});
                };
                const float w = 0.14f * l + 0.03f;
                k(-0.72f, 0.2f, -0.12f, 0.1f * w);
                k(-0.95f, -0.05f, -0.06f, 0.35f * w);
                k(-0.85f, -0.28f, -0.08f, 0.62f * w);
                k(-0.5f, -0.2f, -0.04f, 0.9f * w);
                k(-0.16f, 0.04f, 0.02f, 1.15f * w);
                k(0.16f, 0.04f, 0.02f, 1.15f * w);
                k(0.5f, -0.2f, -0.04f, 0.9f * w);
                k(0.85f, -0.28f, -0.08f, 0.62f * w);
                k(0.95f, -0.05f, -0.06f, 0.35f * w);
                k(0.72f, 0.2f, -0.12f, 0.1f * w);
                m_tubes.push_back(t);
                break;
            }
            case HornKind::Lyre:
                for (float side : {1.0f, -1.0f}) {
                    const glm::vec3 root =
                        HeadPoint(0.3f, 0.4f) + glm::vec3(side * 0.18f * p.headWidth, 0, 0);
                    const glm::vec3 up = glm::vec3(0, 1, 0);
                    const glm::vec3 back{0, 0, -1};
                    const glm::vec3 out{side, 0, 0};
                    // Slender and ringed, curving back, out and forward again at the tips.
                    cone({root - up * 0.01f,
                          root + up * (0.35f * l) + back * (0.2f * l) + out * (0.1f * l),
                          root + up * (0.7f * l) + back * (0.25f * l) + out * (0.18f * l),
                          root + up * (0.95f * l) + back * (0.08f * l) + out * (0.12f * l)},
                         0.045f * l + 0.006f);
                }
                break;
            case HornKind::Ossicones:
                for (float side : {1.0f, -1.0f}) {
                    const glm::vec3 root =
                        HeadPoint(0.18f, 0.38f) + glm::vec3(side * 0.22f * p.headWidth, 0, 0);
                    const glm::vec3 dir = glm::normalize(glm::vec3(side * 0.15f, 1.0f, -0.3f));
                    // Covered in the coat's own hide, with a dark tuft of hair at the tip,
                    // painted as a tail's tip is.
                    Tube t;
                    t.part = BodyPart::Tail;
                    t.sides = 7;
                    t.ringsPerKey = 1;
                    const float r = 0.035f + 0.1f * l;
                    t.keys = {Station{root - dir * 0.02f, r, r, r, Bind(head)},
                              Station{root + dir * (0.6f * l), r * 0.75f, r * 0.75f, r * 0.75f,
                                      Bind(head)},
                              Station{root + dir * (0.95f * l), r * 0.95f, r * 0.95f, r * 0.95f,
                                      Bind(head)}};
                    m_tubes.push_back(t);
                }
                break;
        }
    }

    const QuadrupedPlan& p;
    Skeleton m_skeleton;
    QuadrupedRig m_rig;
    CoatLandmarks m_marks;
    std::vector<Tube> m_tubes;
    glm::vec3 m_neckBase{0.0f}, m_neckDir{0.0f}, m_poll{0.0f};
    glm::vec3 m_headDir{0.0f}, m_headUp{0.0f}, m_headBack{0.0f};
};

}  // namespace

SkinnedModel BuildQuadruped(const QuadrupedPlan& plan, const CoatPlan& coat, int variants) {
    return Builder(plan).Build(coat, variants);
}

}  // namespace engine::render
