#include "content/main_menu_scene.h"

#include "content/adverts_setup.h"
#include "content/generated_sounds.h"
#include "content/menu_showcase.h"
#include "content/menu_windows.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"
#include "game/frontend/my_initializer.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/state/characters_data.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/init_manager.h"
#include "game/state/player_data.h"
#include "game/state/player_data_manager.h"

namespace content {
namespace {

engine::audio::AudioSource& Source(const char* name, engine::GameObject& parent) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    return object.AddComponent<engine::audio::AudioSource>();
}

// A run without sound (game tests) builds the menu without clips.
engine::Ref<engine::audio::AudioClip> Clip(std::string_view name) {
    auto* audio = engine::Engine::Current().GetModule<engine::audio::AudioModule>();
    return audio ? audio->clips().Find(name) : nullptr;
}

void BuildSound() {
    engine::GameObject& object = engine::GameObject::Create("SoundManager");
    game::SoundManager& sound = object.AddComponent<game::SoundManager>();
    sound.audiosource = Source("audiosource", object);
    // In Audio order: the position is what a click names.
    sound.ButtonSounds = {{game::SoundManager::play, Clip(kClickPlaySound)},
                          {game::SoundManager::other, Clip(kClickOtherSound)}};
    sound.BackGroundSounds = {{game::SoundManager::play, Clip(kMenuMusic)}};
    engine::audio::AudioSource& music = Source("Music", object);
    music.SetClip(sound.BackGroundSounds[0].audio);
    music.SetLoop(true);
    // It starts once the manager's Start has set the stored volume: a sound
    // takes the volume its source has at the frame's audio update.
    music.SetPlayOnAwake(true);
    sound.Music = music;
}

// The builder, with the showcase's camera and the place of the animal behind the main menu.
void BuildMenuBuilder(const MenuAssets& assets) {
    const MenuWindows& windows = MenuTemplates(assets);
    engine::GameObject& place = engine::GameObject::Create("loc");
    engine::GameObject& camera = BuildMenuShowcase(place.transform());
    engine::GameObject& object = engine::GameObject::Create("UIManager");
    game::UIManager& builder = object.AddComponent<game::UIManager>();
    builder.menuObj = windows.mainMenu;
    builder.winTopPanel = windows.topPanel;
    builder.characterSelectionObj = windows.characterSelection;
    builder.winMapSelection = windows.mapSelection;
    builder.winLoading = windows.loading;
    builder.CharacterList = windows.models;
    builder.cam = camera;
    builder.loc = place.transform();
}

}  // namespace

void BuildMainMenu(game::MapsData& campaign, game::CharactersData& catalogue,
                   game::PlayerData& profile, const std::vector<SkillContent>& skills,
                   const EconomyContent& economy) {
    // The scene's creation callbacks run once the builder returns, so the
    // navigator and the bootstrap find their asset references set.
    engine::GameObject& manager = engine::GameObject::Create("GameManager");
    // The registry first: in a menu loaded again its creation callback removes
    // the copy before anything else on it is looked up.
    manager.AddComponent<game::ScreenManager>();
    manager.AddComponent<game::CoinManager>();
    manager.AddComponent<game::DiamondManager>();
    manager.AddComponent<game::EventHandlerMaps>().dontDestroy = true;
    manager.AddComponent<game::PlayerDataManager>().playerData = profile;
    game::MyInitializer& bootstrap = manager.AddComponent<game::MyInitializer>();
    bootstrap.mapsData = campaign;
    bootstrap.charactersData = catalogue;
    bootstrap.playerData = profile;
    bootstrap.gift = economy.firstRunGift;
    manager.AddComponent<game::InitManager>();
    AddAdverts(manager, economy.advertReward);

    // After the bootstrap, whose start callback runs first: on a first run it
    // stores the volumes the sound manager's start then applies.
    BuildSound();
    BuildMenuBuilder({campaign, catalogue, profile, skills, economy});
}

}  // namespace content
