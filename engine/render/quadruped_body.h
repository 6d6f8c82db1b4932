#pragma once
// Four-legged bodies generated from a body plan: a skeleton of the plan's
// proportions (spine, neck, head and jaw, a tail in segments, legs of three
// bones) and a smooth skin lofted round it, section by section, with each
// ring of the skin tied to the bones beside it. The kind's own parts (a mane,
// a trunk, tusks, horns, big ears, a hump) are lofted the same way. Numbers
// are metres; the animal stands on the ground at the origin facing +Z.

#include "engine/render/coat_painter.h"
#include "engine/render/skinned_model.h"

namespace engine::render {

enum class HornKind { None, Boss, Nose, Lyre, Ossicones };

struct QuadrupedPlan {
    // The trunk.
    float shoulderHeight = 1.0f;  // ground to withers
    float hipHeight = 1.0f;       // ground to the top of the rump
    float bodyLength = 1.5f;      // point of the shoulder to point of the buttock
    float chestDepth = 0.45f;     // withers to brisket
    float bodyWidth = 0.4f;       // across the ribs
    float waist = 0.75f;          // the loin's depth against the chest's (tuck-up)
    float humpHeight = 0.0f;      // over the withers
    // The neck and head.
    float neckLength = 0.4f;
    float neckAngle = 30.0f;  // degrees above the horizontal
    float neckThickness = 0.25f;
    float headLength = 0.35f;
    float headWidth = 0.22f;
    float headHeight = 0.22f;
    float headPitch = 20.0f;   // degrees the face points down from the horizontal
    float muzzleShare = 0.4f;  // of the head's length
    float muzzleWidth = 0.6f;  // of the head's width
    float eyeSize = 0.025f;    // radius
    float earLength = 0.08f;
    float earWidth = 0.06f;
    float earSpread = 25.0f;  // degrees out from upright
    bool earsRound = true;
    bool earFlaps = false;  // ears hang flat against the sides of the head
    // The tail.
    float tailLength = 0.8f;
    float tailThickness = 0.05f;  // radius at the root
    float tailTuft = 0.0f;        // radius of the tuft at the tip
    float tailHang = 60.0f;       // degrees below the horizontal at the root
    float tailCurl = 30.0f;       // degrees the tip turns up again
    // The legs.
    float legThickness = 0.09f;  // radius of the forearm
    float thighThickness = 0.14f;
    float wristHeight = 0.24f;  // the carpus and the hock, as a share of their leg's height
    float pawSize = 0.06f;      // radius of a paw; 0 for hooves
    float hoofHeight = 0.06f;
    // The kind's own parts.
    float maneSize = 0.0f;     // a lion's ruff, its reach beyond the neck
    float crestHeight = 0.0f;  // an upright mane along the neck
    HornKind horns = HornKind::None;
    float hornLength = 0.0f;
    float trunkLength = 0.0f;
    float tuskLength = 0.0f;
    GaitFamily gaits = GaitFamily::Cat;
};

// The model; painted with `coat` in `variants` variants when variants > 0.
SkinnedModel BuildQuadruped(const QuadrupedPlan& plan, const CoatPlan& coat, int variants);

}  // namespace engine::render
