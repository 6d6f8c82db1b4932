#include "content/animal_models.h"

#include <array>
#include <utility>

namespace content {
namespace {

using engine::render::CoatPattern;
using engine::render::CoatPlan;
using engine::render::GaitFamily;
using engine::render::HornKind;
using engine::render::QuadrupedPlan;

// Measures of the real animals, adult males unless said otherwise. "Trunk"
// is the point of the shoulder to the point of the buttock: the head-and-body
// length the field guides give, less the head and the neck's reach forward.
// Sources: Sunquist & Sunquist, Wild Cats of the World (2002), for the cats;
// Kingdon, The Kingdon Field Guide to African Mammals (2nd ed., 2015), for
// the rest; Estes, The Behavior Guide to African Mammals (1991), for posture.

AnimalLook Cat() {
    AnimalLook a;
    QuadrupedPlan& p = a.body;
    p.gaits = GaitFamily::Cat;
    p.earsRound = true;
    p.headPitch = 12.0f;
    p.muzzleShare = 0.34f;
    p.muzzleWidth = 0.72f;
    p.tailHang = 70.0f;
    p.tailCurl = 40.0f;
    p.wristHeight = 0.2f;
    CoatPlan& c = a.coat;
    c.slitPupils = true;
    c.paleMuzzle = true;
    c.nose = {0.55f, 0.32f, 0.3f};
    c.iris = {0.78f, 0.6f, 0.2f};
    return a;
}

AnimalLook Lion(glm::vec3 base, glm::vec3 mane) {
    // Lion: shoulder 1.2 m, head and body 2.1 m (1.7-2.5), tail 0.9 m with a tuft.
    AnimalLook a = Cat();
    a.realShoulderHeight = 1.2f;
    a.realBodyLength = 1.45f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 1.2f;
    p.hipHeight = 1.15f;
    p.bodyLength = 1.45f;
    p.chestDepth = 0.6f;
    p.bodyWidth = 0.48f;
    p.waist = 0.82f;
    p.neckLength = 0.32f;
    p.neckAngle = 28.0f;
    p.neckThickness = 0.36f;
    p.headLength = 0.54f;
    p.headWidth = 0.4f;
    p.headHeight = 0.44f;
    p.eyeSize = 0.024f;
    p.earLength = 0.1f;
    p.earWidth = 0.09f;
    p.tailLength = 0.9f;
    p.tailThickness = 0.035f;
    p.tailTuft = 0.06f;
    p.tailHang = 50.0f;
    p.tailCurl = 60.0f;
    p.legThickness = 0.092f;
    p.thighThickness = 0.16f;
    p.pawSize = 0.085f;
    p.maneSize = 0.13f;
    CoatPlan& c = a.coat;
    c.base = base;
    c.belly = glm::mix(base, glm::vec3(0.96f, 0.92f, 0.84f), 0.55f);
    c.accent = mane;
    c.pattern = CoatPattern::Plain;
    return a;
}

AnimalLook Cheetah() {
    // Cheetah: shoulder 0.8 m (0.7-0.9), head and body 1.2 m, tail 0.7 m; long legs, small head.
    AnimalLook a = Cat();
    a.realShoulderHeight = 0.8f;
    a.realBodyLength = 0.88f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 0.8f;
    p.hipHeight = 0.78f;
    p.bodyLength = 0.88f;
    p.chestDepth = 0.34f;
    p.bodyWidth = 0.26f;
    p.waist = 0.5f;
    p.neckLength = 0.24f;
    p.neckAngle = 28.0f;
    p.neckThickness = 0.16f;
    p.headLength = 0.21f;
    p.headWidth = 0.15f;
    p.headHeight = 0.17f;
    p.muzzleShare = 0.3f;
    p.eyeSize = 0.015f;
    p.earLength = 0.05f;
    p.earWidth = 0.05f;
    p.earSpread = 40.0f;
    p.tailLength = 0.72f;
    p.tailThickness = 0.025f;
    p.tailHang = 75.0f;
    p.tailCurl = 55.0f;
    p.legThickness = 0.038f;
    p.thighThickness = 0.08f;
    p.pawSize = 0.042f;
    p.wristHeight = 0.2f;
    CoatPlan& c = a.coat;
    c.base = {0.86f, 0.67f, 0.36f};
    c.belly = {0.95f, 0.91f, 0.82f};
    c.marks = {0.07f, 0.06f, 0.05f};
    c.accent = {0.15f, 0.12f, 0.1f};
    c.pattern = CoatPattern::SolidSpots;
    c.markSpacing = 0.05f;
    c.tearLines = true;
    c.nose = {0.12f, 0.1f, 0.1f};
    return a;
}

AnimalLook Leopard() {
    // Leopard: shoulder 0.65 m (0.45-0.8), head and body 1.3 m (0.9-1.9), tail 0.9 m.
    AnimalLook a = Cat();
    a.realShoulderHeight = 0.65f;
    a.realBodyLength = 0.95f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 0.65f;
    p.hipHeight = 0.66f;
    p.bodyLength = 0.95f;
    p.chestDepth = 0.3f;
    p.bodyWidth = 0.28f;
    p.waist = 0.68f;
    p.neckLength = 0.2f;
    p.neckAngle = 20.0f;
    p.neckThickness = 0.2f;
    p.headLength = 0.25f;
    p.headWidth = 0.19f;
    p.headHeight = 0.21f;
    p.eyeSize = 0.016f;
    p.earLength = 0.05f;
    p.earWidth = 0.05f;
    p.tailLength = 0.9f;
    p.tailThickness = 0.028f;
    p.tailHang = 65.0f;
    p.tailCurl = 70.0f;
    p.legThickness = 0.045f;
    p.thighThickness = 0.1f;
    p.pawSize = 0.052f;
    CoatPlan& c = a.coat;
    c.base = {0.85f, 0.64f, 0.33f};
    c.belly = {0.95f, 0.92f, 0.85f};
    c.marks = {0.09f, 0.07f, 0.05f};
    c.accent = {0.2f, 0.15f, 0.1f};
    c.pattern = CoatPattern::Rosettes;
    c.markSpacing = 0.062f;
    return a;
}

AnimalLook Panther() {
    // The black panther, built as the black jaguar: shoulder 0.7 m, head and body 1.6 m
    // (1.2-1.85), tail 0.6 m; stockier and shorter-tailed than the leopard, a broad head.
    AnimalLook a = Cat();
    a.realShoulderHeight = 0.7f;
    a.realBodyLength = 1.15f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 0.7f;
    p.hipHeight = 0.7f;
    p.bodyLength = 1.15f;
    p.chestDepth = 0.36f;
    p.bodyWidth = 0.36f;
    p.waist = 0.8f;
    p.neckLength = 0.2f;
    p.neckAngle = 15.0f;
    p.neckThickness = 0.26f;
    p.headLength = 0.3f;
    p.headWidth = 0.25f;
    p.headHeight = 0.26f;
    p.eyeSize = 0.018f;
    p.earLength = 0.05f;
    p.earWidth = 0.055f;
    p.tailLength = 0.6f;
    p.tailThickness = 0.032f;
    p.tailHang = 60.0f;
    p.tailCurl = 35.0f;
    p.legThickness = 0.058f;
    p.thighThickness = 0.12f;
    p.pawSize = 0.062f;
    CoatPlan& c = a.coat;
    // Lit a shade above black, with a cool sheen, so the form shows and the rosettes under
    // the black still read.
    c.base = {0.13f, 0.125f, 0.14f};
    c.belly = {0.16f, 0.15f, 0.16f};
    c.marks = {0.035f, 0.032f, 0.036f};
    c.accent = {0.05f, 0.05f, 0.05f};
    c.nose = {0.06f, 0.05f, 0.05f};
    c.iris = {0.75f, 0.78f, 0.25f};
    c.pattern = CoatPattern::Rosettes;
    c.markSpacing = 0.09f;
    c.markContrast = 0.8f;
    c.paleMuzzle = false;
    c.furGrain = 0.12f;
    return a;
}

AnimalLook Tiger() {
    // Bengal tiger: shoulder 1.0 m (0.9-1.1), head and body 2.0 m (1.8-2.2), tail 0.95 m.
    AnimalLook a = Cat();
    a.realShoulderHeight = 1.0f;
    a.realBodyLength = 1.5f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 1.0f;
    p.hipHeight = 1.0f;
    p.bodyLength = 1.5f;
    p.chestDepth = 0.48f;
    p.bodyWidth = 0.44f;
    p.waist = 0.76f;
    p.neckLength = 0.28f;
    p.neckAngle = 18.0f;
    p.neckThickness = 0.32f;
    p.headLength = 0.37f;
    p.headWidth = 0.31f;
    p.headHeight = 0.33f;
    p.eyeSize = 0.02f;
    p.earLength = 0.07f;
    p.earWidth = 0.075f;
    p.tailLength = 0.95f;
    p.tailThickness = 0.038f;
    p.tailHang = 68.0f;
    p.tailCurl = 45.0f;
    p.legThickness = 0.072f;
    p.thighThickness = 0.15f;
    p.pawSize = 0.075f;
    CoatPlan& c = a.coat;
    c.base = {0.9f, 0.52f, 0.17f};
    c.belly = {0.96f, 0.93f, 0.86f};
    c.marks = {0.06f, 0.045f, 0.04f};
    c.accent = {0.08f, 0.06f, 0.05f};
    c.pattern = CoatPattern::Stripes;
    c.markSpacing = 0.13f;
    c.earSpots = true;
    c.bellyShare = 0.75f;
    return a;
}

AnimalLook Hyena() {
    // Spotted hyena: shoulder 0.8 m (0.7-0.9), head and body 1.3 m (0.95-1.6), tail 0.3 m;
    // the back slopes down to hips lower than the shoulders.
    AnimalLook a = Cat();
    a.realShoulderHeight = 0.8f;
    a.realBodyLength = 0.88f;
    QuadrupedPlan& p = a.body;
    p.gaits = GaitFamily::Hoofed;  // a dog's gallop, not a cat's bound
    p.shoulderHeight = 0.8f;
    p.hipHeight = 0.66f;
    p.bodyLength = 0.88f;
    p.chestDepth = 0.38f;
    p.bodyWidth = 0.32f;
    p.waist = 0.75f;
    p.neckLength = 0.3f;
    p.neckAngle = 28.0f;
    p.neckThickness = 0.25f;
    // A broad, blunt head on heavy jaws, and big round ears.
    p.headLength = 0.31f;
    p.headWidth = 0.25f;
    p.headHeight = 0.26f;
    p.headPitch = 28.0f;
    p.muzzleShare = 0.42f;
    p.muzzleWidth = 0.72f;
    p.eyeSize = 0.016f;
    p.earLength = 0.1f;
    p.earWidth = 0.1f;
    p.earSpread = 35.0f;
    p.tailLength = 0.35f;
    p.tailThickness = 0.03f;
    p.tailTuft = 0.035f;
    p.tailHang = 75.0f;
    p.tailCurl = 0.0f;
    p.legThickness = 0.042f;
    p.thighThickness = 0.1f;
    p.pawSize = 0.045f;
    p.wristHeight = 0.22f;
    p.crestHeight = 0.05f;
    CoatPlan& c = a.coat;
    c.base = {0.7f, 0.6f, 0.44f};
    c.belly = {0.78f, 0.7f, 0.56f};
    c.marks = {0.22f, 0.16f, 0.12f};
    c.accent = {0.2f, 0.15f, 0.12f};
    c.nose = {0.08f, 0.07f, 0.07f};
    c.iris = {0.3f, 0.2f, 0.12f};
    c.pattern = CoatPattern::SparseSpots;
    c.markSpacing = 0.085f;
    c.paleMuzzle = false;
    c.slitPupils = false;
    c.bellyShare = 0.3f;
    return a;
}

AnimalLook Hoofed() {
    AnimalLook a;
    QuadrupedPlan& p = a.body;
    p.gaits = GaitFamily::Hoofed;
    p.pawSize = 0.0f;
    p.earsRound = false;
    p.tailHang = 80.0f;
    p.tailCurl = 0.0f;
    p.wristHeight = 0.3f;
    CoatPlan& c = a.coat;
    c.slitPupils = false;
    c.paleMuzzle = false;
    c.darkEarBacks = false;
    c.iris = {0.25f, 0.16f, 0.1f};
    c.nose = {0.12f, 0.1f, 0.1f};
    c.horn = {0.14f, 0.12f, 0.1f};
    a.variants = 2;
    return a;
}

AnimalLook Zebra() {
    // Plains zebra: shoulder 1.3 m (1.1-1.45), head and body 2.3 m, tail 0.5 m.
    AnimalLook a = Hoofed();
    a.realShoulderHeight = 1.3f;
    a.realBodyLength = 1.35f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 1.3f;
    p.hipHeight = 1.3f;
    p.bodyLength = 1.35f;
    p.chestDepth = 0.58f;
    p.bodyWidth = 0.5f;
    p.waist = 0.85f;
    p.neckLength = 0.7f;
    p.neckAngle = 45.0f;
    p.neckThickness = 0.34f;
    p.headLength = 0.55f;
    p.headWidth = 0.2f;
    p.headHeight = 0.25f;
    p.headPitch = 55.0f;
    p.muzzleShare = 0.5f;
    p.muzzleWidth = 0.75f;
    p.eyeSize = 0.024f;
    p.earLength = 0.17f;
    p.earWidth = 0.08f;
    p.earSpread = 20.0f;
    p.earsRound = true;
    p.tailLength = 0.5f;
    p.tailThickness = 0.035f;
    p.tailTuft = 0.05f;
    p.legThickness = 0.06f;
    p.thighThickness = 0.16f;
    p.hoofHeight = 0.07f;
    p.crestHeight = 0.1f;
    CoatPlan& c = a.coat;
    c.base = {0.95f, 0.94f, 0.9f};
    c.belly = {0.97f, 0.96f, 0.93f};
    c.marks = {0.05f, 0.05f, 0.05f};
    c.accent = {0.08f, 0.08f, 0.08f};
    c.pattern = CoatPattern::BoldStripes;
    c.markSpacing = 0.13f;
    c.bellyShare = 0.2f;
    c.nose = {0.08f, 0.08f, 0.08f};
    c.horn = {0.08f, 0.08f, 0.08f};
    return a;
}

AnimalLook Gazelle() {
    // Thomson's gazelle: shoulder 0.62 m (0.55-0.82), head and body 1.0 m, tail 0.2 m.
    AnimalLook a = Hoofed();
    a.realShoulderHeight = 0.62f;
    a.realBodyLength = 0.66f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 0.62f;
    p.hipHeight = 0.66f;
    p.bodyLength = 0.66f;
    p.chestDepth = 0.26f;
    p.bodyWidth = 0.2f;
    p.waist = 0.7f;
    p.neckLength = 0.3f;
    p.neckAngle = 55.0f;
    p.neckThickness = 0.12f;
    p.headLength = 0.2f;
    p.headWidth = 0.09f;
    p.headHeight = 0.1f;
    p.headPitch = 40.0f;
    p.muzzleShare = 0.45f;
    p.eyeSize = 0.014f;
    p.earLength = 0.12f;
    p.earWidth = 0.045f;
    p.earSpread = 35.0f;
    p.tailLength = 0.2f;
    p.tailThickness = 0.018f;
    p.tailTuft = 0.022f;
    p.legThickness = 0.022f;
    p.thighThickness = 0.065f;
    p.hoofHeight = 0.03f;
    p.wristHeight = 0.33f;
    p.horns = HornKind::Lyre;
    p.hornLength = 0.28f;
    CoatPlan& c = a.coat;
    c.base = {0.8f, 0.55f, 0.3f};
    c.belly = {0.97f, 0.95f, 0.9f};
    c.marks = {0.12f, 0.09f, 0.07f};
    c.bellyShare = 0.9f;
    c.flankBand = true;
    c.horn = {0.18f, 0.15f, 0.12f};
    return a;
}

AnimalLook Buffalo() {
    // African buffalo: shoulder 1.45 m (1.0-1.7), head and body 2.6 m (2.1-3.4), tail 0.8 m.
    AnimalLook a = Hoofed();
    a.realShoulderHeight = 1.45f;
    a.realBodyLength = 1.95f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 1.45f;
    p.hipHeight = 1.38f;
    p.bodyLength = 1.95f;
    p.chestDepth = 0.78f;
    p.bodyWidth = 0.82f;
    p.waist = 0.9f;
    p.humpHeight = 0.08f;
    p.neckLength = 0.42f;
    p.neckAngle = 5.0f;
    p.neckThickness = 0.6f;
    p.headLength = 0.6f;
    p.headWidth = 0.42f;
    p.headHeight = 0.42f;
    p.headPitch = 45.0f;
    p.muzzleShare = 0.45f;
    p.muzzleWidth = 0.85f;
    p.eyeSize = 0.025f;
    p.earLength = 0.2f;
    p.earWidth = 0.13f;
    p.earSpread = 80.0f;
    p.tailLength = 0.8f;
    p.tailThickness = 0.04f;
    p.tailTuft = 0.06f;
    p.legThickness = 0.11f;
    p.thighThickness = 0.24f;
    p.hoofHeight = 0.1f;
    p.wristHeight = 0.28f;
    p.horns = HornKind::Boss;
    p.hornLength = 0.45f;
    CoatPlan& c = a.coat;
    c.base = {0.2f, 0.17f, 0.15f};
    c.belly = {0.24f, 0.2f, 0.18f};
    c.accent = {0.12f, 0.1f, 0.09f};
    c.bellyShare = 0.2f;
    c.skinWrinkles = 0.3f;
    c.horn = {0.28f, 0.26f, 0.24f};
    c.nose = {0.08f, 0.07f, 0.07f};
    return a;
}

AnimalLook Rhino() {
    // Black rhinoceros: shoulder 1.55 m (1.4-1.8), head and body 3.3 m (3.0-3.75), tail 0.65 m.
    AnimalLook a = Hoofed();
    a.realShoulderHeight = 1.55f;
    a.realBodyLength = 2.3f;
    QuadrupedPlan& p = a.body;
    p.gaits = GaitFamily::Hoofed;
    p.shoulderHeight = 1.55f;
    p.hipHeight = 1.5f;
    p.bodyLength = 2.3f;
    p.chestDepth = 0.85f;
    p.bodyWidth = 1.05f;
    p.waist = 1.04f;  // the belly hangs lower than the chest
    p.humpHeight = 0.09f;
    p.neckLength = 0.45f;
    p.neckAngle = -2.0f;
    p.neckThickness = 0.7f;
    p.headLength = 0.75f;
    p.headWidth = 0.4f;
    p.headHeight = 0.42f;
    p.headPitch = 28.0f;
    p.muzzleShare = 0.4f;
    p.muzzleWidth = 0.75f;
    p.eyeSize = 0.022f;
    p.earLength = 0.16f;
    p.earWidth = 0.09f;
    p.earSpread = 25.0f;
    p.tailLength = 0.6f;
    p.tailThickness = 0.045f;
    p.tailTuft = 0.05f;
    p.legThickness = 0.13f;
    p.thighThickness = 0.3f;
    p.hoofHeight = 0.1f;
    p.wristHeight = 0.26f;
    p.horns = HornKind::Nose;
    p.hornLength = 0.5f;
    CoatPlan& c = a.coat;
    c.base = {0.47f, 0.45f, 0.42f};
    c.belly = {0.44f, 0.42f, 0.4f};
    c.bellyShare = 0.2f;
    c.skinWrinkles = 1.0f;
    c.horn = {0.3f, 0.27f, 0.23f};
    c.nose = {0.3f, 0.28f, 0.26f};
    c.furGrain = 0.03f;
    return a;
}

AnimalLook Hippo() {
    // Hippopotamus: shoulder 1.5 m (1.3-1.65), head and body 3.5 m (2.9-5.05), tail 0.45 m.
    AnimalLook a = Hoofed();
    a.realShoulderHeight = 1.5f;
    a.realBodyLength = 2.5f;
    QuadrupedPlan& p = a.body;
    p.gaits = GaitFamily::Heavy;
    p.shoulderHeight = 1.5f;
    p.hipHeight = 1.45f;
    p.bodyLength = 2.5f;
    p.chestDepth = 1.0f;
    p.bodyWidth = 1.35f;
    p.waist = 1.1f;  // a barrel that sags between the legs
    p.neckLength = 0.35f;
    p.neckAngle = -5.0f;
    p.neckThickness = 0.8f;
    // A great square head, the muzzle as broad as the skull.
    p.headLength = 0.85f;
    p.headWidth = 0.72f;
    p.headHeight = 0.72f;
    p.headPitch = 15.0f;
    p.muzzleShare = 0.5f;
    p.muzzleWidth = 1.05f;
    p.eyeSize = 0.03f;
    p.earLength = 0.07f;
    p.earWidth = 0.06f;
    p.earsRound = true;
    p.tailLength = 0.45f;
    p.tailThickness = 0.06f;
    p.legThickness = 0.17f;
    p.thighThickness = 0.32f;
    p.hoofHeight = 0.08f;
    p.wristHeight = 0.28f;
    p.tuskLength = 0.18f;
    CoatPlan& c = a.coat;
    c.base = {0.46f, 0.38f, 0.4f};
    c.belly = {0.72f, 0.52f, 0.5f};
    c.bellyShare = 0.6f;
    c.skinWrinkles = 0.5f;
    c.nose = {0.55f, 0.4f, 0.42f};
    c.horn = {0.3f, 0.26f, 0.26f};
    c.furGrain = 0.03f;
    return a;
}

AnimalLook Elephant() {
    // African bush elephant: shoulder 3.2 m (3.0-4.0), trunk of the body 3.2 m, tail 1.2 m.
    AnimalLook a = Hoofed();
    a.realShoulderHeight = 3.2f;
    a.realBodyLength = 3.2f;
    QuadrupedPlan& p = a.body;
    p.gaits = GaitFamily::Heavy;
    p.shoulderHeight = 3.2f;
    p.hipHeight = 2.95f;
    p.bodyLength = 3.2f;
    p.chestDepth = 1.55f;
    p.bodyWidth = 1.6f;
    p.waist = 0.95f;
    p.neckLength = 0.35f;
    p.neckAngle = 15.0f;
    p.neckThickness = 1.05f;
    p.headLength = 0.95f;
    p.headWidth = 0.85f;
    p.headHeight = 1.0f;
    p.headPitch = 55.0f;
    p.muzzleShare = 0.3f;
    p.muzzleWidth = 0.6f;
    p.eyeSize = 0.04f;
    p.earLength = 1.2f;
    p.earWidth = 1.0f;
    p.earFlaps = true;
    p.earsRound = true;
    p.tailLength = 1.1f;
    p.tailThickness = 0.06f;
    p.tailTuft = 0.06f;
    p.legThickness = 0.34f;
    p.thighThickness = 0.5f;
    p.hoofHeight = 0.12f;
    p.wristHeight = 0.3f;
    p.trunkLength = 1.9f;
    p.tuskLength = 0.9f;
    CoatPlan& c = a.coat;
    c.base = {0.5f, 0.48f, 0.46f};
    c.belly = {0.46f, 0.44f, 0.42f};
    c.bellyShare = 0.2f;
    c.skinWrinkles = 1.0f;
    c.nose = {0.42f, 0.4f, 0.38f};
    c.horn = {0.36f, 0.34f, 0.3f};
    c.furGrain = 0.03f;
    return a;
}

AnimalLook Giraffe() {
    // Giraffe: shoulder 3.0 m (2.7-3.3), trunk 2.1 m, neck 1.9 m, tail 0.9 m with a tuft.
    AnimalLook a = Hoofed();
    a.realShoulderHeight = 3.0f;
    a.realBodyLength = 2.1f;
    QuadrupedPlan& p = a.body;
    p.shoulderHeight = 3.0f;
    p.hipHeight = 2.3f;
    p.bodyLength = 2.1f;
    p.chestDepth = 0.95f;
    p.bodyWidth = 0.75f;
    p.waist = 0.85f;
    p.neckLength = 1.9f;
    p.neckAngle = 62.0f;
    p.neckThickness = 0.32f;
    p.headLength = 0.6f;
    p.headWidth = 0.22f;
    p.headHeight = 0.24f;
    p.headPitch = 60.0f;
    p.muzzleShare = 0.5f;
    p.eyeSize = 0.035f;
    p.earLength = 0.16f;
    p.earWidth = 0.07f;
    p.earSpread = 70.0f;
    p.tailLength = 0.9f;
    p.tailThickness = 0.035f;
    p.tailTuft = 0.08f;
    p.legThickness = 0.09f;
    p.thighThickness = 0.24f;
    p.hoofHeight = 0.1f;
    p.wristHeight = 0.42f;
    p.horns = HornKind::Ossicones;
    p.hornLength = 0.14f;
    p.crestHeight = 0.06f;
    CoatPlan& c = a.coat;
    c.base = {0.93f, 0.86f, 0.7f};
    c.belly = {0.93f, 0.88f, 0.76f};
    c.marks = {0.55f, 0.3f, 0.13f};
    c.accent = {0.35f, 0.2f, 0.1f};
    c.pattern = CoatPattern::Patches;
    c.markSpacing = 0.28f;
    c.bellyShare = 0.3f;
    c.horn = {0.15f, 0.12f, 0.1f};
    return a;
}

}  // namespace

AnimalLook AnimalKindLook(game::Animaltype type) {
    using game::Animaltype;
    switch (type) {
        case Animaltype::Buffalo:
            return Buffalo();
        case Animaltype::cheeta:
            return Cheetah();
        case Animaltype::Elephant:
            return Elephant();
        case Animaltype::HippoPot:
            return Hippo();
        case Animaltype::Loin:
            return Lion({0.8f, 0.62f, 0.38f}, {0.5f, 0.32f, 0.15f});
        case Animaltype::Rhinoce:
            return Rhino();
        case Animaltype::Zebra:
            return Zebra();
        case Animaltype::whiteLoin: {
            // The white lions of the Timbavati: the same species, here a young male, leaner
            // and longer in the leg, with a mane still short; shoulder 1.1 m.
            AnimalLook a = Lion({0.94f, 0.9f, 0.82f}, {0.95f, 0.87f, 0.7f});
            a.realShoulderHeight = 1.1f;
            a.realBodyLength = 1.35f;
            QuadrupedPlan& p = a.body;
            p.shoulderHeight = 1.1f;
            p.hipHeight = 1.06f;
            p.bodyLength = 1.35f;
            p.chestDepth = 0.5f;
            p.bodyWidth = 0.42f;
            p.waist = 0.7f;
            p.neckAngle = 32.0f;
            p.headPitch = 22.0f;
            p.maneSize = 0.08f;
            p.tailHang = 45.0f;
            p.tailCurl = 70.0f;
            a.coat.belly = {0.97f, 0.95f, 0.9f};
            a.coat.nose = {0.8f, 0.55f, 0.55f};
            a.coat.iris = {0.55f, 0.65f, 0.7f};
            a.coat.darkEarBacks = false;
            return a;
        }
        case Animaltype::Hyena:
            return Hyena();
        case Animaltype::Griffel:
            return Giraffe();
        case Animaltype::Gazele:
            return Gazelle();
    }
    return Zebra();
}

std::optional<AnimalLook> ModelLook(std::string_view model) {
    using game::Animaltype;
    static const std::array<std::pair<std::string_view, Animaltype>, 15> kModels = {{
        {"models/buffalo", Animaltype::Buffalo},
        {"models/cheetah", Animaltype::cheeta},
        {"models/elephant", Animaltype::Elephant},
        {"models/hippo", Animaltype::HippoPot},
        {"models/lion", Animaltype::Loin},
        {"models/rhino", Animaltype::Rhinoce},
        {"models/zebra", Animaltype::Zebra},
        {"models/white_lion", Animaltype::whiteLoin},
        {"models/hyena", Animaltype::Hyena},
        {"models/giraffe", Animaltype::Griffel},
        {"models/gazelle", Animaltype::Gazele},
        {"models/player_lion", Animaltype::Loin},
        {"models/player_cheetah", Animaltype::cheeta},
        {"models/player_white_lion", Animaltype::whiteLoin},
        {"models/player_hyena", Animaltype::Hyena},
    }};
    if (model == "models/player_leopard") {
        return Leopard();
    }
    if (model == "models/player_panther") {
        return Panther();
    }
    if (model == "models/player_tiger") {
        return Tiger();
    }
    for (const auto& [name, type] : kModels) {
        if (model == name) {
            AnimalLook look = AnimalKindLook(type);
            if (model.starts_with("models/player_")) {
                look.variants = 1;
            }
            return look;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const engine::render::SkinnedModel> BuildSkinnedModel(std::string_view model,
                                                                      bool painted) {
    const auto look = ModelLook(model);
    if (!look) {
        return nullptr;
    }
    return std::make_shared<const engine::render::SkinnedModel>(
        engine::render::BuildQuadruped(look->body, look->coat, painted ? look->variants : 0));
}

std::optional<engine::render::MeshData> BuildModel(std::string_view model) {
    const auto look = ModelLook(model);
    if (!look) {
        return std::nullopt;
    }
    return engine::render::BuildQuadruped(look->body, look->coat, 0).RestMesh();
}

}  // namespace content
