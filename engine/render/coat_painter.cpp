#include "engine/render/coat_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

constexpr float kTwoPi = 6.2831853f;

float Hash(glm::ivec3 c, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(c.x) * 73856093u ^
                      static_cast<std::uint32_t>(c.y) * 19349663u ^
                      static_cast<std::uint32_t>(c.z) * 83492791u ^
                      static_cast<std::uint32_t>(seed) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float Noise(glm::vec3 q, int seed) {
    // The lattice is turned off the body's axes, or its cells would show as square notches in
    // marks that run along them; quintic easing hides the cells' edges.
    const glm::mat3 turn(0.788f, 0.428f, -0.443f, -0.342f, 0.902f, 0.262f, 0.512f, -0.054f, 0.857f);
    const glm::vec3 p = turn * q;
    const glm::vec3 f = glm::floor(p);
    const glm::ivec3 i(f);
    glm::vec3 t = p - f;
    t = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    const auto h = [&](int x, int y, int z) { return Hash(i + glm::ivec3(x, y, z), seed); };
    const float x00 = glm::mix(h(0, 0, 0), h(1, 0, 0), t.x);
    const float x10 = glm::mix(h(0, 1, 0), h(1, 1, 0), t.x);
    const float x01 = glm::mix(h(0, 0, 1), h(1, 0, 1), t.x);
    const float x11 = glm::mix(h(0, 1, 1), h(1, 1, 1), t.x);
    return glm::mix(glm::mix(x00, x10, t.y), glm::mix(x01, x11, t.y), t.z);
}

// Two octaves, -1..1.
float Fractal(glm::vec3 p, int seed) {
    return (Noise(p, seed) - 0.5f) * 1.4f + (Noise(p * 2.13f, seed + 1) - 0.5f) * 0.6f;
}

struct Cells {
    float nearest = 1e9f;  // distance to the nearest seed point, in cells
    float second = 1e9f;
    glm::vec3 centre{0.0f};
    float id = 0.0f;  // 0..1, the same for every point of one cell
};

Cells Voronoi(glm::vec3 p, int seed) {
    const glm::ivec3 base(glm::floor(p));
    Cells out;
    for (int z = -1; z <= 1; ++z) {
        for (int y = -1; y <= 1; ++y) {
            for (int x = -1; x <= 1; ++x) {
                const glm::ivec3 c = base + glm::ivec3(x, y, z);
                const glm::vec3 point =
                    glm::vec3(c) +
                    glm::vec3(Hash(c, seed), Hash(c, seed + 7), Hash(c, seed + 13)) * 0.8f + 0.1f;
                const float d = glm::distance(p, point);
                if (d < out.nearest) {
                    out.second = out.nearest;
                    out.nearest = d;
                    out.centre = point;
                    out.id = Hash(c, seed + 29);
                } else if (d < out.second) {
                    out.second = d;
                }
            }
        }
    }
    return out;
}

float Step(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// How much of the mark colour a point takes (0..1) for the coat's pattern.
float Marks(const CoatPlan& coat, const CoatLandmarks& at, BodyPart part, glm::vec3 p, glm::vec3 n,
            float along, int seed, float* centreShade) {
    const float s = coat.markSpacing;
    const bool leg = part == BodyPart::Leg;
    const bool head = glm::distance(p, at.nose) < at.headLength * 1.1f;
    const float warp = 0.35f * Fractal(p * (3.0f / s) * 0.25f, seed + 3);
    switch (coat.pattern) {
        case CoatPattern::Plain:
            return 0.0f;
        case CoatPattern::SolidSpots:
        case CoatPattern::SparseSpots: {
            if (part == BodyPart::Tail && coat.pattern == CoatPattern::SolidSpots &&
                along > 0.62f) {
                // Black rings towards the tip, and a black tip.
                return along > 0.93f ? 1.0f : Step(0.2f, 0.35f, std::sin(along * 55.0f));
            }
            const float scale = head ? 0.45f : leg ? 0.7f : 1.0f;
            const Cells c = Voronoi(p / (s * scale) + warp * 0.3f, seed);
            const float sparse = coat.pattern == CoatPattern::SparseSpots && !leg && c.id < 0.35f;
            if (sparse) {
                return 0.0f;
            }
            const float radius =
                (coat.pattern == CoatPattern::SolidSpots ? 0.24f : 0.3f) + 0.08f * c.id;
            return 1.0f - Step(radius - 0.06f, radius + 0.05f, c.nearest);
        }
        case CoatPattern::Rosettes: {
            if (leg || head || part == BodyPart::Tail) {
                const Cells c = Voronoi(p / (s * (head ? 0.35f : 0.55f)), seed + 5);
                return 1.0f - Step(0.2f, 0.27f, c.nearest + 0.05f * c.id);
            }
            const Cells c = Voronoi(p / s + warp * 0.2f, seed);
            // Each rosette its own size; some are only a cluster of spots, a few a solid spot.
            const float inner = 0.17f + 0.12f * c.id;
            const float outer = inner + 0.13f + 0.07f * Hash(glm::ivec3(c.centre * 7.0f), seed + 3);
            if (c.id < 0.12f) {
                return 1.0f - Step(0.14f, 0.2f, c.nearest);
            }
            const float broken = Noise(p * (7.0f / s), seed + 11) + 0.25f * (c.id - 0.5f);
            const float ring = Step(inner, inner + 0.04f, c.nearest) *
                               (1.0f - Step(outer, outer + 0.05f, c.nearest));
            *centreShade = 1.0f - Step(inner - 0.03f, inner + 0.04f, c.nearest);
            return ring * Step(0.22f, 0.36f, broken);
        }
        case CoatPattern::Stripes:
        case CoatPattern::BoldStripes: {
            const bool bold = coat.pattern == CoatPattern::BoldStripes;
            float legFade = 1.0f;
            float u;
            // Where two runs of bands meet (the rump, the face) they are faded into each other
            // band by band, so they fork and join there instead of crowding into a fringe.
            float otherU = 0.0f;
            float other = 0.0f;
            if (part == BodyPart::Tail) {
                u = along * at.tailLength / (s * 0.8f);
            } else if (leg) {
                // Round the leg, dipping towards the back of it as a tiger's do.
                u = (p.y + (bold
                                ? 0.0f
                                : 0.3f * (p.z - std::round(p.z / at.bodyLength) * at.bodyLength))) /
                    (s * (bold ? 0.5f : 0.8f));
            } else {
                // Down the flank the bands follow the ribs, sweeping back as they go down; a
                // tiger's wander, fork and run to points.
                const float drop = std::max(0.0f, 0.9f * at.shoulderHeight - p.y);
                u = bold ? p.z / s
                         : (p.z + 0.6f * drop * drop / at.shoulderHeight) / s +
                               0.45f * Fractal(p * (0.9f / s), seed + 23);
                // Round the neck they are rings about it, meeting the flank's bands at the
                // withers.
                const float up = glm::dot(p - at.neckBase, at.neckDir);
                const float neck = (at.neckBase.z + up) / s;
                u = glm::mix(u, neck, Step(0.0f, 0.35f * at.neckLength, up));
                if (bold) {
                    // Over the rump the bands lie down towards the tail.
                    otherU = (p.y * 0.8f - (p.z + 0.25f * at.bodyLength) * 0.6f) / (s * 0.75f);
                    other = Step(-0.2f * at.bodyLength, -0.3f * at.bodyLength, p.z);
                }
                // On the face they run across it from the nose.
                const float face =
                    Step(1.2f * at.headLength, 1.0f * at.headLength, glm::distance(p, at.nose));
                if (face > 0.0f) {
                    otherU = (glm::dot(p - at.nose, at.headForward) + 0.4f * std::fabs(p.x)) /
                             (s * 0.45f);
                    other = face;
                }
            }
            const float band =
                glm::mix(0.5f + 0.5f * std::sin((u + 0.5f * warp) * kTwoPi),
                         0.5f + 0.5f * std::sin((otherU + 0.5f * warp) * kTwoPi), other);
            if (bold) {
                return Step(0.4f, 0.6f, band);
            }
            if (leg) {
                // Only over the outside of the upper leg, fading out towards the paw.
                const float outside = Step(-0.3f, 0.4f, std::copysign(1.0f, p.x) * n.x);
                const float high = Step(0.2f * at.shoulderHeight, 0.5f * at.shoulderHeight, p.y);
                legFade = outside * high;
            }
            const float low = leg || head || part == BodyPart::Tail
                                  ? 0.0f
                                  : Step(0.75f * at.shoulderHeight, 0.3f * at.shoulderHeight, p.y);
            const float width = 0.66f + 0.1f * Fractal(p * (2.0f / s), seed + 17) + 0.22f * low;
            float mark = Step(width - 0.05f, width + 0.05f, band);
            // Here and there a stripe breaks off, never in ragged flecks.
            mark *= Step(-0.55f, -0.35f, Fractal(p * (1.6f / s), seed + 19));
            return mark * legFade;
        }
        case CoatPattern::Patches: {
            const float scale = head ? 0.35f : leg ? 0.6f : 1.0f;
            const Cells c = Voronoi(p / (s * scale) + warp * 0.15f, seed);
            const float edge = c.second - c.nearest;
            float mark = Step(0.08f, 0.16f, edge);
            if (leg) {
                mark *= Step(0.25f * at.shoulderHeight, 0.45f * at.shoulderHeight, p.y);
            }
            *centreShade = c.id;
            return mark;
        }
    }
    return 0.0f;
}

}  // namespace

glm::vec3 CoatColour(const CoatPlan& coat, const CoatLandmarks& at, BodyPart part, glm::vec3 p,
                     glm::vec3 n, float along, int variant) {
    const int seed = 1 + variant * 101;
    const float grain =
        1.0f + coat.furGrain * 1.3f * (Noise(p * glm::vec3(70, 70, 160), seed + 40) - 0.5f) +
        coat.furGrain * (Noise(p * 23.0f, seed + 41) - 0.5f);
    // A herd's coats differ a shade in tone.
    const float tone = 1.0f + 0.07f * (Hash(glm::ivec3(variant, 3, 5), 9) - 0.5f) * (variant > 0);
    // Broad, soft shifts of tone over the body, as a real coat has.
    const float drift = 1.0f + 0.07f * Fractal(p * 2.5f, seed + 70);
    const glm::vec3 base = coat.base * tone * drift;
    const glm::vec3 mirrored{std::fabs(p.x), p.y, p.z};
    switch (part) {
        case BodyPart::Eye: {
            const glm::vec3 out = at.eyeOut * glm::vec3(p.x < 0 ? -1.0f : 1.0f, 1, 1);
            glm::vec3 eyeColour = coat.iris;
            const float facing = glm::dot(n, out);
            if (coat.slitPupils) {
                const glm::vec3 local = n - out * facing;
                const float across =
                    std::fabs(glm::dot(local, glm::normalize(glm::cross(out, glm::vec3(0, 1, 0)))));
                const float pupil = 1.0f - Step(0.12f, 0.2f, across + (1.0f - facing) * 0.6f);
                eyeColour = glm::mix(eyeColour, glm::vec3(0.03f), pupil);
                eyeColour = glm::mix(glm::vec3(0.05f), eyeColour, Step(0.2f, 0.45f, facing));
            } else {
                eyeColour = glm::mix(glm::vec3(0.04f, 0.03f, 0.03f), eyeColour, 0.25f);
            }
            const float glint =
                Step(0.93f, 0.97f, glm::dot(n, glm::normalize(out + glm::vec3(0, 0.9f, 0.5f))));
            return glm::mix(eyeColour, glm::vec3(1.0f), glint);
        }
        case BodyPart::Horn: {
            float ring = coat.pattern == CoatPattern::Plain ? 0.0f : 0.0f;
            glm::vec3 c = coat.horn;
            if (coat.horn.r > 0.5f) {
                // Pale horn darkening to the tip.
                c = glm::mix(c, c * 0.45f, Step(0.6f, 1.0f, along));
            }
            ring = Step(0.6f, 0.9f, std::sin(along * 60.0f)) * (along < 0.75f);
            return c * (1.0f - 0.25f * ring) * grain;
        }
        case BodyPart::Tusk:
            return glm::mix(glm::vec3(0.95f, 0.92f, 0.82f), glm::vec3(0.8f, 0.72f, 0.55f),
                            Step(0.3f, 0.0f, along)) *
                   (1.0f + 0.04f * Fractal(p * 60.0f, seed));
        default:
            break;
    }
    float centreShade = 0.0f;
    float mark = Marks(coat, at, part, p, n, along, seed, &centreShade) * coat.markContrast;
    glm::vec3 colour = base;
    if (coat.pattern == CoatPattern::Rosettes) {
        colour = glm::mix(colour, colour * glm::vec3(0.85f, 0.75f, 0.65f), centreShade * 0.8f);
    }
    if (coat.pattern == CoatPattern::Patches) {
        colour = glm::mix(coat.belly, coat.belly * 0.95f, 0.5f);
        const glm::vec3 patch = coat.marks * (0.85f + 0.3f * centreShade);
        colour = glm::mix(colour, patch, mark);
        mark = 0.0f;
    }
    // Counter-shading: pale underneath and inside the legs.
    float pale =
        Step(-0.05f, -0.6f, n.y) * Step(0.7f * at.shoulderHeight, 0.35f * at.shoulderHeight, p.y);
    if (part == BodyPart::Leg) {
        const float inside = std::max(0.0f, -std::copysign(1.0f, p.x) * n.x);
        pale = std::max(pale, Step(0.2f, 0.7f, inside) * 0.7f *
                                  Step(0.6f * at.shoulderHeight, 0.45f * at.shoulderHeight, p.y));
    }
    if (part == BodyPart::Body || part == BodyPart::Leg || part == BodyPart::Jaw) {
        colour =
            glm::mix(colour, coat.belly, std::clamp(pale * coat.bellyShare * 1.6f, 0.0f, 1.0f));
    }
    if (part == BodyPart::Jaw) {
        colour = glm::mix(colour, coat.belly, 0.5f);
    }
    if (part == BodyPart::Mane) {
        // Long hair, golden by the face and darker to the ends, in soft locks: broad streaks
        // and a finer sheen along the hair, not a grain.
        const float streak = 0.7f * Fractal(p * glm::vec3(28, 5, 28), seed + 50) +
                             0.3f * Fractal(p * glm::vec3(60, 9, 60), seed + 51);
        const glm::vec3 root = glm::mix(coat.accent, coat.base, 0.45f);
        colour = glm::mix(root, coat.accent * 0.7f, Step(0.1f, 0.8f, along)) *
                 (0.88f + 0.2f * streak) * (0.75f + 0.25f * Step(-0.6f, 0.6f, n.y));
        if (coat.pattern == CoatPattern::BoldStripes) {
            colour = glm::mix(colour, coat.base,
                              Step(0.0f, 0.2f, std::sin(p.z / coat.markSpacing * kTwoPi)));
        }
        return colour * (1.0f + 0.4f * (grain - 1.0f));
    }
    if (part == BodyPart::Body || part == BodyPart::Leg) {
        // A darker line down the back.
        colour *= 1.0f - 0.12f * Step(0.5f, 0.95f, n.y) *
                             Step(0.5f * at.shoulderHeight, 0.8f * at.shoulderHeight, p.y);
    }
    if (part == BodyPart::Tail && coat.pattern != CoatPattern::SolidSpots) {
        const float tip = Step(0.8f, 0.9f, along);
        colour = glm::mix(colour, coat.accent * 0.6f, tip);
    }
    if (part == BodyPart::Ear) {
        const float back = Step(0.1f, 0.5f, -glm::dot(n, at.headForward));
        const float rim = Step(0.85f, 0.97f, along);
        if (coat.darkEarBacks) {
            colour = glm::mix(colour, coat.accent * 0.7f, std::max(back * 0.8f, rim));
        }
        if (coat.earSpots) {
            colour = glm::mix(colour, glm::vec3(0.95f),
                              back * Step(0.25f, 0.45f, along) * (1.0f - Step(0.5f, 0.7f, along)));
        }
        const float inside = Step(0.2f, 0.6f, glm::dot(n, at.headForward));
        colour = glm::mix(colour, glm::mix(coat.belly, glm::vec3(0.85f, 0.6f, 0.55f), 0.3f),
                          inside * 0.7f * (along < 0.85f));
    }
    if (coat.flankBand && part == BodyPart::Body && p.y < 0.8f * at.shoulderHeight) {
        // Where the flank turns under: a dark band, white below it.
        const float along = Step(-0.4f * at.bodyLength, -0.3f * at.bodyLength, p.z) *
                            (1.0f - Step(0.25f * at.bodyLength, 0.35f * at.bodyLength, p.z));
        // Crisp-edged, as the real band is: a hand's breadth down the flank from this height,
        // or on to where the flank turns under, and white below.
        const float h = at.shoulderHeight;
        const float band =
            std::max(Step(0.69f * h, 0.71f * h, p.y), 1.0f - Step(-0.36f, -0.4f, n.y));
        colour = glm::mix(colour, coat.belly, 1.0f - band);
        mark = std::max(mark, band * along);
    }
    colour = glm::mix(colour, coat.marks, mark);

    // The face: nose leather, a pale muzzle, the eyes' rims, the mouth's line.
    if ((part == BodyPart::Body || part == BodyPart::Jaw) &&
        glm::distance(p, at.nose) < 1.3f * at.headLength) {
        const float toNose = glm::distance(p, at.nose);
        const float hl = at.headLength;
        if (coat.paleMuzzle) {
            const float muzzle =
                1.0f -
                Step(0.14f * hl, 0.24f * hl,
                     glm::distance(mirrored, at.mouth + glm::vec3(-0.3f * std::fabs(at.mouth.x),
                                                                  0.05f * hl, 0.06f * hl)));
            colour = glm::mix(colour, glm::mix(coat.belly, glm::vec3(0.96f), 0.5f),
                              muzzle * (part == BodyPart::Jaw ? 0.3f : 0.9f));
        }
        const float noseLeather = (1.0f - Step(0.09f * hl, 0.13f * hl, toNose)) *
                                  Step(0.0f, 0.4f, glm::dot(n, at.headForward) + 0.2f);
        colour = glm::mix(colour, coat.nose, noseLeather);
        const glm::vec3 nostril = at.nose + glm::vec3(0.035f * hl + 0.01f, -0.02f * hl, 0);
        colour = glm::mix(colour, glm::vec3(0.05f),
                          1.0f - Step(0.018f * hl + 0.004f, 0.03f * hl + 0.006f,
                                      glm::distance(mirrored, nostril)));
        const float eyeDistance = glm::distance(mirrored, at.eye);
        const float eyeR = at.eyeRadius;
        const float rim = Step(eyeR * 0.5f, eyeR * 0.7f, eyeDistance) *
                          (1.0f - Step(eyeR * 0.95f, eyeR * 1.2f, eyeDistance));
        colour = glm::mix(colour, glm::vec3(0.06f), rim * 0.85f);
        if (coat.paleMuzzle) {
            const float ring = Step(eyeR * 1.4f, eyeR * 1.7f, eyeDistance) *
                               (1.0f - Step(eyeR * 2.1f, eyeR * 2.6f, eyeDistance));
            // A pale crescent under the eye, not a ring round it.
            colour = glm::mix(colour, glm::mix(colour, glm::vec3(0.95f), 0.35f),
                              ring * Step(0.2f * eyeR, 0.6f * eyeR, at.eye.y - p.y));
        }
        if (coat.tearLines) {
            const glm::vec3 from =
                at.eye + at.headForward * (0.6f * eyeR) - glm::vec3(0, 0.6f * eyeR, 0);
            const float line =
                1.0f - Step(0.045f * hl, 0.065f * hl, DistanceToSegment(mirrored, from, at.mouth));
            colour = glm::mix(colour, glm::vec3(0.05f), line);
        }
        // The line of the lips, from under the nose to the corner of the mouth.
        const glm::vec3 lipTop =
            at.nose - glm::vec3(0, 0.12f * hl, 0) - at.headForward * (0.04f * hl);
        const float lip =
            1.0f - Step(0.008f * hl, 0.016f * hl, DistanceToSegment(mirrored, lipTop, at.mouth));
        colour =
            glm::mix(colour, glm::vec3(0.12f, 0.08f, 0.07f), 0.8f * lip * (part == BodyPart::Body));
        if (part == BodyPart::Jaw && n.y > 0.8f && along > 0.3f) {
            // Inside the mouth.
            colour = glm::mix(glm::vec3(0.45f, 0.15f, 0.15f), glm::vec3(0.9f, 0.88f, 0.8f),
                              Step(0.5f, 0.9f, along) * Step(0.7f, 0.9f, n.y));
        }
    }
    if (part == BodyPart::Leg) {
        if (at.hoofHeight > 0.0f) {
            // The hoof wall: fine grain running down it, a sheen where it faces the light,
            // paler and worn at the ground, under a dark band of short hair at the coronet.
            const float h = at.hoofHeight;
            const float wall = Step(h * 1.2f, h * 1.08f, p.y);
            const float coronet =
                Step(h * 1.08f, h * 1.25f, p.y) * (1.0f - Step(h * 1.3f, h * 1.6f, p.y));
            colour = glm::mix(colour, colour * 0.45f, coronet);
            const float grainDown = 1.0f + 0.1f * std::sin(std::atan2(n.x, n.z) * 24.0f);
            const float sheen = 0.85f + 0.35f * Step(0.0f, 0.8f, n.z + 0.3f * n.y);
            const glm::vec3 horn =
                glm::mix(coat.horn * 1.5f + glm::vec3(0.05f), coat.horn, Step(0.0f, 0.3f * h, p.y));
            colour = glm::mix(colour, horn * grainDown * sheen, wall);
        } else {
            colour = glm::mix(colour, colour * 0.35f, Step(0.015f, 0.004f, p.y));
            // The toes: grooves between them over the front of the paw.
            if (at.pawSize > 0.0f && p.y < 1.1f * at.pawSize && n.z > 0.2f) {
                float groove = 0.0f;
                for (float k : {-0.32f, 0.0f, 0.32f}) {
                    groove = std::max(groove, 1.0f - Step(0.03f, 0.07f, std::fabs(n.x - k)));
                }
                colour = glm::mix(colour, colour * 0.55f, groove * Step(0.2f, 0.5f, n.z));
            }
        }
    }
    if (coat.skinWrinkles > 0.0f) {
        const float crease = 1.0f - std::fabs(Fractal(p * glm::vec3(14, 30, 14), seed + 60));
        colour *= 1.0f - coat.skinWrinkles * 0.12f * Step(0.8f, 0.97f, crease);
        colour *= 1.0f + coat.skinWrinkles * 0.08f * Fractal(p * 4.0f, seed + 61);
    }
    if (part == BodyPart::Trunk) {
        colour *= 1.0f - 0.18f * Step(0.5f, 0.9f, std::sin(along * 90.0f));
    }
    return colour * grain;
}

}  // namespace engine::render
