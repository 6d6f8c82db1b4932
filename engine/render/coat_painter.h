#pragma once
// Coats painted on the CPU: each texel of a model's texture knows the rest
// point of the skin it covers, so markings are laid out on the body in
// metres (a rosette is as wide on the leg as on the flank, stripes run round
// the body) and meet across the seams between the body's parts.

#include <cstdint>
#include <glm/glm.hpp>

namespace engine::render {

enum class BodyPart : std::uint8_t { Body, Leg, Tail, Ear, Eye, Mane, Horn, Tusk, Jaw, Trunk };

enum class CoatPattern {
    Plain,
    SolidSpots,   // round black spots (a cheetah)
    Rosettes,     // broken rings round a darker centre (a leopard)
    Stripes,      // narrow broken bands across the body (a tiger)
    BoldStripes,  // black and white bands, turning to rings on the legs (a zebra)
    Patches,      // large brown patches parted by pale lines (a giraffe)
    SparseSpots,  // blotches scattered, denser on the legs (a spotted hyena)
};

struct CoatPlan {
    glm::vec3 base{0.75f, 0.6f, 0.4f};
    glm::vec3 belly{0.92f, 0.86f, 0.74f};  // counter-shading under the body and inside the legs
    glm::vec3 marks{0.1f, 0.08f, 0.06f};   // spots, stripes, rosette rings
    glm::vec3 accent{0.4f, 0.25f, 0.12f};  // mane, tail tuft, ear backs
    glm::vec3 nose{0.35f, 0.2f, 0.18f};
    glm::vec3 iris{0.75f, 0.55f, 0.15f};
    glm::vec3 horn{0.2f, 0.18f, 0.16f};  // horns and hooves
    CoatPattern pattern = CoatPattern::Plain;
    float markSpacing = 0.1f;   // metres between neighbouring marks
    float markContrast = 1.0f;  // 0 invisible .. 1 full
    float bellyShare = 0.6f;    // how far up the flank the pale belly reaches (0 none .. 1 high)
    bool paleMuzzle = true;     // a white chin and muzzle (cats)
    bool tearLines = false;     // black lines from the eyes to the mouth (a cheetah)
    bool earSpots = false;      // a white spot on each ear's back (a tiger)
    bool darkEarBacks = true;
    bool slitPupils = true;     // cats; hoofed animals' eyes are dark all over
    bool flankBand = false;     // a dark band along each flank above the pale belly (a gazelle)
    float skinWrinkles = 0.0f;  // 0 fur .. 1 bare, creased hide
    float furGrain = 0.06f;     // light and dark flecks, so no surface is flat colour
};

// Where the painter finds the face and the body, in the rest pose.
struct CoatLandmarks {
    glm::vec3 nose{0.0f};                // the tip of the nose
    glm::vec3 eye{0.0f};                 // the left eye's centre (the right is its mirror)
    glm::vec3 eyeOut{1.0f, 0.0f, 0.0f};  // where the left eye looks
    float eyeRadius = 0.02f;
    glm::vec3 headForward{0.0f, 0.0f, 1.0f};
    glm::vec3 mouth{0.0f};     // the corner of the mouth, left side
    glm::vec3 neckBase{0.0f};  // where the neck leaves the withers
    glm::vec3 neckDir{0.0f, 0.5f, 0.87f};
    float neckLength = 0.4f;
    float headLength = 0.3f;
    float shoulderHeight = 1.0f;
    float bodyLength = 1.0f;
    float hoofHeight = 0.0f;  // 0 for paws
    float pawSize = 0.0f;     // a paw's radius; 0 for hooves
    float tailLength = 0.5f;
};

// The colour of the skin at rest point p with normal n; variant 0, 1, ...
// moves the marks and shades the coat a little.
glm::vec3 CoatColour(const CoatPlan& coat, const CoatLandmarks& at, BodyPart part, glm::vec3 p,
                     glm::vec3 n, float along, int variant);

}  // namespace engine::render
