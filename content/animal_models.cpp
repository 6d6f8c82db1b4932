/*
 * Turns a model name into a creature mesh by way of a set of body measurements and colours.
 * BuildModel asks ModelShape for the shape, which matches the name and mostly hands over to
 * AnimalShape; that starts from one of the base shapes and overrides what makes the animal
 * distinct. A name that matches nothing travels back as nullopt, and no mesh is built. A field
 * that neither the base nor the override sets keeps its CreatureShape default, so changing a base
 * changes each animal built on it.
 */
#include "content/animal_models.h"

#include <array>
#include <utility>

namespace content {
namespace {

using engine::render::CoatPattern;
using engine::render::CreatureShape;
using engine::render::HornStyle;

// The base for the cats and the hyena. It sets a full body and derives the belly and accent from
// the coat, so a caller that changes s.coat afterwards must also update those two.
CreatureShape BigCat(glm::vec3 coat) {
    CreatureShape s;
    s.bodyLength = 1.7f;
    s.bodyHeight = 0.55f;
    s.bodyWidth = 0.48f;
    s.legLength = 0.62f;
    s.legThickness = 0.15f;
    s.neckLength = 0.3f;
    s.neckRise = 20.0f;
    s.neckThickness = 0.3f;
    s.headLength = 0.38f;
    s.headHeight = 0.3f;
    s.headWidth = 0.32f;
    s.earSize = 0.09f;
    s.tailLength = 0.9f;
    s.tailThickness = 0.045f;
    s.coat = coat;
    // Takes 40% of the coat and 60% of a cream colour. The Loin coat (0.8, 0.62, 0.36) gives a
    // belly of about (0.89, 0.79, 0.62).
    s.belly = glm::mix(coat, glm::vec3(0.95f, 0.9f, 0.8f), 0.6f);
    s.accent = coat * 0.55f;
    return s;
}

// A larger BigCat with a mane. The two lions differ only in the colours passed in.
CreatureShape Lion(glm::vec3 coat, glm::vec3 mane) {
    CreatureShape s = BigCat(coat);
    s.bodyLength = 1.9f;
    s.bodyHeight = 0.62f;
    s.legLength = 0.7f;
    s.mane = true;
    s.maneSize = 0.3f;
    // Replaces the darkened coat that BigCat put here, so the accent carries the mane colour.
    s.accent = mane;
    return s;
}

CreatureShape Cheetah() {
    CreatureShape s = BigCat({0.86f, 0.68f, 0.36f});
    s.bodyLength = 1.5f;
    s.bodyHeight = 0.42f;
    s.bodyWidth = 0.36f;
    s.legLength = 0.78f;
    s.legThickness = 0.1f;
    s.headLength = 0.28f;
    s.headWidth = 0.24f;
    s.headHeight = 0.22f;
    s.pattern = CoatPattern::Spots;
    s.patternColour = {0.12f, 0.1f, 0.08f};
    return s;
}

// Sets colours only. Unlike BigCat it gives no measurements, so each animal built on it has to
// supply its own or accept the CreatureShape defaults.
CreatureShape Hoofed(glm::vec3 coat) {
    CreatureShape s;
    s.coat = coat;
    // Halfway between the coat and a light grey: the buffalo's red of 0.22 becomes 0.585.
    s.belly = glm::mix(coat, glm::vec3(0.95f), 0.5f);
    s.accent = {0.18f, 0.15f, 0.12f};
    return s;
}

}  // namespace

// Returns a complete shape for each listed type, built fresh on every call, so a caller may alter
// its copy freely.
CreatureShape AnimalShape(game::Animaltype type) {
    using game::Animaltype;
    switch (type) {
        case Animaltype::Buffalo: {
            // Sets no belly of its own, so it keeps the paler one from Hoofed, but swaps the
            // accent for a slightly darker tone.
            CreatureShape s = Hoofed({0.22f, 0.2f, 0.19f});
            s.bodyLength = 2.2f;
            s.bodyHeight = 1.0f;
            s.bodyWidth = 0.85f;
            s.shoulderRise = 0.15f;
            s.legLength = 0.7f;
            s.legThickness = 0.2f;
            s.neckLength = 0.3f;
            s.neckRise = 5.0f;
            s.neckThickness = 0.5f;
            s.headLength = 0.55f;
            s.headHeight = 0.42f;
            s.headWidth = 0.45f;
            s.horns = HornStyle::Curved;
            s.hornLength = 0.55f;
            s.accent = {0.12f, 0.11f, 0.1f};
            s.tailLength = 0.7f;
            return s;
        }
        case Animaltype::cheeta:
            return Cheetah();
        case Animaltype::Elephant: {
            CreatureShape s = Hoofed({0.52f, 0.5f, 0.48f});
            // Keeps the underside close to the hide: red is 0.52 * 0.92, about 0.48, where the mix
            // in Hoofed would give 0.735.
            s.belly = s.coat * 0.92f;
            s.bodyLength = 3.2f;
            s.bodyHeight = 1.7f;
            s.bodyWidth = 1.5f;
            s.shoulderRise = 0.2f;
            s.legLength = 1.3f;
            s.legThickness = 0.45f;
            s.neckLength = 0.25f;
            s.neckRise = 10.0f;
            s.neckThickness = 0.8f;
            s.headLength = 0.8f;
            s.headHeight = 0.95f;
            s.headWidth = 0.9f;
            s.earSize = 0.75f;
            s.trunkLength = 1.5f;
            s.tuskLength = 0.8f;
            s.tailLength = 0.9f;
            s.accent = {0.4f, 0.38f, 0.36f};
            return s;
        }
        case Animaltype::HippoPot: {
            CreatureShape s = Hoofed({0.5f, 0.4f, 0.42f});
            // Set outright, because the mix in Hoofed would give a greyer tone than this pink.
            s.belly = {0.75f, 0.55f, 0.55f};
            s.bodyLength = 3.0f;
            s.bodyHeight = 1.1f;
            s.bodyWidth = 1.3f;
            s.legLength = 0.45f;
            s.legThickness = 0.34f;
            s.neckLength = 0.2f;
            s.neckRise = 0.0f;
            s.neckThickness = 0.8f;
            s.headLength = 0.9f;
            s.headHeight = 0.6f;
            s.headWidth = 0.8f;
            s.earSize = 0.06f;
            s.tuskLength = 0.15f;
            s.tailLength = 0.25f;
            s.tailThickness = 0.06f;
            return s;
        }
        case Animaltype::Loin:
            return Lion({0.8f, 0.62f, 0.36f}, {0.45f, 0.28f, 0.14f});
        case Animaltype::Rhinoce: {
            CreatureShape s = Hoofed({0.48f, 0.47f, 0.45f});
            // As with the elephant, a belly only slightly darker than the coat replaces the pale
            // one from Hoofed.
            s.belly = s.coat * 0.95f;
            s.bodyLength = 2.8f;
            s.bodyHeight = 1.2f;
            s.bodyWidth = 1.05f;
            s.shoulderRise = 0.1f;
            s.legLength = 0.65f;
            s.legThickness = 0.3f;
            s.neckLength = 0.25f;
            // The one negative neckRise among these shapes; the others range from 0 for the hippo
            // to 70 for the giraffe.
            s.neckRise = -5.0f;
            s.neckThickness = 0.6f;
            s.headLength = 0.8f;
            s.headHeight = 0.5f;
            s.headWidth = 0.45f;
            s.horns = HornStyle::Nose;
            s.hornLength = 0.55f;
            s.accent = {0.3f, 0.28f, 0.25f};
            s.tailLength = 0.45f;
            return s;
        }
        case Animaltype::Zebra: {
            CreatureShape s = Hoofed({0.95f, 0.95f, 0.93f});
            s.bodyLength = 1.9f;
            s.bodyHeight = 0.75f;
            s.bodyWidth = 0.55f;
            s.legLength = 0.9f;
            s.legThickness = 0.12f;
            s.neckLength = 0.65f;
            s.neckRise = 50.0f;
            s.neckThickness = 0.26f;
            s.headLength = 0.55f;
            s.headHeight = 0.25f;
            s.headWidth = 0.22f;
            s.earSize = 0.1f;
            s.mane = true;
            s.maneSize = 0.1f;
            // The same colour as the stripes below. Lion uses the accent for its mane colour, and
            // here too a mane is switched on.
            s.accent = {0.08f, 0.08f, 0.08f};
            s.pattern = CoatPattern::Stripes;
            s.patternColour = {0.08f, 0.08f, 0.08f};
            s.tailLength = 0.6f;
            return s;
        }
        case Animaltype::whiteLoin:
            return Lion({0.93f, 0.9f, 0.82f}, {0.85f, 0.8f, 0.7f});
        case Animaltype::Hyena: {
            // Built on BigCat rather than Hoofed, so leg thickness, neck length, head height and
            // width, and the belly derived from the coat all come from the cat.
            CreatureShape s = BigCat({0.62f, 0.55f, 0.42f});
            // Sloping back: high shoulders, low rump.
            s.bodyLength = 1.3f;
            s.bodyHeight = 0.5f;
            s.bodyWidth = 0.42f;
            s.shoulderRise = 0.25f;
            s.legLength = 0.62f;
            s.neckRise = 25.0f;
            s.headLength = 0.4f;
            s.earSize = 0.13f;
            s.tailLength = 0.35f;
            s.pattern = CoatPattern::Spots;
            s.patternColour = {0.25f, 0.2f, 0.15f};
            return s;
        }
        case Animaltype::Griffel: {
            CreatureShape s = Hoofed({0.85f, 0.65f, 0.35f});
            s.bodyLength = 2.0f;
            s.bodyHeight = 0.9f;
            s.bodyWidth = 0.7f;
            s.shoulderRise = 0.35f;
            // These legs and the neck below are the longest of all the shapes here, and the neck
            // is longer than the body.
            s.legLength = 1.8f;
            s.legThickness = 0.15f;
            s.neckLength = 2.2f;
            s.neckRise = 70.0f;
            s.neckThickness = 0.28f;
            s.headLength = 0.55f;
            s.headHeight = 0.28f;
            s.headWidth = 0.24f;
            s.horns = HornStyle::Ossicones;
            s.hornLength = 0.2f;
            s.pattern = CoatPattern::Spots;
            s.patternColour = {0.45f, 0.25f, 0.12f};
            s.accent = {0.35f, 0.22f, 0.12f};
            s.tailLength = 0.8f;
            return s;
        }
        case Animaltype::Gazele: {
            CreatureShape s = Hoofed({0.78f, 0.55f, 0.32f});
            // Nearly white, where the mix in Hoofed would give about (0.87, 0.75, 0.64).
            s.belly = {0.96f, 0.94f, 0.9f};
            s.bodyLength = 1.05f;
            s.bodyHeight = 0.42f;
            s.bodyWidth = 0.32f;
            s.legLength = 0.75f;
            s.legThickness = 0.07f;
            s.neckLength = 0.42f;
            s.neckRise = 55.0f;
            s.neckThickness = 0.14f;
            s.headLength = 0.3f;
            s.headHeight = 0.16f;
            s.headWidth = 0.14f;
            s.earSize = 0.08f;
            s.horns = HornStyle::Spiral;
            s.hornLength = 0.35f;
            s.tailLength = 0.18f;
            return s;
        }
    }
    // Reached only by a value that matches no case. The caller gets a default shape and no sign
    // that the type was unknown, whereas ModelShape reports an unknown name with nullopt.
    return CreatureShape{};
}

// Tries the table first, then the player models. Names must match exactly, including case and the
// "models/" prefix.
std::optional<CreatureShape> ModelShape(std::string_view model) {
    using game::Animaltype;
    // Built once and shared by later calls. The size must equal the number of rows: too small does
    // not compile, while too large leaves rows with an empty name, which an empty model string
    // would then match.
    static const std::array<std::pair<std::string_view, Animaltype>, 11> kPrey = {{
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
    }};
    for (const auto& [name, type] : kPrey) {
        if (model == name) {
            return AnimalShape(type);
        }
    }
    // Four of the player models reuse an animal's shape unchanged, so a change to that animal in
    // AnimalShape alters the player's model too.
    if (model == "models/player_lion") {
        return AnimalShape(Animaltype::Loin);
    }
    if (model == "models/player_cheetah") {
        return AnimalShape(Animaltype::cheeta);
    }
    if (model == "models/player_white_lion") {
        return AnimalShape(Animaltype::whiteLoin);
    }
    if (model == "models/player_hyena") {
        return AnimalShape(Animaltype::Hyena);
    }
    // This one and the two below have no Animaltype, so their shapes are defined here and can be
    // reached only by model name.
    if (model == "models/player_leopard") {
        CreatureShape s = BigCat({0.85f, 0.66f, 0.34f});
        s.pattern = CoatPattern::Spots;
        s.patternColour = {0.2f, 0.14f, 0.08f};
        return s;
    }
    if (model == "models/player_panther") {
        CreatureShape s = BigCat({0.09f, 0.09f, 0.1f});
        // Needed because BigCat blends the belly towards cream: a coat of 0.09 would give about
        // 0.61, a pale underside on a black cat.
        s.belly = {0.14f, 0.14f, 0.15f};
        s.accent = {0.05f, 0.05f, 0.05f};
        return s;
    }
    if (model == "models/player_tiger") {
        CreatureShape s = BigCat({0.9f, 0.5f, 0.18f});
        // Longer than Lion at 1.9, with the same body height and leg length.
        s.bodyLength = 2.0f;
        s.bodyHeight = 0.62f;
        s.legLength = 0.7f;
        s.pattern = CoatPattern::Stripes;
        s.patternColour = {0.1f, 0.07f, 0.05f};
        return s;
    }
    return std::nullopt;
}

// The shape exists only for the length of this call; the caller receives the finished mesh, or
// nullopt for an unknown name.
std::optional<engine::render::MeshData> BuildModel(std::string_view model) {
    auto shape = ModelShape(model);
    if (!shape) {
        return std::nullopt;
    }
    return engine::render::BuildCreatureMesh(*shape);
}

}  // namespace content
