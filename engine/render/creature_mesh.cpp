/*
 * Builds a blocky animal out of plain and tapered boxes, sized by a CreatureShape. It stands on y
 * = 0, centred on the origin along x and z, with its head towards +Z. Torso, legs, head and tail
 * are added in turn to one mesh. Boxes of a moving part carry its limb and a shared pivot, so that
 * the part can turn as one piece; the torso carries neither.
 */
#include "engine/render/creature_mesh.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine::render {
namespace {

constexpr int kTorsoSegments = 6;  // stripes follow the segments

// For a box that lies along Z. A tapered box grows along its own +Y, so there a positive angle
// leans the tip back towards -Z and a negative one leans it forward.
glm::quat Pitch(float degrees) {
    // Positive lifts the +Z end upwards.
    return glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0));
}

void AddTorso(MeshData& mesh, const CreatureShape& s) {
    const float hip = s.legLength;
    const float segment = s.bodyLength / kTorsoSegments;
    for (int i = 0; i < kTorsoSegments; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kTorsoSegments;
        const float z = -s.bodyLength / 2 + segment * (static_cast<float>(i) + 0.5f);
        // Only the top of the back rises towards the shoulders, and the underside stays level.
        // Taken at segment centres, the rise goes from 1/12 to 11/12 of shoulderRise.
        const float rise = s.shoulderRise * t;
        // Back and flanks in the coat, a lighter belly strip underneath.
        const bool stripe = s.pattern == CoatPattern::Stripes && i % 2 == 1;
        const glm::vec3 coat = stripe ? s.patternColour : s.coat;
        const float bellyHeight = s.bodyHeight * 0.25f;
        mesh.AddBox({0, hip + bellyHeight / 2, z},
                    {s.bodyWidth / 2 * 0.92f, bellyHeight / 2, segment / 2}, glm::quat(1, 0, 0, 0),
                    stripe ? s.patternColour : s.belly);
        // The coat box takes what the belly leaves, so the two meet without a gap. A body 0.8 high
        // with no rise splits into 0.2 and 0.6.
        const float upper = s.bodyHeight - bellyHeight + rise;
        mesh.AddBox({0, hip + bellyHeight + upper / 2, z},
                    {s.bodyWidth / 2, upper / 2, segment / 2}, glm::quat(1, 0, 0, 0), coat);
    }
    if (s.pattern == CoatPattern::Spots) {
        // Dark patches standing a hair proud of both flanks.
        for (int i = 0; i < 5; ++i) {
            // Five patches spread evenly about the middle, at -0.38, -0.19, 0, 0.19 and 0.38 of
            // the body's length.
            const float z = -s.bodyLength * 0.38f + s.bodyLength * 0.19f * static_cast<float>(i);
            const float y = hip + s.bodyHeight * (i % 2 == 0 ? 0.62f : 0.42f);
            const float r = std::min(s.bodyHeight, s.bodyLength) * 0.09f;
            for (float side : {-1.0f, 1.0f}) {
                // The plate reaches 0.015 outside the flank and 0.005 into it, so no two faces
                // share a plane and flicker.
                mesh.AddBox({side * (s.bodyWidth / 2 + 0.005f), y, z}, {0.01f, r, r},
                            glm::quat(1, 0, 0, 0), s.patternColour);
            }
            mesh.AddBox({0, hip + s.bodyHeight + s.shoulderRise * 0.5f + 0.005f, z + 0.05f},
                        {r, 0.01f, r}, glm::quat(1, 0, 0, 0), s.patternColour);
        }
    }
}

void AddLegs(MeshData& mesh, const CreatureShape& s) {
    const float x = s.bodyWidth / 2 - s.legThickness / 2;
    const float z = s.bodyLength / 2 - s.legThickness * 0.8f;
    // The legs reach up to the top of the belly strip, so they stay joined to the body when they
    // swing. Legs of 0.8 under a body 0.6 high turn at 0.95.
    const float hipY = s.legLength + s.bodyHeight * 0.25f;
    const struct {
        Limb limb;
        float x, z;
    } legs[] = {{Limb::FrontLeftLeg, -x, z},
                {Limb::FrontRightLeg, x, z},
                {Limb::BackLeftLeg, -x, -z},
                {Limb::BackRightLeg, x, -z}};
    // An eighth or so of the leg, capped: a leg of 0.5 gets a hoof of 0.06, a leg of 1.0 gets 0.08
    // rather than 0.12.
    const float hoof = std::min(0.08f, s.legLength * 0.12f);
    for (const auto& leg : legs) {
        const glm::vec3 pivot{leg.x, hipY, leg.z};
        const float half = s.legThickness / 2;
        // Starts on top of the hoof and widens towards the hip. The hoof below has the same limb
        // and pivot, so it swings along with the leg.
        mesh.AddTaperedBox({leg.x, hoof, leg.z}, hipY - hoof, {half * 0.8f, half * 0.8f},
                           {half * 1.15f, half * 1.2f}, glm::quat(1, 0, 0, 0), s.coat, leg.limb,
                           pivot);
        mesh.AddBox({leg.x, hoof / 2, leg.z}, {half * 0.9f, hoof / 2, half * 0.95f},
                    glm::quat(1, 0, 0, 0), s.accent, leg.limb, pivot);
    }
}

// Each piece is placed from the one before: neck, head, muzzle, crown, then ears and horns. Moving
// an early point carries along whatever hangs on it. All of them turn about the base of the neck.
void AddHead(MeshData& mesh, const CreatureShape& s) {
    const float frontZ = s.bodyLength / 2;
    // Set 0.05 back inside the chest, so no gap shows where the neck leaves the body.
    const glm::vec3 neckBase{0, s.legLength + s.bodyHeight * 0.7f + s.shoulderRise, frontZ - 0.05f};
    const glm::vec3 pivot = neckBase;
    // The neck is a tapered box whose "up" points along the neck.
    const glm::quat along = glm::angleAxis(glm::radians(90.0f - s.neckRise), glm::vec3(1, 0, 0));
    mesh.AddTaperedBox(neckBase, s.neckLength, {s.neckThickness / 2, s.neckThickness / 2},
                       {s.neckThickness * 0.4f, s.neckThickness * 0.4f}, along, s.coat, Limb::Head,
                       pivot);
    // The far end of the neck box, found with the same rotation and length; change them together
    // or the head comes loose.
    const glm::vec3 neckTop = neckBase + along * glm::vec3(0, s.neckLength, 0);
    const glm::vec3 headCentre = neckTop + glm::vec3(0, s.headHeight * 0.2f, s.headLength * 0.35f);
    mesh.AddBox(headCentre, {s.headWidth / 2, s.headHeight / 2, s.headLength / 2}, Pitch(-10.0f),
                s.coat, Limb::Head, pivot);
    // Muzzle in the belly colour, a shade narrower.
    const glm::vec3 muzzle = headCentre + glm::vec3(0, -s.headHeight * 0.15f, s.headLength * 0.5f);
    mesh.AddBox(muzzle, {s.headWidth * 0.35f, s.headHeight * 0.3f, s.headLength * 0.15f},
                Pitch(-10.0f), s.belly, Limb::Head, pivot);
    const glm::vec3 crown = headCentre + glm::vec3(0, s.headHeight / 2, -s.headLength * 0.2f);
    // With a head 0.3 high, ears above 0.15 hang as flaps, smaller ones stand on the crown, and a
    // size of zero gives none.
    if (s.earSize > s.headHeight * 0.5f) {
        // Ears this big are flaps hanging at the sides of the head.
        for (float side : {-1.0f, 1.0f}) {
            mesh.AddBox(headCentre + glm::vec3(side * (s.headWidth / 2 + 0.03f), -s.earSize * 0.1f,
                                               -s.headLength * 0.3f),
                        {0.03f, s.earSize * 0.55f, s.earSize * 0.45f},
                        glm::angleAxis(side * 0.25f, glm::vec3(0, 1, 0)), s.coat * 0.95f,
                        Limb::Head, pivot);
        }
    } else if (s.earSize > 0.0f) {
        for (float side : {-1.0f, 1.0f}) {
            // The side flips the sign of the angle, so both ears lean outwards, by about 29
            // degrees.
            mesh.AddBox(crown + glm::vec3(side * s.headWidth * 0.45f, s.earSize * 0.4f, 0),
                        {s.earSize * 0.5f, s.earSize * 0.6f, s.earSize * 0.15f},
                        glm::angleAxis(-side * 0.5f, glm::vec3(0, 0, 1)), s.coat, Limb::Head,
                        pivot);
        }
    }
    if (s.mane) {
        mesh.AddBox(
            neckBase + along * glm::vec3(0, s.neckLength * 0.6f, 0) + glm::vec3(0, 0, 0.02f),
            {s.headWidth * 0.5f + s.maneSize * 0.5f, s.maneSize, s.maneSize * 0.8f}, along,
            s.accent, Limb::Head, pivot);
    }
    switch (s.horns) {
        case HornStyle::None:
            break;
        case HornStyle::Nose:
            // The main horn stands on the muzzle and leans 20 degrees forward; a second, 0.45 as
            // long, stands upright behind it on the forehead.
            mesh.AddTaperedBox(muzzle + glm::vec3(0, s.headHeight * 0.25f, 0), s.hornLength,
                               {0.05f, 0.06f}, {0.005f, 0.005f}, Pitch(-20.0f), s.accent,
                               Limb::Head, pivot);
            mesh.AddTaperedBox(
                headCentre + glm::vec3(0, s.headHeight * 0.45f, s.headLength * 0.15f),
                s.hornLength * 0.45f, {0.04f, 0.04f}, {0.005f, 0.005f}, glm::quat(1, 0, 0, 0),
                s.accent, Limb::Head, pivot);
            break;
        case HornStyle::Curved:
            for (float side : {-1.0f, 1.0f}) {
                // Out sideways from the crown, then up at the tips.
                const glm::quat out = glm::angleAxis(side * -1.2f, glm::vec3(0, 0, 1));
                const glm::vec3 root = crown + glm::vec3(side * s.headWidth * 0.35f, 0, 0);
                mesh.AddTaperedBox(root, s.hornLength * 0.6f, {0.05f, 0.05f}, {0.035f, 0.035f}, out,
                                   s.accent, Limb::Head, pivot);
                // Where the first piece ends. The second starts here at the same thickness, so its
                // length and rotation must match those of the first.
                const glm::vec3 bend = root + out * glm::vec3(0, s.hornLength * 0.6f, 0);
                mesh.AddTaperedBox(bend, s.hornLength * 0.45f, {0.035f, 0.035f}, {0.005f, 0.005f},
                                   glm::angleAxis(side * -0.2f, glm::vec3(0, 0, 1)), s.accent,
                                   Limb::Head, pivot);
            }
            break;
        case HornStyle::Ossicones:
            for (float side : {-1.0f, 1.0f}) {
                // A plain box is placed by its centre, so it is raised by half its length to stand
                // on the crown.
                mesh.AddBox(crown + glm::vec3(side * s.headWidth * 0.25f, s.hornLength / 2, 0),
                            {0.025f, s.hornLength / 2, 0.025f}, glm::quat(1, 0, 0, 0), s.accent,
                            Limb::Head, pivot);
            }
            break;
        case HornStyle::Spiral:
            for (float side : {-1.0f, 1.0f}) {
                // A single straight taper, leaning back by 35 degrees.
                mesh.AddTaperedBox(crown + glm::vec3(side * s.headWidth * 0.2f, 0, 0), s.hornLength,
                                   {0.025f, 0.025f}, {0.004f, 0.004f}, Pitch(35.0f), s.accent,
                                   Limb::Head, pivot);
            }
            break;
    }
    if (s.trunkLength > 0.0f) {
        // Hangs from the front of the face down towards the ground.
        mesh.AddTaperedBox(
            muzzle + glm::vec3(0, s.headHeight * 0.1f, s.headLength * 0.1f), s.trunkLength,
            {s.headWidth * 0.22f, s.headWidth * 0.22f}, {s.headWidth * 0.12f, s.headWidth * 0.12f},
            glm::angleAxis(glm::radians(165.0f), glm::vec3(1, 0, 0)), s.coat, Limb::Head, pivot);
    }
    if (s.tuskLength > 0.0f) {
        for (float side : {-1.0f, 1.0f}) {
            // At 75 degrees from upright the tusks point mostly forward, with the tips slightly
            // raised.
            mesh.AddTaperedBox(
                muzzle + glm::vec3(side * s.headWidth * 0.3f, -s.headHeight * 0.2f, 0),
                s.tuskLength, {0.03f, 0.03f}, {0.008f, 0.008f},
                glm::angleAxis(glm::radians(75.0f), glm::vec3(1, 0, 0)),
                glm::vec3(0.95f, 0.92f, 0.82f), Limb::Head, pivot);
        }
    }
}

void AddTail(MeshData& mesh, const CreatureShape& s) {
    if (s.tailLength <= 0.0f) {
        return;
    }
    const glm::vec3 root{0, s.legLength + s.bodyHeight * 0.85f, -s.bodyLength / 2};
    // Hangs back and down at a slant.
    const glm::quat droop = glm::angleAxis(glm::radians(-150.0f), glm::vec3(1, 0, 0));
    mesh.AddTaperedBox(root, s.tailLength * 0.8f, {s.tailThickness, s.tailThickness},
                       {s.tailThickness * 0.6f, s.tailThickness * 0.6f}, droop, s.coat, Limb::Tail,
                       root);
    // The coat-coloured part takes 80 percent of the length and the accent tip the rest. The tip
    // also pivots on the root, not on this point, so the tail swings in one piece.
    const glm::vec3 tip = root + droop * glm::vec3(0, s.tailLength * 0.8f, 0);
    mesh.AddTaperedBox(tip, s.tailLength * 0.2f, {s.tailThickness * 0.9f, s.tailThickness * 0.9f},
                       {s.tailThickness * 0.3f, s.tailThickness * 0.3f}, droop, s.accent,
                       Limb::Tail, root);
}

}  // namespace

// The helpers read only the shape, not each other's results, so a shared height such as the top of
// the legs is worked out in several of them and has to be changed in each.
MeshData BuildCreatureMesh(const CreatureShape& shape) {
    MeshData mesh;
    AddTorso(mesh, shape);
    AddLegs(mesh, shape);
    AddHead(mesh, shape);
    AddTail(mesh, shape);
    return mesh;
}

}  // namespace engine::render
