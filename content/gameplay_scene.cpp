#include "content/gameplay_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "content/generated_sounds.h"
#include "content/menu_windows.h"
#include "content/radar_content.h"
#include "content/screen_builder.h"
#include "content/screen_loader.h"
#include "content/spawner_content.h"
#include "content/ui_content.h"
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
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/gameplay/ai_animal_controler.h"
#include "game/gameplay/ai_health_system.h"
#include "game/gameplay/animal_animation.h"
#include "game/gameplay/attack_hit.h"
#include "game/gameplay/first_hunt_hints.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/game_play_ui_handler.h"
#include "game/gameplay/hunt_music.h"
#include "game/gameplay/hunt_notices.h"
#include "game/gameplay/mobile_controls.h"
#include "game/gameplay/player_feedback.h"
#include "game/gameplay/player_handler.h"
#include "game/gameplay/player_health_system.h"
#include "game/gameplay/popup_handler.h"
#include "game/gameplay/virtual_stick.h"
#include "game/state/characters_data.h"
#include "game/state/global_value.h"
#include "game/state/player_data.h"
#include "game/state/settings_store.h"
#include "game/world/ground_trail.h"
#include "game/world/world_clock.h"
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
    // Looked up afresh on each call, because the radar and the spawner are wired before the player
    // exists. Until then, or without a GamePlay in the scene, the result is an empty reference,
    // which callers have to accept.
    const auto gamePlay = engine::FindObjectOfType<game::GamePlay>();
    return gamePlay && gamePlay->player ? Ref<engine::Transform>(gamePlay->player->transform())
                                        : Ref<engine::Transform>();
}

// The radar follows the player and marks creatures by their kill handler's kind.
game::RadarLinks RadarLinks() {
    // An object without a kill handler yields no kind. MakeCreature sets the kind that is read
    // here.
    return {&PlayerOfTheMission, [](const GameObject& creature) -> std::optional<game::Animaltype> {
                const auto killHandler = creature.GetComponent<game::AiAnimalControler>();
                return killHandler ? std::optional(killHandler->animaltype) : std::nullopt;
            }};
}

// What a paw meets: water below the terrain's water line, else the heaviest texture layer there.
game::sounds::Ground GroundAt(glm::vec3 at) {
    using game::sounds::Ground;
    const auto terrain = engine::Terrain::activeTerrain();
    if (!terrain || !terrain->terrainData) {
        return Ground::Grass;
    }
    const engine::TerrainData& data = *terrain->terrainData;
    const float base = terrain->GetPosition().y;
    if (data.waterLevel() && at.y < base + *data.waterLevel() + 0.05f) {
        return Ground::Water;
    }
    const glm::vec2 uv = glm::clamp(terrain->NormalizedPosition(at), 0.0f, 1.0f);
    const int last = data.alphamapResolution() - 1;
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(last) + 0.5f), 0, last);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(last) + 0.5f), 0, last);
    const int layer = engine::TerrainData::DominantLayer(data.GetAlphamaps(x, y, 1, 1));
    const auto& names = data.terrainLayers();
    const std::string name =
        layer >= 0 && static_cast<std::size_t>(layer) < names.size() ? names[layer] : "";
    for (const char* hard : {"rock", "stone", "cliff", "scree", "snow"}) {
        if (name.find(hard) != std::string::npos) {
            return Ground::Rock;
        }
    }
    for (const char* soft : {"sand", "dust", "mud", "earth", "soil"}) {
        if (name.find(soft) != std::string::npos) {
            return Ground::Sand;
        }
    }
    return Ground::Grass;
}

// The animals near the player that the camera frames and keeps out of: the
// nearest creature fighting the player, or else the nearest living target.
std::optional<engine::render::CameraBody> BodyOf(const creature_ai::CreatureAI& creature) {
    const auto body = creature.GetComponent<engine::CapsuleCollider>();
    const float radius = body ? std::max(body->radius(), 0.5f * body->height()) : 0.6f;
    const glm::vec3 centre =
        body ? body->WorldCenter() : creature.transform().position() + glm::vec3(0, 0.8f, 0);
    return engine::render::CameraBody{centre, radius};
}

std::optional<engine::render::CameraBody> FramedAnimal() {
    const auto player = PlayerOfTheMission();
    if (!player) {
        return std::nullopt;
    }
    const glm::vec3 at = player->position();
    const creature_ai::CreatureAI* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        if (!creature->alive()) {
            continue;
        }
        using creature_ai::CreatureState;
        const bool fighting =
            creature->state() == CreatureState::Chase || creature->state() == CreatureState::Attack;
        const auto handler = creature->GetComponent<game::AiAnimalControler>();
        if (!fighting && !(handler && handler->isTarget)) {
            continue;
        }
        // An attacker comes first: it is the one that can hurt.
        const float score =
            glm::distance(creature->transform().position(), at) - (fighting ? 1000.0f : 0.0f);
        if (score < bestScore) {
            bestScore = score;
            best = creature.get();
        }
    }
    return best != nullptr ? BodyOf(*best) : std::nullopt;
}

std::vector<engine::render::CameraBody> NearBodies() {
    constexpr float kNear = 20.0f;  // metres from the player
    std::vector<engine::render::CameraBody> bodies;
    const auto player = PlayerOfTheMission();
    if (!player) {
        return bodies;
    }
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        if (creature->alive() &&
            glm::distance(creature->transform().position(), player->position()) < kNear) {
            bodies.push_back(*BodyOf(*creature));
        }
    }
    return bodies;
}

Ref<engine::audio::AudioClip> Clip(std::string_view name) {
    // Headless tests may run without an audio module: no clip, and no warning.
    if (!engine::Engine::Exists() ||
        engine::Engine::Current().GetModule<engine::audio::AudioModule>() == nullptr) {
        // Callers must therefore accept a null clip, as the background music does below.
        return nullptr;
    }
    return engine::audio::FindClip(name);
}

// A mission window: a panel with the four result labels, its buttons and three stars.
GameObject& MakeWindow(const char* screenName, game::PopupHandler::WindowType type) {
    const BuiltScreen screen = BuildScreen(screenName, {});
    game::PopupHandler& popup = screen.root().AddComponent<game::PopupHandler>();
    popup.windowType = type;
    popup.txtGold = screen.Get<ui::Text>("txtGold");
    popup.txtDiamond = screen.Get<ui::Text>("txtDiamond");
    popup.txtKills = screen.Get<ui::Text>("txtKills");
    popup.txtReward = screen.Get<ui::Text>("txtReward");
    using Type = game::PopupHandler::WindowType;
    struct Control {
        const char* name;
        Ref<ui::Button> game::PopupHandler::*field;
    };
    std::vector<Control> controls;
    switch (type) {
        case Type::Pause:
            controls = {{"btnResume", &game::PopupHandler::btnResume},
                        {"btnRetart", &game::PopupHandler::btnRetart},
                        {"btnHome", &game::PopupHandler::btnHome},
                        {"btnSettings", &game::PopupHandler::btnSettings}};
            popup.winSettings = Ref<GameObject>(SettingsWindow());
            break;
        case Type::LevelUp:
            controls = {{"btnNext", &game::PopupHandler::btnNext},
                        {"btnRetart", &game::PopupHandler::btnRetart},
                        {"btnHome", &game::PopupHandler::btnHome},
                        {"btnDouble", &game::PopupHandler::btnDouble}};
            break;
        case Type::LevelFail:
            controls = {{"btnRetart", &game::PopupHandler::btnRetart},
                        {"btnHome", &game::PopupHandler::btnHome},
                        {"btnSkip", &game::PopupHandler::btnSkip}};
            break;
    }
    for (const Control& control : controls) {
        popup.*control.field = screen.Get<ui::Button>(control.name);
    }
    for (const char* star : {"Star0", "Star1", "Star2"}) {
        popup.stars.push_back(screen.Get<ui::Image>(star));
    }
    return screen.root();
}

// The overlay GamePlay creates at start: the HUD.
GameObject& MakeHud(GameObject& winPause) {
    const BuiltScreen screen = BuildScreen("hud", {});
    game::GamePlayUIHandler& hud = screen.root().AddComponent<game::GamePlayUIHandler>();
    hud.imgPlayer = screen.Get<ui::Image>("imgPlayer");
    hud.txtPlayerName = screen.Get<ui::Text>("txtPlayerName");
    hud.txtPlayerLevel = screen.Get<ui::Text>("txtPlayerLevel");
    hud.healthSlider = screen.Get<ui::Slider>("healthSlider");
    hud.txtHealth = screen.Get<ui::Text>("txtHealth");
    hud.nextLevelSlider = screen.Get<ui::Slider>("nextLevelSlider");
    hud.txtnextLevel = screen.Get<ui::Text>("txtnextLevel");
    hud.txtCoins = screen.Get<ui::Text>("txtCoins");
    hud.txtDiamonds = screen.Get<ui::Text>("txtDiamonds");
    hud.btnPause = screen.Get<ui::Button>("btnPause");
    GameObject& miniMap = screen.Find("miniMap");  // shown when the hunt begins
    hud.miniMap = Ref<GameObject>(miniMap);
    InstallRadar(miniMap, RadarLinks());
    hud.winPause = Ref<GameObject>(winPause);
    return screen.root();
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
    root.AddComponent<game::GroundTrail>();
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
    ai.hurtSound = Clip(game::sounds::CreatureSound("hurt", game::AnimaltypeName(kind)));
    ai.deathSound = Clip(game::sounds::CreatureSound("death", game::AnimaltypeName(kind)));
    ai.alarmSound = Clip(game::sounds::CreatureSound("alarm", game::AnimaltypeName(kind)));
    ai.attackSound = Clip(kAttackSound);
    game::AiAnimalControler& killHandler = root.AddComponent<game::AiAnimalControler>();
    killHandler.animaltype = kind;
    ai.DeathEvent.Add(&killHandler, &game::AiAnimalControler::AnimalDead);

    GameObject& hitPoint = engine::Templates::Create("HitPoint", root.transform());
    hitPoint.transform().SetLocalPosition({0.0f, 1.6f * size, 0.0f});
    ai.HitPointTransform = Ref<engine::Transform>(hitPoint.transform());

    const BuiltScreen bar = BuildScreen("creature_health_bar", {&root.transform()});
    bar.root().transform().SetLocalPosition({0.0f, 2.0f * size, 0.0f});
    bar.root().AddComponent<game::AiHealthSystem>().HealthBAr = bar.Get<ui::Slider>("HealthBAr");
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
    game::PlayerFeedback& feedback = root.AddComponent<game::PlayerFeedback>();
    feedback.model = character.characterObject;
    feedback.groundAt = GroundAt;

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
    GameObject& pause = MakeWindow("win_pause", Type::Pause);
    made->winPause = Ref<GameObject>(pause);
    made->winLevelUp = Ref<GameObject>(MakeWindow("win_level_up", Type::LevelUp));
    made->winLevelFailed = Ref<GameObject>(MakeWindow("win_level_failed", Type::LevelFail));
    made->hud = Ref<GameObject>(MakeHud(pause));
    made->targetIcon = Ref<GameObject>(BuildScreen("target_icon", {}).root());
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
        GameObject& point = GameObject::Create("Location" + std::to_string(points.size()));
        point.transform().SetParent(&parent.transform(), false);
        point.transform().SetPosition(at);
        points.emplace_back(point.transform());
    }
    return points;
}

}  // namespace

std::optional<std::string> CheckGameplayContent(const game::MapsData& campaign) {
    // The HUD's target icon slots, as many as its screen file makes.
    const auto slots = NodesAt(ScreenOf("target_icons").root, "AiImagePosition{i}");
    const int iconSlots =
        slots.size() == 1 && slots.front()->repeat ? slots.front()->repeat->count : 0;
    for (std::size_t m = 0; m < campaign.maps.size(); ++m) {
        const game::Maps& map = campaign.maps[m];
        for (std::size_t g = 0; g < map.missionGroups.size(); ++g) {
            const game::MissionGroups& group = map.missionGroups[g];
            for (std::size_t k = 0; k < group.missions.size(); ++k) {
                const std::size_t targets = group.missions[k].animals.size();
                if (targets > static_cast<std::size_t>(iconSlots)) {
                    return "content/campaign.json: maps[" + std::to_string(m) + "].missionGroups[" +
                           std::to_string(g) + "].missions[" + std::to_string(k) +
                           "].animals: " + std::to_string(targets) +
                           " targets, but the gameplay HUD has " + std::to_string(iconSlots) +
                           " icon slots";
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
    if (const game::SettingsStore* settings = game::SettingsStore::Current()) {
        follow.sensitivity = settings->values().cameraSensitivity;
        follow.invertPitch = settings->values().invertCamera;
    }
    follow.ground = [ground = Ref<engine::Terrain>(terrain)](float x, float z) {
        return ground ? ground->SampleHeight({x, 0.0f, z}) : 0.0f;
    };
    follow.subject = FramedAnimal;
    follow.bodies = NearBodies;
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

    const ScreenPlace inScene{nullptr, false};
    const BuiltScreen briefing = BuildScreen("briefing", inScene);
    gamePlay.DailogText = briefing.Get<ui::Text>("DailogText");
    gamePlay.txtObjective = briefing.Get<ui::Text>("txtObjective");
    briefing.OnClick("CloseDailoge", gamePlay, &game::GamePlay::CloseDailoge);
    gamePlay.DailogCanvas = Ref<GameObject>(briefing.root());  // InitPlayer shows it

    const BuiltScreen touch = BuildScreen("touch_controls", inScene);
    game::MobileControls& controls = touch.root().AddComponent<game::MobileControls>();
    ui::Image& stick = touch.Get<ui::Image>("stick");
    controls.stick = Ref<game::VirtualStick>(stick.gameObject().AddComponent<game::VirtualStick>());
    controls.btnAttack = touch.Get<ui::Button>("btnAttack");
    gamePlay.MObileCanvas = Ref<GameObject>(touch.root());

    const BuiltScreen icons = BuildScreen("target_icons", inScene);
    for (GameObject* slot : icons.Elements("AiImagePosition{i}")) {
        gamePlay.AiImagePosition.emplace_back(slot->transform());
    }
    gamePlay.TargetAiCanvas = Ref<GameObject>(icons.root());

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

    // The mission's hour and weather, and the rain and the wind as the weather has them.
    GameObject& sky = GameObject::Create("WorldClock");
    game::WorldClock& clock = sky.AddComponent<game::WorldClock>();
    const auto loop = [&](const char* name, std::string_view clip) {
        GameObject& object = GameObject::Create(name);
        engine::audio::AudioSource& source = object.AddComponent<engine::audio::AudioSource>();
        source.SetClip(Clip(clip));
        source.SetLoop(true);
        source.SetVolume(0.0f);
        source.SetPlayOnAwake(source.clip().get() != nullptr);
        return Ref<engine::audio::AudioSource>(source);
    };
    clock.rainSound = loop("RainSound", kRainSound);
    clock.windSound = loop("WindSound", kWindSound);
    const game::Missions* mission = navigator ? navigator->ActiveMission() : nullptr;
    const game::MissionGroups* group = navigator ? navigator->ActiveMissionGroup() : nullptr;
    const ResolvedWorld world =
        sources.world ? sources.world(mission ? mission->world : game::MissionWorld{},
                                      group ? group->modeType : game::Mode::MissionMode)
                      : ResolvedWorld{};
    clock.Begin(world.startHour, world.hoursPerMinute, world.weather, world.look);

    GameObject& music = GameObject::Create("BGSound");
    engine::audio::AudioSource& background = music.AddComponent<engine::audio::AudioSource>();
    background.SetClip(Clip(AmbienceSound(mapId)));
    background.SetLoop(true);
    background.SetPlayOnAwake(background.clip().get() != nullptr);
    gamePlay.BGSound = Ref<engine::audio::AudioSource>(background);
    GameObject& attack = GameObject::Create("AttackSound");
    engine::audio::AudioSource& attackSound = attack.AddComponent<engine::audio::AudioSource>();
    // The played animal's own strike.
    const int played = game::GlobalValue::CurrentPlayer();
    const bool known =
        played >= 0 && static_cast<std::size_t>(played) < catalogue.characters.size();
    attackSound.SetClip(
        catalogue.characters.empty()
            ? Clip(kAttackSound)
            : Clip(game::sounds::PlayerSound(
                  "attack", catalogue.characters[known ? static_cast<std::size_t>(played) : 0]
                                .characterObject)));
    gamePlay.AttackSound = Ref<engine::audio::AudioSource>(attackSound);
    touch.OnClick("AttacksoundPlay", gamePlay, &game::GamePlay::AttacksoundPlay);

    const BuiltScreen effects = BuildScreen("hit_effect", inScene);
    GameObject& handlerObject = GameObject::Create("PLayerHandler");
    game::PLayerHandler& handler = handlerObject.AddComponent<game::PLayerHandler>();
    handler.AttackAffect = Ref<GameObject>(effects.Find("AttackAffect"));
    handler.HurtVignette = Ref<GameObject>(effects.Find("HurtVignette"));
    handler.LowHealthPulse = Ref<GameObject>(effects.Find("LowHealthPulse"));

    const BuiltScreen noticeScreen = BuildScreen("hunt_notices", inScene);
    game::HuntNotices& notices = noticeScreen.root().AddComponent<game::HuntNotices>();
    notices.staminaSlider = noticeScreen.Get<ui::Slider>("staminaSlider");
    notices.KillNotice = Ref<GameObject>(noticeScreen.Find("KillNotice"));
    // Over the success window, which opens as the mission pays its experience.
    const BuiltScreen levelUp = BuildScreen("level_up_notice", inScene);
    notices.LevelUpNotice = Ref<GameObject>(levelUp.Find("LevelUpNotice"));
    notices.txtLevelUpNotice = levelUp.Get<ui::Text>("txtLevelUpNotice");
    notices.HintPanel = Ref<GameObject>(noticeScreen.Find("HintPanel"));
    notices.txtHint = noticeScreen.Get<ui::Text>("txtHint");
    noticeScreen.root().AddComponent<game::FirstHuntHints>();

    GameObject& musicObject = GameObject::Create("HuntMusic");
    game::HuntMusic& huntMusic = musicObject.AddComponent<game::HuntMusic>();
    for (const auto& [layer, clip] : {std::pair{&huntMusic.calm, game::sounds::kCalmMusic},
                                      std::pair{&huntMusic.tense, game::sounds::kTenseMusic}}) {
        GameObject& voice =
            GameObject::Create(layer == &huntMusic.calm ? "MusicCalm" : "MusicTense");
        voice.transform().SetParent(&musicObject.transform(), false);
        engine::audio::AudioSource& source = voice.AddComponent<engine::audio::AudioSource>();
        source.SetClip(Clip(clip));
        *layer = Ref<engine::audio::AudioSource>(source);
    }

    GameObject::Create("CombatText").AddComponent<creature_ai::CombatText>();
}

}  // namespace content
