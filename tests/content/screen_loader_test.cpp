// Screen files read and checked: a valid one becomes its tree with the styles applied, and every
// fault stops the read with one message naming the file, the path in the tree and the member.

#include "content/screen_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "content/ui_styles.h"

namespace {

constexpr const char* kStyles = R"({
  "colors": {"button": [0.85, 0.55, 0.15, 1], "text": [0.97, 0.95, 0.9, 1]},
  "shapes": {"ui/button": {"width": 64, "height": 32, "cornerRadius": 8, "fill": "button",
                           "border": [0, 0, 0, 1], "borderWidth": 2}},
  "buttonStates": {"plain": {"normal": [1, 1, 1, 1], "highlighted": [0.9, 0.9, 0.9, 1],
                             "pressed": [0.7, 0.7, 0.7, 1], "disabled": [0.7, 0.7, 0.7, 0.5],
                             "multiplier": 1}},
  "styles": {
    "label": {"text": {"color": "text", "alignment": "MiddleCenter", "fontSize": 44,
                       "raycastTarget": false}},
    "button": {"image": {"color": "button"}, "button": {"states": "plain"}}
  }
})";

const content::ScreenContract kContract{
    "menu",
    true,
    {{"btnPlay", content::PartKind::Button}, {"btnPlay/Text", content::PartKind::Text}},
    {"Play"},
    {"maps"}};

class ScreenLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(content::LoadStyles(kStyles, "styles.json", styles), std::nullopt);
    }

    std::optional<std::string> Load(const std::string& text, content::ScreenFile& screen) {
        return content::LoadScreen(text, "content/ui/menu.json", kContract, styles, english,
                                   screen);
    }

    content::UiStyles styles;
    engine::TextTable english{{"menu.play", "PLAY"}, {"menu.title", "KESTROVA"}};
};

// The root's canvas and a play button whose caption takes its looks from a style.
std::string Screen(const std::string& button, const std::string& more = "") {
    return R"({"name": "MainMenu", "canvas": {"sortingOrder": 3}, "children": [)" + button + more +
           "]}";
}
const std::string kPlay =
    R"({"name": "btnPlay", "style": "button", "button": {"onClick": "Play"},
        "rect": {"anchor": [0.5, 0], "offset": [0, 260], "size": [460, 140]},
        "children": [{"name": "Text", "style": "label", "text": {"key": "menu.play", "fontSize": 64}}]})";

TEST_F(ScreenLoaderTest, AValidScreenTakesItsStylesAndItsOwnMembersOverThem) {
    content::ScreenFile screen;
    ASSERT_EQ(Load(Screen(kPlay, R"(, {"name": "Place{i}", "repeat": {"count": "maps",
                                        "step": [480, 0], "span": 1560, "align": "centred"}})"),
                   screen),
              std::nullopt);
    EXPECT_EQ(screen.label, "content/ui/menu.json");
    const content::ScreenNode& root = screen.root;
    ASSERT_TRUE(root.canvas.has_value());
    EXPECT_EQ(root.canvas->sortingOrder, 3);
    EXPECT_EQ(root.rect.anchorMin, glm::vec2(0.0f)) << "left out, a rectangle fills its parent";
    EXPECT_EQ(root.rect.anchorMax, glm::vec2(1.0f));
    ASSERT_EQ(root.children.size(), 2u);

    const content::ScreenNode& play = root.children[0];
    EXPECT_EQ(play.where, "children[0]");
    EXPECT_EQ(play.rect.anchorMin, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(play.rect.pivot, glm::vec2(0.5f, 0.0f)) << "an anchor is also the pivot";
    EXPECT_EQ(play.rect.offset, glm::vec2(0.0f, 260.0f));
    EXPECT_EQ(play.rect.size, glm::vec2(460.0f, 140.0f));
    ASSERT_TRUE(play.image && play.button);
    EXPECT_EQ(play.image->color, glm::vec4(0.85f, 0.55f, 0.15f, 1.0f));
    EXPECT_EQ(play.button->onClick, "Play");
    EXPECT_EQ(play.button->states.pressedColor, glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    const content::ScreenNode& caption = play.children.at(0);
    ASSERT_TRUE(caption.text);
    EXPECT_EQ(caption.text->key, "menu.play");
    EXPECT_EQ(caption.text->fontSize, 64) << "the node's own size over the style's";
    EXPECT_EQ(caption.text->alignment, engine::ui::TextAnchor::MiddleCenter);
    EXPECT_FALSE(caption.text->raycastTarget);
    EXPECT_EQ(content::NodesAt(root, "btnPlay/Text").size(), 1u);

    const content::ScreenNode& place = root.children[1];
    ASSERT_TRUE(place.repeat);
    EXPECT_EQ(place.repeat->countName, "maps");
    EXPECT_EQ(place.repeat->align, content::RepeatLook::Align::Centred);
}

TEST_F(ScreenLoaderTest, EveryFaultNamesTheFileThePathAndTheMember) {
    struct Case {
        std::string text;
        std::string message;  // after "content/ui/menu.json: "
    };
    const std::string bare = R"({"name": "btnPlay", "style": "button", "children": [
        {"name": "Text", "style": "label"}]})";
    const Case cases[] = {
        {"{", "not valid JSON"},
        {Screen(kPlay, R"(, {"name": "Title", "colour": "text"})"),
         "children[1].colour: unknown member"},
        {Screen(kPlay, R"(, {"style": "label"})"), "children[1].name: missing member"},
        {Screen(kPlay, R"(, {"name": "Title", "style": "lable"})"),
         "children[1].style: unknown style \"lable\""},
        {Screen(kPlay, R"(, {"name": "Title", "style": "label", "text": {"key": "menu.titel"}})"),
         "children[1].text.key: unknown text key \"menu.titel\" (content/strings/en.json has "
         "none)"},
        {Screen(kPlay, R"(, {"name": "Title", "style": "label", "text": {"fontSize": "big"}})"),
         "children[1].text.fontSize: must be an integer from 1 to 1000"},
        {Screen(kPlay, R"(, {"name": "Title", "style": "label", "text": {"colour": "text"}})"),
         "children[1].text.colour: unknown member"},
        {Screen(kPlay, R"(, {"name": "Title", "style": "label", "text": {"alignment": "Middle"}})"),
         "children[1].text.alignment: must be a text alignment: UpperLeft, UpperCenter, "
         "UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight"},
        {Screen(kPlay, R"(, {"name": "Lock", "image": {"sprite": "ui/padlock"}})"),
         "children[1].image.sprite: unknown sprite \"ui/padlock\" (the style sheet's shapes and "
         "the UI's pictures are ui/button, ui/radar_arrow, ui/lock, ui/vignette, ui/star)"},
        {Screen(kPlay, R"(, {"name": "Dim", "image": {"color": "grey"}})"),
         "children[1].image.color: unknown color \"grey\""},
        {Screen(kPlay, R"(, {"name": "Dim", "image": {"color": [0, 0, 2, 1]}})"),
         "children[1].image.color: must be a color's name or four numbers from 0 to 1, "
         "[r, g, b, a]"},
        {Screen(kPlay, R"(, {"name": "Title", "rect": {"anchor": [0.5, 1, 0], "size": [9, 9]}})"),
         "children[1].rect.anchor: must be two numbers from 0 to 1, [x, y]"},
        {Screen(kPlay, R"(, {"name": "Title", "rect": {"anchor": [0.5, 1]}})"),
         "children[1].rect.size: missing member"},
        {Screen(kPlay, R"(, {"name": "Title",
                             "rect": {"anchor": [0, 1], "anchorMax": [1, 1], "size": [9, 9]}})"),
         "children[1].rect: an anchor, or anchorMin and anchorMax, not both"},
        {Screen(kPlay,
                R"(, {"name": "btnExit", "style": "button", "button": {"onClick": "Exit"}})"),
         "children[1].button.onClick: unknown action \"Exit\" (the screen answers \"Play\")"},
        {Screen(kPlay, R"(, {"name": "btnExit", "style": "button", "button": {"states": "red"}})"),
         "children[1].button.states: unknown button states \"red\""},
        {Screen(kPlay, R"(, {"name": "Bar", "slider": {"fill": "Fill"}})"),
         "children[1].slider.fill: no child named \"Fill\""},
        {Screen(kPlay, R"(, {"name": "Place", "repeat": {"count": 3, "step": [1, 0]}})"),
         "children[1].name: a repeated node's name holds \"{i}\", each element's number"},
        {Screen(kPlay, R"(, {"name": "Place{i}"})"),
         "children[1].name: only a repeated node's name holds \"{i}\""},
        {Screen(kPlay, R"(, {"name": "Place{i}", "repeat": {"count": "groups", "step": [1, 0]}})"),
         "children[1].repeat.count: unknown count \"groups\" (the screen is given \"maps\")"},
        {Screen(kPlay, R"(, {"name": "Inner", "canvas": {"sortingOrder": 1}})"),
         "children[1].canvas: only a screen's root has a canvas"},
        {R"({"name": "MainMenu", "children": [)" + kPlay + "]}",
         "canvas: missing member (a window's root has its canvas)"},
        {Screen(R"({"name": "Title"})"),
         "no object \"btnPlay\" (the game's code needs a button of that name)"},
        {Screen(R"({"name": "btnPlay", "children": [{"name": "Text", "style": "label"}]})"),
         "children[0]: \"btnPlay\" must be a button (the game's code binds it)"},
        {Screen(kPlay, "," + bare), "2 objects named \"btnPlay\"; the game's code needs one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        content::ScreenFile screen;
        screen.name = "kept";
        const auto error = Load(c.text, screen);
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->starts_with("content/ui/menu.json: " + c.message)) << *error;
        EXPECT_EQ(screen.name, "kept") << "a faulty file changes nothing";
    }
}

TEST_F(ScreenLoaderTest, TheStyleSheetIsCheckedLikeTheScreens) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"colors": {"button": "orange"}, "shapes": {}, "buttonStates": {}, "styles": {}})",
         "styles.json: colors.button: unknown color \"orange\""},
        {R"({"colors": {}, "shapes": {}, "buttonStates": {"plain": {"normal": [1, 1, 1, 1]}},
             "styles": {}})",
         "styles.json: buttonStates.plain.highlighted: missing member"},
        {R"({"colors": {}, "shapes": {"ui/disc": {"width": 64, "height": 32, "cornerRadius": 20,
             "fill": [1, 1, 1, 1], "border": [1, 1, 1, 1], "borderWidth": 1}},
             "buttonStates": {}, "styles": {}})",
         "styles.json: shapes.ui/disc.cornerRadius: is more than half the shape's side"},
        {R"({"colors": {}, "shapes": {}, "buttonStates": {},
             "styles": {"label": {"text": {"key": "menu.play"}}}})",
         "styles.json: styles.label.text.key: a style gives no text, only how a text looks"},
        {R"({"colors": {}, "shapes": {}, "buttonStates": {}, "styles": {"label": {"txt": {}}}})",
         "styles.json: styles.label.txt: unknown member"},
        {R"({"colors": {}, "shapes": {}, "buttonStates": {}, "styles": {}, "fonts": {}})",
         "styles.json: fonts: unknown member"},
        {R"({"colors": {}, "buttonStates": {}, "styles": {}})",
         "styles.json: shapes: missing member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        content::UiStyles read;
        EXPECT_EQ(content::LoadStyles(c.text, "styles.json", read), c.message);
    }
}

}  // namespace
