#include "content/generated_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

#include "content/animal_models.h"
#include "content/game_content.h"
#include "content/terrain_looks.h"
#include "content/ui_content.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/render/scenery.h"
#include "engine/render/sprite_painter.h"
#include "engine/terrain/terrain_data.h"
#include "engine/ui/ui_module.h"
#include "game/campaign/maps_data.h"
#include "game/state/characters_data.h"

namespace content {
namespace {

// Colours are RGBA with channels from 0 to 1. This one lies behind the portraits, whose
// silhouettes are drawn in kInk.
const glm::vec4 kPortraitDisc{0.96f, 0.78f, 0.42f, 1.0f};
// Behind the target icons, whose silhouettes are white.
const glm::vec4 kIconDisc{0.78f, 0.22f, 0.16f, 1.0f};
const glm::vec4 kInk{0.12f, 0.08f, 0.05f, 1.0f};
// Shared by the coin and the star.
const glm::vec4 kGold{0.98f, 0.8f, 0.25f, 1.0f};

// The radar's arrow: a slim dart pointing up, notched at the back, turning about the picture's
// centre, where the player stands. Its tip reaches well beyond its barbs from there, so the way
// it points reads at a glance at any angle. A flat-backed wedge about as wide as it is long
// would not: its back corners reach farther from the centre than its tip, and turned it reads
// as a triangle pointing wherever one of its corners happens to face.
engine::render::Picture PaintArrow(int side, glm::vec4 colour) {
    const engine::render::Outline dart{
        {0.5f, 0.04f}, {0.76f, 0.74f}, {0.5f, 0.58f}, {0.24f, 0.74f}};
    return engine::render::PaintShape(side, {dart}, colour);
}

// A padlock: the shackle's arch over the body, a keyhole through it.
engine::render::Picture PaintLock(int side) {
    using engine::render::Outline;
    // One closed outline: along the outer arch, down the right leg, back along the inner arch and
    // down the left leg. The points must keep this order or the edges cross.
    Outline shackle;
    constexpr int kArc = 16;
    for (int i = 0; i <= kArc; ++i) {  // the outer arch, left to right over the top
        // The angle runs from pi to two pi. As y grows downwards, the negative sine lifts the
        // arch: it goes from (0.28, 0.4) over (0.5, 0.18) to (0.72, 0.4).
        const float a = 3.14159265f * (1.0f + static_cast<float>(i) / kArc);
        shackle.push_back(glm::vec2(0.5f, 0.4f) + 0.22f * glm::vec2(std::cos(a), std::sin(a)));
    }
    // The legs end at 0.46, exactly the body's top edge, so the two shapes touch without
    // overlapping.
    shackle.push_back({0.72f, 0.46f});
    shackle.push_back({0.62f, 0.46f});
    for (int i = kArc; i >= 0; --i) {  // the inner arch back
        // The same centre with a radius of 0.12 instead of 0.22 leaves a bar 0.1 thick, matching
        // the legs (0.62 to 0.72 and 0.28 to 0.38).
        const float a = 3.14159265f * (1.0f + static_cast<float>(i) / kArc);
        shackle.push_back(glm::vec2(0.5f, 0.4f) + 0.12f * glm::vec2(std::cos(a), std::sin(a)));
    }
    shackle.push_back({0.38f, 0.46f});
    shackle.push_back({0.28f, 0.46f});
    const Outline body{{0.18f, 0.46f}, {0.82f, 0.46f}, {0.82f, 0.92f}, {0.18f, 0.92f}};
    const Outline keyhole{{0.47f, 0.62f}, {0.53f, 0.62f}, {0.55f, 0.8f}, {0.45f, 0.8f}};
    return engine::render::PaintShape(side, {shackle, body, keyhole}, {0.93f, 0.86f, 0.7f, 1.0f});
}

// A skill's icon: claw marks through a disc, one more for each later (stronger) skill.
engine::render::Picture PaintSkillIcon(std::size_t position, int side) {
    // The table's size is also the cycle length for the number of marks, so adding a colour adds a
    // possible mark.
    static const std::array<glm::vec4, 5> kColours = {{{0.85f, 0.55f, 0.2f, 1.0f},
                                                       {0.35f, 0.6f, 0.85f, 1.0f},
                                                       {0.6f, 0.6f, 0.55f, 1.0f},
                                                       {0.75f, 0.15f, 0.15f, 1.0f},
                                                       {0.95f, 0.78f, 0.25f, 1.0f}}};
    // Position 0 gives one mark and position 4 gives five; position 5 starts again with one mark
    // and the first colour.
    const int marks = static_cast<int>(position % kColours.size()) + 1;
    std::vector<engine::render::Outline> outlines{
        engine::render::CircleOutline({0.5f, 0.5f}, 0.46f)};
    for (int m = 0; m < marks; ++m) {
        // Slanted strips side by side, centred across the disc.
        const float x = 0.5f + (static_cast<float>(m) - static_cast<float>(marks - 1) / 2) * 0.13f;
        // Each strip is 0.04 wide, less than the 0.13 step, so neighbours keep a gap. The top is
        // shifted right and the bottom left, which gives the slant.
        outlines.push_back(
            {{x + 0.07f, 0.22f}, {x + 0.11f, 0.22f}, {x - 0.03f, 0.78f}, {x - 0.07f, 0.78f}});
    }
    return engine::render::PaintShape(side, outlines, kColours[position % kColours.size()]);
}

// The radar marker of life that is not hunted: a ring around a dot.
engine::render::Picture PaintMarker(int side) {
    // Nested outlines alternate between filled and empty: the ring lies between radii 0.4 and
    // 0.28, then comes a gap, and the dot fills the inside of 0.14.
    return engine::render::PaintShape(side,
                                      {engine::render::CircleOutline({0.5f, 0.5f}, 0.4f),
                                       engine::render::CircleOutline({0.5f, 0.5f}, 0.28f),
                                       engine::render::CircleOutline({0.5f, 0.5f}, 0.14f)},
                                      {0.92f, 0.9f, 0.82f, 1.0f});
}

using Paint = std::function<engine::render::Picture()>;

// White, clear in the middle and thickening towards the edges and corners: tinted by its
// image, the screen's edge darkens or reddens while the middle stays clear.
engine::render::Picture PaintVignette(glm::ivec2 size) {
    engine::render::Picture picture;
    picture.size = size;
    picture.rgba.assign(static_cast<std::size_t>(size.x * size.y) * 4, 255);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size.x) * 2 - 1,
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(size.y) * 2 - 1};
            const float t = std::clamp((glm::length(p) - 0.6f) / 0.75f, 0.0f, 1.0f);
            const float alpha = t * t * (3 - 2 * t);
            picture.rgba[static_cast<std::size_t>(y * size.x + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return picture;
}

// The UI's own pictures, by sprite name; its plain shapes are the style sheet's.
std::vector<std::pair<std::string, Paint>> UiPictures() {
    return {
        {"ui/radar_arrow",
         [] {
             return PaintArrow(64, {1.0f, 0.95f, 0.85f, 1.0f});
         }},
        {"ui/lock", [] { return PaintLock(kIconSide); }},
        {"ui/vignette",
         [] {
             return PaintVignette({256, 144});
         }},
        {"ui/star",
         [] {
             return engine::render::PaintShape(
                 kIconSide, {engine::render::StarOutline({0.5f, 0.53f}, 0.47f, 0.2f, 5)}, kGold);
         }},
    };
}

}  // namespace

engine::render::Picture PaintMapPicture(const engine::TerrainSettings& settings, int side,
                                        int grid) {
    // Noise is sampled at positions relative to the terrain's extent, so a coarser grid
    // shows the same hills, valleys and water.
    engine::TerrainSettings coarse = settings;
    // The minimum only ever lowers the resolution: with a grid of 129, a terrain of 65 samples a
    // side stays at 65.
    coarse.heightmapResolution = std::min(settings.heightmapResolution, grid);
    coarse.alphamapResolution = std::min(settings.alphamapResolution, grid - 1);
    engine::TerrainData data;
    engine::GenerateTerrain(coarse, data);
    const auto surface =
        engine::render::SurfaceFromTerrain(data, glm::vec3(0.0f), &TerrainLook, grid);
    return engine::render::PaintTerrainMap(surface, side, engine::render::kWaterColour);
}

const std::vector<std::string>& UiPictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (const auto& [name, paint] : UiPictures()) {
            made.push_back(name);
        }
        return made;
    }();
    return names;
}

// Fills the members in their declared order. All but the last are references, so the result
// depends on the installed content staying alive; the terrain settings are looked up only when a
// map is asked for.
SpriteContent InstalledSpriteContent() {
    return {Catalogue(), Campaign(), Skills(), Spawner().kinds,
            [](int mapId) { return MapTerrain(mapId).settings; }};
}

std::vector<std::string> AddGeneratedSprites(engine::render::RenderModule& render,
                                             const SpriteContent& content) {
    std::vector<std::string> names;
    auto* ui = engine::ui::UiModule::Current();
    if (ui == nullptr) {
        return names;
    }
    std::set<std::string> added;
    const auto add = [&](const std::string& name, Paint paint) {
        if (name.empty() || !added.insert(name).second) {
            return;
        }
        // The texture is the sprite's own, under the same name.
        ui->sprites().AddGenerated(name, [&render, name, paint = std::move(paint)] {
            const engine::render::Picture picture = paint();
            render.AddTexture(name, picture, paint);
            return std::optional<engine::ui::Sprite>(
                engine::ui::Sprite{name, name, glm::vec2(picture.size)});
        });
        names.push_back(name);
    };
    const auto icon = [](game::Animaltype kind) {
        return [kind] {
            const AnimalLook look = AnimalKindLook(kind);
            return engine::render::PaintSilhouetteOnDisc(
                engine::render::BuildQuadruped(look.body, look.coat, 0).RestMesh(), kIconSide,
                kIconDisc, glm::vec4(1.0f));
        };
    };
    for (const auto& character : content.catalogue.characters) {
        if (ModelLook(character.characterObject)) {
            add(character.characterShownSprite, [model = character.characterObject] {
                return engine::render::PaintSilhouetteOnDisc(*BuildModel(model), kPortraitSide,
                                                             kPortraitDisc, kInk);
            });
        }
    }
    for (const auto& map : content.campaign.maps) {
        for (const auto& group : map.missionGroups) {
            for (const auto& mission : group.missions) {
                for (const auto& target : mission.animals) {
                    add(target.AnimalImage, icon(target.type));
                }
            }
        }
    }
    for (const auto& kind : content.ambientKinds) {
        if (kind.animaltype) {
            add(kind.icon, icon(*kind.animaltype));
        } else {
            add(kind.icon, [] { return PaintMarker(kIconSide); });
        }
    }
    for (std::size_t i = 0; i < content.skills.size(); ++i) {
        add(content.skills[i].spriteSkill, [i] { return PaintSkillIcon(i, kIconSide); });
    }
    for (const auto& map : content.campaign.maps) {
        if (content.mapTerrain) {
            add(map.mapImage, [settings = content.mapTerrain(map.Id)] {
                return PaintMapPicture(settings, kMapPictureSide);
            });
        }
    }
    for (const auto& entry : Ui().styles.shapes) {
        add(entry.first, [shape = entry.second] {
            return engine::render::PaintRoundedRect(shape.size, shape.cornerRadius, shape.fill,
                                                    shape.border, shape.borderWidth);
        });
    }
    for (auto& [name, paint] : UiPictures()) {
        add(name, std::move(paint));
    }
    return names;
}

engine::render::Picture PaintApplicationIcon(int side) {
    return engine::render::PaintSilhouetteOnDisc(*BuildModel("models/player_lion"), side,
                                                 kPortraitDisc, kInk);
}

}  // namespace content
