// Screen files are content: a player's copies in KESTROVA_CONTENT_DIR, with every rectangle and
// every text key changed, make the game build its widget tree as they say, without a rebuild.
// The test places each node of each file on the screen itself (anchors, pivot, size and offset
// within its parent, from the screen's canvas down) and reads the built tree through the control
// protocol's `ui` op, screen by screen as a player meets them: first with the game's own files,
// then with the changed copies.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/screen_contracts.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The headless screen, 1280x720, shows the 1920x1080 reference at two thirds.
constexpr double kCanvasScale = 2.0 / 3.0;
// The `ui` op's rectangles are those of the game's float layout.
constexpr double kSlack = 0.6;

struct Box {
    glm::dvec2 min{0.0};
    glm::dvec2 size{0.0};
};

struct RectValues {
    glm::dvec2 anchorMin{0.0}, anchorMax{1.0}, pivot{0.5}, size{0.0}, offset{0.0};
};

glm::dvec2 Pair(const Json& value) {
    return {value[0].get<double>(), value[1].get<double>()};
}

Json PairJson(glm::dvec2 value) {
    return Json::array({value.x, value.y});
}

// A node's rectangle as its file gives it; left out, it fills its parent.
RectValues RectOf(const Json& node) {
    RectValues rect;
    if (!node.contains("rect")) {
        return rect;
    }
    const Json& r = node["rect"];
    if (r.contains("anchor")) {
        rect.anchorMin = rect.anchorMax = Pair(r["anchor"]);
        rect.pivot = r.contains("pivot") ? Pair(r["pivot"]) : rect.anchorMin;
    } else {
        rect.anchorMin = Pair(r["anchorMin"]);
        rect.anchorMax = Pair(r["anchorMax"]);
        rect.pivot = r.contains("pivot") ? Pair(r["pivot"]) : glm::dvec2(0.5);
    }
    rect.size = r.contains("size") ? Pair(r["size"]) : glm::dvec2(0.0);
    rect.offset = r.contains("offset") ? Pair(r["offset"]) : glm::dvec2(0.0);
    return rect;
}

// The rectangle within its parent's: the anchors span part of the parent, the size adds to it,
// and the pivot stands `offset` from its place between the anchors.
Box Place(const Box& parent, const RectValues& r) {
    const glm::dvec2 low = parent.min + r.anchorMin * parent.size;
    const glm::dvec2 high = parent.min + r.anchorMax * parent.size;
    Box box;
    box.size = high - low + r.size;
    const glm::dvec2 pivot = low + (high - low) * r.pivot + r.offset;
    box.min = pivot - r.pivot * box.size;
    return box;
}

// The elements of a node: one, or one for each of its repeat's count, each placed in turn.
std::vector<std::pair<std::string, RectValues>> Elements(const Json& node,
                                                         const std::map<std::string, int>& counts) {
    const RectValues rect = RectOf(node);
    const std::string name = node["name"];
    if (!node.contains("repeat")) {
        return {{name, rect}};
    }
    const Json& repeat = node["repeat"];
    const int n = repeat["count"].is_number() ? repeat["count"].get<int>()
                                              : counts.at(repeat["count"].get<std::string>());
    std::vector<std::pair<std::string, RectValues>> elements;
    for (int i = 0; i < n; ++i) {
        RectValues placed = rect;
        if (repeat.contains("cells")) {
            const Json& cells = repeat["cells"];
            const int axis = cells["axis"] == "x" ? 0 : 1;
            const double from = cells["from"], to = cells["to"];
            const double cell = std::abs(to - from) / n;
            const double low = from <= to ? from + cell * i : from - cell * (i + 1);
            placed.anchorMin[axis] = low + cell * rect.anchorMin[axis];
            placed.anchorMax[axis] = low + cell * rect.anchorMax[axis];
        } else {
            glm::dvec2 step = Pair(repeat["step"]);
            const double length = glm::length(step);
            const double span = repeat.value("span", 0.0);
            if (span > 0.0 && length * n > span) {
                step *= span / (length * n);
            }
            const std::string align = repeat.value("align", "first");
            const double shift = align == "first" ? 0.0 : align == "cells" ? 0.5 : 0.5 - n / 2.0;
            placed.offset = rect.offset + step * (i + shift);
            if (repeat.value("keepGap", false)) {
                placed.size -= glm::abs(Pair(repeat["step"])) - glm::abs(step);
            }
        }
        std::string element = name;
        element.replace(element.find("{i}"), 3, std::to_string(i));
        elements.emplace_back(element, placed);
    }
    return elements;
}

// How a screen's root stands on the screen: on its own canvas, the whole screen; as a panel,
// by its rectangle within the object it is built under; or where the code puts it (a mission
// group button), its descendants then checked against it.
enum class Mount { Canvas, Panel, Placed };

struct Shown {
    std::string file;  // of content/data/ui, without ".json"
    std::string root;  // the root's path in the game
    Mount mount = Mount::Canvas;
    std::string parent = {};  // a panel's: the path of the object it is built under
};

// One object the files make, as the game shows it.
struct Seen {
    std::string file;
    std::string path;
    Box expected;
    Box actual;
    std::string key;   // its text's key, if it has one
    std::string text;  // what it shows
    Json node;         // as its file has it
};

class Game {
public:
    Game(const fs::path& content, const fs::path& data)
        : m_process(KestrovaProcess::ControlArgs(data), data / "stderr",
                    {"KESTROVA_CONTENT_DIR=" + content.string()}) {}

    Json Do(const std::string& op, Json arguments = Json::object()) {
        arguments["op"] = op;
        return m_process.Request(arguments.dump());
    }
    void Step(int frames) { Do("step", {{"frames", frames}}); }
    void Click(const std::string& path, int frames = 3) {
        const Json reply = Do("click", {{"path", path}});
        EXPECT_EQ(reply["ok"], true) << reply.dump();
        Step(frames);
    }
    void Tap(const std::string& key) {
        Do("key", {{"key", key}, {"down", true}});
        Step(1);
        Do("key", {{"key", key}, {"down", false}});
        Step(2);
    }
    // The object's rectangle on the screen and its text; none when it is not shown.
    std::optional<std::pair<Box, std::string>> Widget(const std::string& path) {
        const Json reply = Do("ui", {{"path", path}});
        if (reply["ok"] != true) {
            ADD_FAILURE() << path << ": " << reply.dump();
            return std::nullopt;
        }
        if (reply["active"] != true) {
            return std::nullopt;
        }
        std::pair<Box, std::string> widget;
        for (const Json& w : reply["widgets"]) {
            if (w["type"] == "RectTransform") {
                widget.first = {{w["rect"][0], w["rect"][1]}, {w["rect"][2], w["rect"][3]}};
            } else if (w["type"] == "Text") {
                widget.second = w["text"];
            }
        }
        return widget;
    }
    void Quit() {
        Do("quit");
        EXPECT_EQ(m_process.WaitExit(), 0) << m_process.ErrorOutput();
    }

private:
    KestrovaProcess m_process;
};

// Reads the files a run plays with and looks at what the game made of them.
class Looker {
public:
    Looker(Game& game, fs::path ui, std::map<std::string, int> counts)
        : m_game(game), m_ui(std::move(ui)), m_counts(std::move(counts)) {
        const Json styles = Json::parse(std::ifstream(m_ui / "styles.json"));
        for (const auto& [name, style] : styles["styles"].items()) {
            m_styles[name] = style;
        }
    }

    void Look(const Shown& shown) {
        SCOPED_TRACE(shown.file + " at " + shown.root);
        const Json file = Json::parse(std::ifstream(m_ui / (shown.file + ".json")));
        const auto root = m_game.Widget(shown.root);
        ASSERT_TRUE(root.has_value()) << shown.root << " is not shown";
        const Box screen = root->first;
        Box local;  // canvas units
        std::function<Box(const Box&)> toScreen = [](const Box& box) {
            return Box{box.min * kCanvasScale, box.size * kCanvasScale};
        };
        switch (shown.mount) {
            case Mount::Canvas:
                local = {screen.min / kCanvasScale, screen.size / kCanvasScale};
                break;
            case Mount::Panel: {
                const auto parent = m_game.Widget(shown.parent);
                ASSERT_TRUE(parent.has_value()) << shown.parent;
                local = Place({parent->first.min / kCanvasScale, parent->first.size / kCanvasScale},
                              RectOf(file));
                Record(shown.file, file, shown.root, toScreen(local), *root);
                break;
            }
            case Mount::Placed: {
                local = {glm::dvec2(0.0), RectOf(file).size};
                const glm::dvec2 scale = screen.size / local.size;
                toScreen = [screen, scale](const Box& box) {
                    return Box{screen.min + box.min * scale, box.size * scale};
                };
                break;
            }
        }
        Walk(shown.file, file, shown.root, local, toScreen);
        m_files.insert(shown.file);
    }

    const std::vector<Seen>& seen() const { return m_seen; }
    const std::set<std::string>& files() const { return m_files; }

private:
    // The children a slider moves itself: its fill and its handle.
    std::set<std::string> SliderParts(const Json& node) const {
        std::set<std::string> parts;
        for (const Json* slider :
             {node.contains("slider") ? &node["slider"] : nullptr,
              node.contains("style") && m_styles.at(node["style"]).contains("slider")
                  ? &m_styles.at(node["style"])["slider"]
                  : nullptr}) {
            if (slider != nullptr) {
                for (const char* part : {"fill", "handle"}) {
                    if (slider->contains(part)) {
                        parts.insert((*slider)[part].get<std::string>());
                    }
                }
            }
        }
        return parts;
    }

    void Record(const std::string& file, const Json& node, const std::string& path,
                const Box& expected, const std::pair<Box, std::string>& actual) {
        const std::string key = node.contains("text") ? node["text"].value("key", "") : "";
        m_seen.push_back({file, path, expected, actual.first, key, actual.second, node});
    }

    void Walk(const std::string& file, const Json& node, const std::string& path, const Box& local,
              const std::function<Box(const Box&)>& toScreen) {
        if (!node.contains("children")) {
            return;
        }
        const std::set<std::string> moved = SliderParts(node);
        for (const Json& child : node["children"]) {
            for (const auto& [name, rect] : Elements(child, m_counts)) {
                const std::string childPath = path + "/" + name;
                const auto actual = m_game.Widget(childPath);
                if (!actual || moved.contains(name)) {
                    continue;  // not shown, or placed by its slider
                }
                const Box placed = Place(local, rect);
                Record(file, child, childPath, toScreen(placed), *actual);
                Walk(file, child, childPath, placed, toScreen);
            }
        }
    }

    Game& m_game;
    fs::path m_ui;
    std::map<std::string, int> m_counts;
    std::map<std::string, Json> m_styles;
    std::vector<Seen> m_seen;
    std::set<std::string> m_files;
};

// Every screen as a player meets it, from the splash to the failure window.
void Tour(Game& game, Looker& look) {
    game.Do("resize", {{"width", 1280}, {"height", 720}});
    game.Step(1);
    look.Look({"splash", "Splash"});
    game.Step(20);
    look.Look({"main_menu", "MainMenu"});  // the privacy notice over the menu
    game.Click("btnAccept");
    look.Look({"main_menu", "MainMenu"});
    game.Click("btnExit");
    look.Look({"exit_dialog", "winExit"});
    game.Click("btnNo");

    game.Click("MainMenu/btnPlay", 10);
    look.Look({"character_selection", "CharacterSelection"});
    look.Look({"top_panel", "winTopPanel"});
    game.Click("btnTab1");
    look.Look({"attribute_panel", "winAttribute/AttributeManager", Mount::Panel, "winAttribute"});
    game.Click("btnTab2");
    look.Look({"skills_panel", "winSkills/SkillsManager", Mount::Panel, "winSkills"});
    game.Click("btnTab0");
    game.Click("btnSettings");
    look.Look({"settings", "winSettings"});
    game.Click("winSettings/Panel/btnBack");

    game.Click("btnMaps", 5);
    look.Look({"map_screen", "MapManager"});
    look.Look({"mission_group_button", "MissionGroupButton0", Mount::Placed});
    game.Click("MissionGroupButton2");
    look.Look({"map_screen", "MapManager"});  // a survival group's texts
    game.Click("MissionGroupButton0");
    game.Click("btnMapList");
    look.Look({"map_screen", "MapManager"});  // the map list
    look.Look({"map_button", "MapPlace0/MapButton0", Mount::Panel, "MapPlace0"});
    game.Click("MapButton0");

    game.Step(150);  // the networks load their first adverts in two seconds
    game.Click("btnGoldReward", 10);
    look.Look({"advert_overlay", "AdvertOverlay"});
    game.Step(120);  // plays for two seconds, then a toast says what it paid
    look.Look({"toast", "Toast"});
    game.Step(150);

    game.Click("btnStart", 1);
    look.Look({"loading", "winLoading"});
    game.Step(60);
    look.Look({"briefing", "DailogCanvas"});
    look.Look({"hud", "winTopGamePlay"});
    look.Look({"hit_effect", "HitEffectCanvas"});
    game.Click("btnCloseBriefing", 5);
    look.Look({"hud", "winTopGamePlay"});
    look.Look({"radar", "miniMap/Radar", Mount::Panel, "winTopGamePlay/miniMap"});
    look.Look({"skill_bar", "winTopGamePlay/SkillBar", Mount::Panel, "winTopGamePlay"});
    look.Look({"touch_controls", "MObileCanvas"});
    look.Look({"target_icons", "TargetAiCanvas"});
    look.Look({"target_icon", "AiImagePosition0/AiImage", Mount::Panel, "AiImagePosition0"});
    look.Look({"hunt_notices", "HuntNotices"});  // the first hint shows
    game.Tap("escape");                          // the spawn-by-ID tool is on in these runs
    look.Look({"spawn_id_panel", "Vorn UI"});
    game.Tap("escape");

    game.Click("btnPause");
    look.Look({"win_pause", "winPause"});
    game.Click("btnResume");
    const Json state = game.Do("state");
    for (const Json& creature : state["creatures"]) {
        if (creature["target"] == true) {
            game.Do("kill", {{"id", creature["id"]}});
        }
    }
    game.Step(240);
    look.Look({"win_level_up", "winLevelUp"});
    look.Look({"level_up_notice", "LevelUpCanvas"});
    game.Click("btnRetart", 60);
    game.Click("btnCloseBriefing", 5);
    game.Do("hurt_player", {{"amount", 1000000}});
    game.Step(240);
    look.Look({"win_level_failed", "winLevelFailed"});
    game.Quit();
}

// The code writes only the texts it binds (a balance, a name, a price), which show their key's
// text only until it does.
bool WrittenByCode(const Seen& seen) {
    const std::string name = seen.node["name"];
    for (const content::ScreenPart& part : content::ContractOf(seen.file).parts) {
        const std::size_t slash = part.path.rfind('/');
        if (part.kind == content::PartKind::Text &&
            part.path.substr(slash == std::string::npos ? 0 : slash + 1) == name) {
            return true;
        }
    }
    return false;
}

// The repeat counts the game gives, from its content.
std::map<std::string, int> Counts(const fs::path& content) {
    const Json campaign = Json::parse(std::ifstream(content / "campaign.json"));
    std::size_t groups = 0;
    for (const Json& map : campaign["maps"]) {
        groups = std::max(groups, map["missionGroups"].size());
    }
    const Json skills = Json::parse(std::ifstream(content / "skills.json"));
    return {{"maps", static_cast<int>(campaign["maps"].size())},
            {"missionGroups", static_cast<int>(groups)},
            {"skills", static_cast<int>(skills["skills"].size())}};
}

// The text of a key of a strings file: "menu.play" is {"menu": {"play": ...}}.
std::string TextOf(const Json& strings, const std::string& key) {
    const Json* at = &strings;
    for (std::size_t start = 0;;) {
        const std::size_t dot = key.find('.', start);
        at = &(*at)[key.substr(start, dot - start)];
        if (dot == std::string::npos) {
            return at->get<std::string>();
        }
        start = dot + 1;
    }
}

// Every rectangle moved and resized, a little differently for each node, and every text key
// replaced by one of its own, whose text is the old one with the node's number.
void Change(Json& node, int& number, Json& texts, const Json& english, bool canvasRoot) {
    const int k = number++;
    const glm::dvec2 move{2.0 + k % 5, -1.0 - k % 4};
    const glm::dvec2 grow{4.0 + k % 3, 2.0};
    if (!canvasRoot) {  // a canvas's root is the screen, whatever its file says
        if (!node.contains("rect")) {
            node["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}};
        }
        Json& rect = node["rect"];
        rect["offset"] =
            PairJson((rect.contains("offset") ? Pair(rect["offset"]) : glm::dvec2(0.0)) + move);
        rect["size"] =
            PairJson((rect.contains("size") ? Pair(rect["size"]) : glm::dvec2(0.0)) + grow);
    }
    if (node.contains("text") && node["text"].contains("key")) {
        const std::string key = node["text"]["key"];
        const std::string own = "n" + std::to_string(k);
        texts[own] = TextOf(english, key) + " " + std::to_string(k);
        node["text"]["key"] = "e2e." + own;
    }
    if (node.contains("children")) {
        for (Json& child : node["children"]) {
            Change(child, number, texts, english, false);
        }
    }
}

TEST(ScreenFiles, EveryChangedRectangleAndTextKeyShowsInTheWidgetTreeWithoutARebuild) {
    const fs::path source = KESTROVA_CONTENT_SOURCE;
    const std::map<std::string, int> counts = Counts(source);
    // Both runs turn the spawn-by-ID tool on, so its panel shows: a folder with that one file
    // plays everything else built in.
    testing_support::TempDir original;
    Json spawner = Json::parse(std::ifstream(source / "spawner.json"));
    spawner["UseSpawnIDs"] = true;
    std::ofstream(original.path() / "spawner.json") << spawner.dump();

    testing_support::TempDir changed;
    fs::copy(original.path() / "spawner.json", changed.path() / "spawner.json");
    fs::create_directories(changed.path() / "ui");
    fs::create_directories(changed.path() / "strings");
    Json english = Json::parse(std::ifstream(source / "strings" / "en.json"));
    Json texts = Json::object();
    int number = 0;
    for (const auto& entry : fs::directory_iterator(source / "ui")) {
        Json file = Json::parse(std::ifstream(entry.path()));
        if (entry.path().filename() != "styles.json") {
            Change(file, number, texts, english, file.contains("canvas") && !file.contains("rect"));
        }
        std::ofstream(changed.path() / "ui" / entry.path().filename()) << file.dump(2);
    }
    Json strings = english;
    strings["e2e"] = texts;
    std::ofstream(changed.path() / "strings" / "en.json") << strings.dump(2);

    // The game's own files: every object stands where its file puts it, and each text shows
    // its key's, unless the code writes it (a balance, a name).
    std::set<std::string> placed;
    {
        testing_support::TempDir data;
        Game game(original.path(), data.path());
        Looker look(game, source / "ui", counts);
        Tour(game, look);
        for (const Seen& seen : look.seen()) {
            SCOPED_TRACE(seen.path);
            EXPECT_NEAR(seen.actual.min.x, seen.expected.min.x, kSlack);
            EXPECT_NEAR(seen.actual.min.y, seen.expected.min.y, kSlack);
            EXPECT_NEAR(seen.actual.size.x, seen.expected.size.x, kSlack);
            EXPECT_NEAR(seen.actual.size.y, seen.expected.size.y, kSlack);
            placed.insert(seen.path);
        }
    }
    // ... and the changed copies, without a rebuild.
    testing_support::TempDir data;
    Game game(changed.path(), data.path());
    Looker look(game, changed.path() / "ui", counts);
    Tour(game, look);
    std::size_t followedTexts = 0;
    for (const Seen& seen : look.seen()) {
        SCOPED_TRACE(seen.path);
        EXPECT_TRUE(placed.contains(seen.path)) << "shown only with the changed files";
        EXPECT_NEAR(seen.actual.min.x, seen.expected.min.x, kSlack);
        EXPECT_NEAR(seen.actual.min.y, seen.expected.min.y, kSlack);
        EXPECT_NEAR(seen.actual.size.x, seen.expected.size.x, kSlack);
        EXPECT_NEAR(seen.actual.size.y, seen.expected.size.y, kSlack);
        if (seen.key.starts_with("e2e.") && !WrittenByCode(seen)) {
            EXPECT_EQ(seen.text, texts[seen.key.substr(4)]) << "the text of its new key";
            ++followedTexts;
        }
    }
    // Each file the tour meets was looked at, every one but the creatures' health bars (a
    // canvas in the world, whose place on the screen follows its animal).
    for (const auto& entry : fs::directory_iterator(source / "ui")) {
        const std::string file = entry.path().stem();
        if (file != "styles" && file != "creature_health_bar") {
            EXPECT_TRUE(look.files().contains(file)) << file << " was not looked at";
        }
    }
    EXPECT_GE(look.seen().size(), 300u);
    EXPECT_GE(followedTexts, 60u);
}

}  // namespace
}  // namespace e2e
