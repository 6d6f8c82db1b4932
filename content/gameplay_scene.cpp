#include "content/gameplay_scene.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/generated_sounds.h"
#include "content/menu_widgets.h"
#include "content/radar_content.h"
#include "content/spawner_content.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_registry.h"
#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/render/creature_animator.h"
#include "engine/render/follow_camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/ai_health_system.h"
#include "game/gameplay/animal_animation.h"
#include "game/gameplay/attack_hit.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/game_play_ui_handler.h"
#include "game/gameplay/mobile_controls.h"
#include "game/gameplay/player_handler.h"
#include "game/gameplay/player_health_system.h"
#include "game/gameplay/popup_handler.h"
#include "game/gameplay/virtual_stick.h"
#include "game/state/characters_data.h"
#include "game/state/player_data.h"
#include "packages/animal_controller/ai_control.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/animal_controller/attack_trigger.h"
#include "packages/creature_ai/combat_text.h"
#include "packages/creature_ai/creature_ai.h"
#include "packages/creature_ai/creature_layers.h"
#include "packages/creature_ai/top_down_character_controller.h"

namespace content {
namespace {

namespace ui = engine::ui;

using engine::GameObject;
using engine::Ref;

// The player's animal of the running mission, once the mission controller has made it.
Ref<engine::Transform> PlayerOfTheMission() {
    const auto gamePlay = engine::FindObjectOfType<game::GamePlay>();
    return gamePlay && gamePlay->player ? Ref<engine::Transform>(gamePlay->player->transform())
                                        : Ref<engine::Transform>();
}

// The radar follows the player and marks creatures by their kill handler's kind.
game::RadarLinks RadarLinks() {
    return {&PlayerOfTheMission, [](const GameObject& creature) -> std::optional<game::Animaltype> {
                const auto killHandler = creature.GetComponent<game::AiAnimalControler>();
                return killHandler ? std::optional(killHandler->animaltype) : std::nullopt;
            }};
}

// Sorting orders: later draws on top and takes the pointer first.
constexpr int kHudOrder = 10;
constexpr int kIconsOrder = 11;
constexpr int kTouchOrder = 12;
constexpr int kEffectOrder = 15;
constexpr int kBriefingOrder = 20;
constexpr int kWindowOrder = 30;

// Objects of a template tree, or of the scene.
GameObject& Make(const std::string& name, engine::Transform* parent, bool inTemplate) {
    if (inTemplate) {
        return parent != nullptr ? engine::Templates::Create(name, *parent)
                                 : engine::Templates::Create(name);
    }
    GameObject& object = GameObject::Create(name);
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

GameObject& OverlayCanvas(const std::string& name, int order, bool inTemplate) {
    GameObject& object = Make(name, nullptr, inTemplate);
    object.AddComponent<ui::Canvas>().SetSortingOrder(order);
    return object;
}

GameObject& Panel(const std::string& name, GameObject& parent, bool inTemplate,
                  glm::vec4 colour = {0.0f, 0.0f, 0.0f, 0.7f}) {
    GameObject& object = Make(name, &parent.transform(), inTemplate);
    ui::RequireRect(object).Stretch();
    object.AddComponent<ui::Image>().SetColor(colour);
    return object;
}

ui::Text& Label(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size, const std::string& text, int fontSize, bool inTemplate) {
    GameObject& object = Make(name, &parent.transform(), inTemplate);
    widgets::Place(object, anchor, position, size);
    ui::Text& label = object.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

ui::Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& caption,
                       bool inTemplate) {
    GameObject& object = Make(name, &parent.transform(), inTemplate);
    widgets::Place(object, anchor, position, size);
    object.AddComponent<ui::Image>().SetColor({0.85f, 0.55f, 0.15f, 1.0f});
    ui::Button& button = object.AddComponent<ui::Button>();
    GameObject& text = Make("Text", &object.transform(), inTemplate);
    ui::RequireRect(text).Stretch();
    ui::Text& label = text.AddComponent<ui::Text>();
    label.SetText(caption);
    label.SetFontSize(34);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return button;
}

ui::Slider& Bar(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size, glm::vec4 colour, bool inTemplate) {
    GameObject& object = Make(name, &parent.transform(), inTemplate);
    widgets::Place(object, anchor, position, size);
    object.AddComponent<ui::Image>().SetColor({0.1f, 0.1f, 0.1f, 0.8f});
    GameObject& fill = Make("Fill", &object.transform(), inTemplate);
    ui::RectTransform& fillRect = ui::RequireRect(fill);
    fillRect.Stretch();
    ui::Image& fillImage = fill.AddComponent<ui::Image>();
    fillImage.SetColor(colour);
    fillImage.SetRaycastTarget(false);
    ui::Slider& slider = object.AddComponent<ui::Slider>();
    slider.SetFillRect(Ref<ui::RectTransform>(fillRect));
    slider.SetInteractable(false);
    slider.SetNavigable(false);
    return slider;
}

Ref<engine::audio::AudioClip> Clip(std::string_view name) {
    // Headless tests may run without an audio module: no clip, and no warning.
    if (!engine::Engine::Exists() ||
        engine::Engine::Current().GetModule<engine::audio::AudioModule>() == nullptr) {
        return nullptr;
    }
    return engine::audio::FindClip(name);
}

// A mission window: a panel with the four result labels and its buttons.
GameObject& MakeWindow(const std::string& name, game::PopupHandler::WindowType type,
                       const std::string& title) {
    GameObject& root = OverlayCanvas(name, kWindowOrder, true);
    Panel("Panel", root, true);  // the background, under the controls
    game::PopupHandler& popup = root.AddComponent<game::PopupHandler>();
    popup.windowType = type;
    const glm::vec2 centre{0.5f, 0.5f};
    Label("txtTitle", root, centre, {0.0f, 300.0f}, {900.0f, 90.0f}, title, 64, true);
    popup.txtGold =
        Label("txtGold", root, centre, {-300.0f, 170.0f}, {260.0f, 60.0f}, "0", 40, true);
    popup.txtDiamond =
        Label("txtDiamond", root, centre, {-100.0f, 170.0f}, {260.0f, 60.0f}, "0", 40, true);
    popup.txtKills =
        Label("txtKills", root, centre, {100.0f, 170.0f}, {260.0f, 60.0f}, "0", 40, true);
    popup.txtReward =
        Label("txtReward", root, centre, {300.0f, 170.0f}, {260.0f, 60.0f}, "0", 40, true);
    using Type = game::PopupHandler::WindowType;
    struct Control {
        const char* name;
        const char* caption;
        Ref<ui::Button> game::PopupHandler::*field;
    };
    std::vector<Control> controls;
    switch (type) {
        case Type::Pause:
            controls = {{"btnResume", "Resume", &game::PopupHandler::btnResume},
                        {"btnRetart", "Restart", &game::PopupHandler::btnRetart},
                        {"btnHome", "Home", &game::PopupHandler::btnHome}};
            break;
        case Type::LevelUp:
            controls = {{"btnNext", "Next", &game::PopupHandler::btnNext},
                        {"btnRetart", "Restart", &game::PopupHandler::btnRetart},
                        {"btnHome", "Home", &game::PopupHandler::btnHome},
                        {"btnDouble", "Double", &game::PopupHandler::btnDouble}};
            break;
        case Type::LevelFail:
            controls = {{"btnRetart", "Restart", &game::PopupHandler::btnRetart},
                        {"btnHome", "Home", &game::PopupHandler::btnHome},
                        {"btnSkip", "Skip", &game::PopupHandler::btnSkip}};
            break;
    }
    const float width = 280.0f;
    const float start = -0.5f * width * static_cast<float>(controls.size() - 1);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        popup.*controls[i].field = MakeButton(controls[i].name, root, centre,
                                              {start + width * static_cast<float>(i), -200.0f},
                                              {240.0f, 100.0f}, controls[i].caption, true);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& star = Make("Star" + std::to_string(i), &root.transform(), true);
        widgets::Place(star, centre, {-120.0f + 120.0f * static_cast<float>(i), 30.0f},
                       {100.0f, 100.0f});
        popup.stars.push_back(star.AddComponent<ui::Image>());
        popup.stars.back()->SetSprite("ui/star");
    }
    return root;
}

// The overlay GamePlay creates at start: the HUD.
GameObject& MakeHud(GameObject& winPause) {
    GameObject& root = OverlayCanvas("winTopGamePlay", kHudOrder, true);
    game::GamePlayUIHandler& hud = root.AddComponent<game::GamePlayUIHandler>();
    const glm::vec2 topLeft{0.0f, 1.0f};
    const glm::vec2 topRight{1.0f, 1.0f};
    // The player's column ends short of the target icons centred along the top on a 4:3
    // screen (its canvas is about 1660 wide); the experience bar ends with the portrait.
    GameObject& portrait = Make("imgPlayer", &root.transform(), true);
    widgets::Place(portrait, topLeft, {20.0f, -20.0f}, {140.0f, 140.0f});
    hud.imgPlayer = portrait.AddComponent<ui::Image>();
    hud.txtPlayerName =
        Label("txtPlayerName", root, topLeft, {180.0f, -20.0f}, {300.0f, 44.0f}, "", 32, true);
    hud.txtPlayerLevel =
        Label("txtPlayerLevel", root, topLeft, {180.0f, -64.0f}, {300.0f, 36.0f}, "", 28, true);
    hud.healthSlider = Bar("healthSlider", root, topLeft, {180.0f, -104.0f}, {300.0f, 28.0f},
                           {0.85f, 0.15f, 0.15f, 1.0f}, true);
    hud.txtHealth =
        Label("txtHealth", root, topLeft, {180.0f, -104.0f}, {300.0f, 28.0f}, "", 22, true);
    hud.nextLevelSlider = Bar("nextLevelSlider", root, topLeft, {180.0f, -136.0f}, {300.0f, 24.0f},
                              {0.25f, 0.6f, 0.95f, 1.0f}, true);
    hud.txtnextLevel =
        Label("txtnextLevel", root, topLeft, {180.0f, -136.0f}, {300.0f, 24.0f}, "", 18, true);
    // The balances, one over the other beside the pause button, are wide enough for any
    // ten-digit balance and stay clear of the target icons on a 4:3 screen.
    hud.txtCoins =
        Label("txtCoins", root, topRight, {-140.0f, -20.0f}, {220.0f, 50.0f}, "", 32, true);
    hud.txtDiamonds =
        Label("txtDiamonds", root, topRight, {-140.0f, -74.0f}, {220.0f, 50.0f}, "", 32, true);
    hud.btnPause =
        MakeButton("btnPause", root, topRight, {-20.0f, -20.0f}, {100.0f, 100.0f}, "II", true);
    GameObject& miniMap = Make("miniMap", &root.transform(), true);
    widgets::Place(miniMap, topRight, {-20.0f, -140.0f}, {300.0f, 300.0f});
    miniMap.AddComponent<ui::Image>().SetColor({0.1f, 0.2f, 0.1f, 0.6f});
    miniMap.SetActive(false);  // shown when the hunt begins
    hud.miniMap = Ref<GameObject>(miniMap);
    InstallRadar(miniMap, RadarLinks());
    hud.winPause = Ref<GameObject>(winPause);
    return root;
}

// A hunted creature: the creature AI with its kill handler bound to its death,
// a body on the creatures' layer tagged for the attack triggers, a voice and a
// health bar above it.
// The model drawn for an animal, moving as fast as it moves and acting what it does.
void AddModel(GameObject& root, const std::string& model) {
    auto& renderer = root.AddComponent<engine::render::MeshRenderer>();
    renderer.mesh = model;
    root.AddComponent<engine::render::CreatureAnimator>();
    root.AddComponent<game::AnimalAnimation>();
}

GameObject& MakeCreature(game::Animaltype kind, const std::string& model,
                         const creature_ai::CreatureProfile& profile) {
    GameObject& root = engine::Templates::Create(std::string(game::AnimaltypeName(kind)));
    AddModel(root, model);
    root.SetTag(creature_ai::kHuntedTag);
    root.SetLayer(creature_ai::kCreatureLayer);
    const float size = std::clamp(std::cbrt(profile.stats.mass / 200.0f), 0.6f, 2.2f);
    engine::CapsuleCollider& body = root.AddComponent<engine::CapsuleCollider>();
    body.SetRadius(0.5f * size);
    body.SetHeight(1.6f * size);
    body.SetCenter({0.0f, 0.8f * size, 0.0f});
    engine::audio::AudioSource& voice = root.AddComponent<engine::audio::AudioSource>();
    voice.SetSpatial(true);
    creature_ai::CreatureAI& ai = root.AddComponent<creature_ai::CreatureAI>();
    ai.Configure(profile);
    ai.callSound = Clip(CallSound(kind));
    ai.hurtSound = Clip(kHitSound);
    ai.attackSound = Clip(kAttackSound);
    game::AiAnimalControler& killHandler = root.AddComponent<game::AiAnimalControler>();
    killHandler.animaltype = kind;
    ai.DeathEvent.Add(&killHandler, &game::AiAnimalControler::AnimalDead);

    GameObject& hitPoint = engine::Templates::Create("HitPoint", root.transform());
    hitPoint.transform().SetLocalPosition({0.0f, 1.6f * size, 0.0f});
    ai.HitPointTransform = Ref<engine::Transform>(hitPoint.transform());

    GameObject& bar = engine::Templates::Create("HealthBar", root.transform());
    bar.transform().SetLocalPosition({0.0f, 2.0f * size, 0.0f});
    bar.transform().SetLocalScale(glm::vec3(0.01f));
    bar.AddComponent<ui::Canvas>().SetRenderMode(ui::RenderMode::WorldSpace);
    ui::RequireRect(bar).SetSizeDelta({120.0f, 14.0f});
    GameObject& slider = engine::Templates::Create("HealthBAr", bar.transform());
    ui::RequireRect(slider).Stretch();
    ui::Slider& healthBar = slider.AddComponent<ui::Slider>();
    healthBar.SetInteractable(false);
    healthBar.SetNavigable(false);
    bar.AddComponent<game::AiHealthSystem>().HealthBAr = Ref<ui::Slider>(healthBar);
    return root;
}

// The player's animal: the controller on the character mover, its health,
// the package's hit feedback, and the jaws' attack trigger with the game's hook.
GameObject& MakePlayerAnimal(const game::Characters& character,
                             const animal_controller::AnimalStats& stats) {
    GameObject& root = engine::Templates::Create(character.name);
    AddModel(root, character.characterObject);
    root.SetTag(creature_ai::kPlayerTag);
    root.SetLayer(creature_ai::kPlayerLayer);
    engine::CapsuleCollider& body = root.AddComponent<engine::CapsuleCollider>();
    body.SetRadius(0.5f);
    body.SetHeight(1.6f);
    body.SetCenter({0.0f, 0.8f, 0.0f});
    root.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
    engine::CharacterMover& mover = root.AddComponent<engine::CharacterMover>();
    mover.settings.walkSpeed = stats.walkSpeed;
    mover.settings.runSpeed = stats.runSpeed;
    mover.settings.turnSpeed = stats.turnSpeed;
    mover.settings.pushedBy = creature_ai::kCreatureMask;  // it never stands inside its prey
    animal_controller::AiControl& aiControl = root.AddComponent<animal_controller::AiControl>();
    root.AddComponent<creature_ai::TopDownCharacterController>();
    root.AddComponent<animal_controller::AnimalController>().stats = stats;
    root.AddComponent<game::PlayerHealthSystem>();
    root.AddComponent<engine::audio::AudioListener>();

    // The bite reaches 2 m ahead of the animal's middle, and from its chest on: a creature
    // pressed against its shoulder is bitten as well as one in front of its snout.
    GameObject& jaws = engine::Templates::Create("Jaws", root.transform());
    jaws.SetLayer(creature_ai::kPlayerLayer);
    jaws.transform().SetLocalPosition({0.0f, 0.9f, 0.9f});
    engine::SphereCollider& reach = jaws.AddComponent<engine::SphereCollider>();
    reach.SetRadius(1.1f);
    reach.SetIsTrigger(true);
    jaws.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
    animal_controller::AttackTrigger& trigger =
        jaws.AddComponent<animal_controller::AttackTrigger>();
    trigger.DamageAmountMin = stats.attackDamageMin;
    trigger.DamageAmountMax = stats.attackDamageMax;
    trigger.AiControl = Ref<animal_controller::AiControl>(aiControl);
    jaws.AddComponent<game::AttackHit>();
    return root;
}

std::unique_ptr<GameplayTemplates> MakeTemplates(const game::MapsData& campaign,
                                                 const game::CharactersData& catalogue,
                                                 const GameplaySources& sources) {
    auto made = std::make_unique<GameplayTemplates>();
    made->models.SetName("models");
    for (const game::Maps& map : campaign.maps) {
        for (const game::MissionGroups& group : map.missionGroups) {
            for (const game::Missions& mission : group.missions) {
                for (const game::Animals& target : mission.animals) {
                    if (!made->models.Contains(target.animals)) {
                        GameObject& creature = MakeCreature(target.type, target.animals,
                                                            sources.creature(target.type));
                        MarkOnRadar(creature, target.AnimalImage);
                        made->models.Add(target.animals, creature);
                    }
                }
            }
        }
    }
    for (const game::Characters& character : catalogue.characters) {
        if (!made->models.Contains(character.characterObject)) {
            made->models.Add(character.characterObject,
                             MakePlayerAnimal(character, sources.animal(character.Id)));
        }
    }
    using Type = game::PopupHandler::WindowType;
    GameObject& pause = MakeWindow("winPause", Type::Pause, "Paused");
    made->winPause = Ref<GameObject>(pause);
    made->winLevelUp = Ref<GameObject>(MakeWindow("winLevelUp", Type::LevelUp, "Mission complete"));
    made->winLevelFailed =
        Ref<GameObject>(MakeWindow("winLevelFailed", Type::LevelFail, "Mission failed"));
    made->hud = Ref<GameObject>(MakeHud(pause));
    GameObject& icon = engine::Templates::Create("AiImage");
    widgets::Place(icon, {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    icon.AddComponent<ui::Image>().SetRaycastTarget(false);
    made->targetIcon = Ref<GameObject>(icon);
    return made;
}

const SpawnLayout& LayoutFor(GameplayTemplates& templates, const engine::Terrain& terrain,
                             const SpawnLayoutSettings& settings) {
    for (const auto& [ground, layout] : templates.layouts) {
        if (ground == terrain.terrainData) {
            return layout;
        }
    }
    return templates.layouts.emplace_back(terrain.terrainData, PlanSpawnLayout(terrain, settings))
        .second;
}

std::vector<Ref<engine::Transform>> SpawnPoints(const SpawnLayout& layout) {
    std::vector<Ref<engine::Transform>> points;
    GameObject& parent = GameObject::Create("Location");
    for (const glm::vec3 at : layout.points) {
        GameObject& point =
            Make("Location" + std::to_string(points.size()), &parent.transform(), false);
        point.transform().SetPosition(at);
        points.emplace_back(point.transform());
    }
    return points;
}

}  // namespace

std::optional<std::string> CheckGameplayContent(const game::MapsData& campaign,
                                                const GameplaySceneSettings& settings) {
    for (std::size_t m = 0; m < campaign.maps.size(); ++m) {
        const game::Maps& map = campaign.maps[m];
        for (std::size_t g = 0; g < map.missionGroups.size(); ++g) {
            const game::MissionGroups& group = map.missionGroups[g];
            for (std::size_t k = 0; k < group.missions.size(); ++k) {
                const std::size_t targets = group.missions[k].animals.size();
                if (targets > static_cast<std::size_t>(settings.iconSlots)) {
                    return "content/campaign.json: maps[" + std::to_string(m) + "].missionGroups[" +
                           std::to_string(g) + "].missions[" + std::to_string(k) +
                           "].animals: " + std::to_string(targets) +
                           " targets, but the gameplay HUD has " +
                           std::to_string(settings.iconSlots) + " icon slots";
                }
            }
        }
    }
    return std::nullopt;
}

void BuildGameplay(game::MapsData& campaign, game::CharactersData& catalogue,
                   game::PlayerData& profile, const EconomyContent& economy,
                   std::unique_ptr<GameplayTemplates>& templates, const GameplaySources& sources,
                   const GameplaySceneSettings& settings) {
    if (!templates) {
        templates = MakeTemplates(campaign, catalogue, sources);
    }
    // The health bar's maximum is the scene's: the full health of this mission.
    if (const auto hud = templates->hud->GetComponent<game::GamePlayUIHandler>();
        hud && hud->healthSlider) {
        hud->healthSlider->SetMaxValue(static_cast<float>(std::max(profile.player.maxHealth, 1)));
    }

    // The navigator kept from the menu says which map is played.
    const auto navigator = engine::FindObjectOfType<game::EventHandlerMaps>();
    const int mapId =
        navigator && navigator->ActiveMap() != nullptr ? navigator->ActiveMap()->Id : 0;

    GameObject& ground = GameObject::Create("Terrain");
    engine::Terrain& terrain = ground.AddComponent<engine::Terrain>();
    terrain.terrainData = sources.terrain(mapId);
    ground.AddComponent<engine::TerrainCollider>();
    const SpawnLayout& layout = LayoutFor(*templates, terrain, settings.spawns);

    GameObject& controller = GameObject::Create("GamePlay");
    game::GamePlay& gamePlay = controller.AddComponent<game::GamePlay>();
    gamePlay.playersData = Ref<game::CharactersData>(catalogue);
    gamePlay.mapsData = Ref<game::MapsData>(campaign);
    gamePlay.models = Ref<game::ModelTemplates>(templates->models);
    gamePlay.winTopGamePlay = templates->hud;
    gamePlay.winLevelUp = templates->winLevelUp;
    gamePlay.winLevelFailed = templates->winLevelFailed;
    gamePlay.AiImage = templates->targetIcon;
    gamePlay.stateID = animal_controller::StateId::Death;
    gamePlay.economy = economy.mission;
    gamePlay.tuning = economy.playerTuning;
    // The camera follows the player's animal from the moment it exists.
    GameObject& eye = GameObject::Create("Main Camera");
    eye.AddComponent<engine::render::Camera>().fieldOfView = 55.0f;
    engine::render::FollowCamera& follow = eye.AddComponent<engine::render::FollowCamera>();
    follow.focus = layout.start;
    follow.ground = [ground = Ref<engine::Terrain>(terrain)](float x, float z) {
        return ground ? ground->SampleHeight({x, 0.0f, z}) : 0.0f;
    };
    gamePlay.playerReady = [ready = sources.playerReady,
                            camera = Ref<engine::render::FollowCamera>(follow)](GameObject& player,
                                                                                GameObject& hud) {
        if (camera) {
            camera->target = Ref<engine::Transform>(player.transform());
        }
        if (ready) {
            ready(player, hud);
        }
    };

    GameObject& start = GameObject::Create("playerPos");
    start.transform().SetPosition(layout.start);
    gamePlay.playerPos = Ref<engine::Transform>(start.transform());
    gamePlay.Location = SpawnPoints(layout);

    GameObject& briefing = OverlayCanvas("DailogCanvas", kBriefingOrder, false);
    Panel("Panel", briefing, false);
    Label("txtBriefing", briefing, {0.5f, 0.5f}, {0.0f, 320.0f}, {1200.0f, 90.0f}, "Briefing", 60,
          false);
    gamePlay.DailogText = Label("DailogText", briefing, {0.5f, 0.5f}, {0.0f, 60.0f},
                                {1200.0f, 360.0f}, "", 40, false);
    ui::Button& close = MakeButton("btnCloseBriefing", briefing, {0.5f, 0.5f}, {0.0f, -280.0f},
                                   {320.0f, 110.0f}, "Hunt", false);
    close.onClick.AddListener(&gamePlay, &game::GamePlay::CloseDailoge);
    briefing.SetActive(false);  // InitPlayer shows it
    gamePlay.DailogCanvas = Ref<GameObject>(briefing);

    GameObject& touch = OverlayCanvas("MObileCanvas", kTouchOrder, false);
    game::MobileControls& controls = touch.AddComponent<game::MobileControls>();
    GameObject& stick = Make("stick", &touch.transform(), false);
    widgets::Place(stick, {0.0f, 0.0f}, {60.0f, 60.0f}, {320.0f, 320.0f});
    stick.AddComponent<ui::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.25f});
    controls.stick = Ref<game::VirtualStick>(stick.AddComponent<game::VirtualStick>());
    controls.btnAttack = MakeButton("btnAttack", touch, {1.0f, 0.0f}, {-60.0f, 60.0f},
                                    {220.0f, 220.0f}, "Bite", false);
    touch.SetActive(false);
    gamePlay.MObileCanvas = Ref<GameObject>(touch);

    GameObject& icons = OverlayCanvas("TargetAiCanvas", kIconsOrder, false);
    GameObject& slots = Make("AiImagePosition", &icons.transform(), false);
    widgets::Place(slots, {0.5f, 1.0f}, {0.0f, -20.0f},
                   {116.0f * static_cast<float>(settings.iconSlots), 110.0f});
    for (int i = 0; i < settings.iconSlots; ++i) {
        GameObject& slot = Make("AiImagePosition" + std::to_string(i), &slots.transform(), false);
        widgets::Place(slot, {0.0f, 0.5f}, {8.0f + 116.0f * static_cast<float>(i), 0.0f},
                       {100.0f, 100.0f});
        gamePlay.AiImagePosition.emplace_back(slot.transform());
    }
    icons.SetActive(false);
    gamePlay.TargetAiCanvas = Ref<GameObject>(icons);

    GameObject& vron = GameObject::Create("Vron");
    vron.SetActive(false);
    gamePlay.Vron = Ref<GameObject>(vron);
    const GameplayTemplates& made = *templates;
    InstallSpawner(vron, mapId,
                   {[&campaign, &made](game::Animaltype kind) -> const GameObject* {
                        // The first target of that kind names its model.
                        for (const game::Maps& map : campaign.maps) {
                            for (const game::MissionGroups& group : map.missionGroups) {
                                for (const game::Missions& mission : group.missions) {
                                    for (const game::Animals& target : mission.animals) {
                                        if (target.type == kind) {
                                            return made.models.Find(target.animals);
                                        }
                                    }
                                }
                            }
                        }
                        return nullptr;
                    },
                    PlayerOfTheMission});

    GameObject& music = GameObject::Create("BGSound");
    engine::audio::AudioSource& background = music.AddComponent<engine::audio::AudioSource>();
    background.SetClip(Clip(AmbienceSound(mapId)));
    background.SetLoop(true);
    background.SetPlayOnAwake(background.clip().get() != nullptr);
    gamePlay.BGSound = Ref<engine::audio::AudioSource>(background);
    GameObject& attack = GameObject::Create("AttackSound");
    engine::audio::AudioSource& attackSound = attack.AddComponent<engine::audio::AudioSource>();
    attackSound.SetClip(Clip(kAttackSound));
    gamePlay.AttackSound = Ref<engine::audio::AudioSource>(attackSound);
    if (controls.btnAttack) {
        controls.btnAttack->onClick.AddListener(&gamePlay, &game::GamePlay::AttacksoundPlay);
    }

    GameObject& effects = OverlayCanvas("HitEffectCanvas", kEffectOrder, false);
    GameObject& handlerObject = GameObject::Create("PLayerHandler");
    game::PLayerHandler& handler = handlerObject.AddComponent<game::PLayerHandler>();
    GameObject& flash = Panel("AttackAffect", effects, false, {1.0f, 0.2f, 0.1f, 0.25f});
    flash.GetComponent<ui::Image>()->SetRaycastTarget(false);
    flash.SetActive(false);
    handler.AttackAffect = Ref<GameObject>(flash);

    GameObject::Create("CombatText").AddComponent<creature_ai::CombatText>();
}

}  // namespace content
