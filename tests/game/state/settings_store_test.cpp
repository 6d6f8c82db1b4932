#include "game/state/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/storage_status.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::GamepadButton;
using engine::KeyCode;
using game::BoundAction;
using game::Settings;
using game::SettingsStore;
using game::WindowMode;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Names in `folder` that start with `prefix`.
std::vector<std::string> Copies(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            found.push_back(name);
        }
    }
    return found;
}

Settings Defaults() {
    Settings defaults;
    defaults.bindings = {
        {"forward", {KeyCode::W, KeyCode::UpArrow}, GamepadButton::DPadUp},
        {"attack", {KeyCode::Space, std::nullopt}, GamepadButton::A},
        {"skill1", {KeyCode::Alpha1, std::nullopt}, GamepadButton::X},
    };
    return defaults;
}

class SettingsStoreTest : public testing::Test {
protected:
    SettingsStoreTest() { engine::storage::StorageStatus::Use(&status); }
    ~SettingsStoreTest() override { engine::storage::StorageStatus::Use(nullptr); }

    std::filesystem::path file() const { return SettingsStore::File(folder.path()); }
    SettingsStore Reloaded() const {
        SettingsStore store;
        store.Load(folder.path(), Defaults());
        return store;
    }

    testing_support::TempDir folder;
    engine::storage::StorageStatus status;
    engine::LogCapture log;
};

TEST_F(SettingsStoreTest, AFreshFolderReadsTheDefaultsAndWritesNothingUntilAChange) {
    SettingsStore store = Reloaded();
    EXPECT_EQ(store.values(), Defaults());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(file()));

    store.SetWindowMode(WindowMode::Borderless);
    store.SetResolution({1920, 1080});
    store.SetVsync(false);
    store.SetUiScale(1.25f);
    store.SetCameraSensitivity(2.5f);
    store.SetInvertCamera(true);
    store.SetLanguage("pseudo");
    store.MarkHintSeen("firstBite");
    store.MarkHintSeen("firstBite");
    EXPECT_EQ(store.BindKey("attack", 1, KeyCode::F), std::nullopt);
    EXPECT_EQ(store.BindButton("skill1", GamepadButton::Y), std::nullopt);

    const SettingsStore again = Reloaded();
    EXPECT_EQ(again.values(), store.values());
    EXPECT_EQ(again.values().hintsSeen, std::vector<std::string>{"firstBite"});
    EXPECT_TRUE(again.HintSeen("firstBite"));
    EXPECT_FALSE(again.HintSeen("firstKill"));
    EXPECT_EQ(ReadText(file()), R"({
    "window": {
        "mode": "borderless",
        "width": 1920,
        "height": 1080,
        "vsync": false
    },
    "uiScale": 1.25,
    "camera": {
        "sensitivity": 2.5,
        "invert": true
    },
    "language": "pseudo",
    "bindings": {
        "forward": {
            "keys": [
                "w",
                "up"
            ],
            "gamepad": "dpad up"
        },
        "attack": {
            "keys": [
                "space",
                "f"
            ],
            "gamepad": "a"
        },
        "skill1": {
            "keys": [
                "1",
                null
            ],
            "gamepad": "y"
        }
    },
    "hintsSeen": [
        "firstBite"
    ]
}
)");
    EXPECT_TRUE(Copies(folder.path(), "settings.json.").empty());
}

TEST_F(SettingsStoreTest, BindingsRefuseConflictsAndTheBackKeyAndResetToTheDefaults) {
    engine::Engine engine;
    SettingsStore store = Reloaded();
    store.ApplyBindings();

    // A key another action holds is refused, naming that action; nothing changes.
    const auto taken = store.BindKey("attack", 0, KeyCode::W);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->action, "forward");
    EXPECT_EQ(store.BindButton("attack", GamepadButton::X)->action, "skill1");
    EXPECT_EQ(store.BindKey("attack", 0, KeyCode::Escape)->action, "");
    EXPECT_EQ(store.BindButton("attack", GamepadButton::Start)->action, "");
    EXPECT_EQ(store.values(), Defaults());
    EXPECT_FALSE(std::filesystem::exists(file()));

    // The key in the action's other slot moves; a free key takes the slot at once.
    EXPECT_EQ(store.BindKey("forward", 0, KeyCode::UpArrow), std::nullopt);
    EXPECT_EQ(store.Binding("forward")->keys,
              (std::array<std::optional<KeyCode>, 2>{KeyCode::UpArrow, std::nullopt}));
    EXPECT_EQ(store.BindKey("attack", 0, KeyCode::W), std::nullopt);
    engine::Input::SetKey(KeyCode::W, true);
    engine.RunFrame();
    EXPECT_TRUE(engine::Input::GetAction("attack"));
    EXPECT_TRUE(engine::Input::GetActionDown("attack"));
    EXPECT_FALSE(engine::Input::GetAction("forward"));

    EXPECT_TRUE(store.ResetBindings());
    EXPECT_EQ(store.values().bindings, Defaults().bindings);
    EXPECT_TRUE(engine::Input::GetAction("forward"));
    EXPECT_FALSE(engine::Input::GetAction("attack"));
    EXPECT_EQ(Reloaded().values().bindings, Defaults().bindings);
}

TEST_F(SettingsStoreTest, ADamagedFileIsSetAsideAndTheDefaultsHold) {
    for (const char* damaged : {"", "{\"window\": {", "[1, 2]", "\xff\xfe garbage"}) {
        WriteText(file(), damaged);
        log.Clear();
        SettingsStore store = Reloaded();
        EXPECT_EQ(store.values(), Defaults()) << damaged;
        EXPECT_FALSE(std::filesystem::exists(file())) << damaged;
        ASSERT_EQ(Copies(folder.path(), "settings.json.corrupt-").size(), 1u) << damaged;
        const auto copy = folder.path() / Copies(folder.path(), "settings.json.corrupt-")[0];
        EXPECT_EQ(ReadText(copy), damaged);
        const auto lines = log.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
            return line.level == engine::LogLevel::Error &&
                   line.text.find(file().string()) != std::string::npos &&
                   line.text.find(copy.filename().string()) != std::string::npos;
        })) << damaged;
        std::filesystem::remove(copy);
    }
}

TEST_F(SettingsStoreTest, RepairsWarnAndKeepTheFileAsideOnceBeforeItIsWrittenOver) {
    const std::string stored = R"({
    "window": {"mode": "huge", "width": 99999, "height": 900, "vsync": "yes"},
    "uiScale": 7,
    "camera": {"sensitivity": 2.0, "invert": 1, "roll": true},
    "language": "../etc",
    "bindings": {
        "forward": {"keys": ["q", "q"], "gamepad": "start"},
        "attack": {"keys": ["q", "nope"], "gamepad": "x"},
        "skill1": {"keys": "1"},
        "jump": {"keys": ["j"]}
    },
    "hintsSeen": ["firstBite", 3, "firstBite"]
})";
    WriteText(file(), stored);
    SettingsStore store = Reloaded();
    Settings expected = Defaults();
    expected.resolution.y = 900;
    expected.cameraSensitivity = 2.0f;
    expected.bindings[0].keys = {KeyCode::Q, std::nullopt};
    expected.bindings[1].keys = {std::nullopt, std::nullopt};
    expected.bindings[2].button = std::nullopt;  // its X went to attack, listed before it
    expected.bindings[1].button = GamepadButton::X;
    expected.hintsSeen = {"firstBite"};
    EXPECT_EQ(store.values(), expected);

    const std::string source = file().string() + ": member ";
    for (const char* line : {
             "\"window.mode\" is not \"windowed\", \"fullscreen\" or \"borderless\"; it reads as "
             "\"windowed\"",
             "\"window.width\" is not a whole number from 160 to 16384; it reads as 1280",
             "\"window.vsync\" is not true or false; it reads as true",
             "\"uiScale\" is not a number from 0.5 to 2.0; it reads as 1.0",
             "\"camera.invert\" is not true or false; it reads as false",
             "\"language\" is not a language code; it reads as \"en\"",
             "\"bindings.forward.gamepad\" is not a gamepad button the game lets an action "
             "have; it reads as \"dpad up\"",
             "\"bindings.attack.keys[1]\" is not a key the game lets an action have; it reads as "
             "none",
             "\"bindings.attack.keys[0]\" is bound to another action too; it reads as none",
             "\"bindings.skill1.gamepad\" is bound to another action too; it reads as none",
             "\"hintsSeen[1]\" is not the name of a hint; it is left out",
         }) {
        EXPECT_TRUE(log.Contains(source + line)) << line;
    }
    EXPECT_TRUE(Copies(folder.path(), "settings.json.").empty());

    // The first write keeps the file as it was read; later ones do not copy it again.
    store.SetVsync(false);
    const auto kept = Copies(folder.path(), "settings.json.before-repair-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(folder.path() / kept[0]), stored);
    store.SetVsync(true);
    EXPECT_EQ(Copies(folder.path(), "settings.json.before-repair-").size(), 1u);
    EXPECT_EQ(Reloaded().values(), store.values());
}

TEST_F(SettingsStoreTest, AnOldFoldersWindowFileStandsInUntilTheSettingsAreSaved) {
    WriteText(SettingsStore::OldWindowFile(folder.path()),
              R"({"width": 1600, "height": 900, "fullscreen": true})");
    SettingsStore store = Reloaded();
    EXPECT_EQ(store.values().resolution, glm::ivec2(1600, 900));
    EXPECT_EQ(store.values().windowMode, WindowMode::Borderless);

    // The window left as it was writes nothing; left smaller and windowed, settings.json
    // holds it from then on.
    EXPECT_TRUE(store.KeepWindow({1600, 900}, WindowMode::Borderless));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(store.KeepWindow({1024, 768}, WindowMode::Windowed));
    WriteText(SettingsStore::OldWindowFile(folder.path()), R"({"width": 800, "height": 600})");
    const SettingsStore again = Reloaded();
    EXPECT_EQ(again.values().resolution, glm::ivec2(1024, 768));
    EXPECT_EQ(again.values().windowMode, WindowMode::Windowed);
}

TEST_F(SettingsStoreTest, AFailedWriteIsReportedKeptInTheRunAndWrittenAgainLater) {
    SettingsStore store = Reloaded();
    std::filesystem::create_directory(file());  // a folder where the file belongs
    EXPECT_FALSE(store.SetUiScale(1.5f));
    EXPECT_TRUE(store.unsaved());
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(store.values().uiScale, 1.5f);
    EXPECT_FALSE(store.Flush());

    std::filesystem::remove(file());
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(status.ok());
    EXPECT_EQ(Reloaded().values().uiScale, 1.5f);
}

}  // namespace
