#include "engine/ui/ui_module.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/ui_canvas.h"

namespace engine::ui {
namespace {

using testing_support::AddCanvas;
using testing_support::AddImage;
using testing_support::AddRect;
using testing_support::UiWorld;

// Each image in the ordering check gets its own red value, so the list of reds tells which image
// each command came from.
std::vector<float> Reds(const DrawList& list) {
    std::vector<float> reds;
    for (const DrawCommand& c : list.commands) {
        reds.push_back(c.color.r);
    }
    return reds;
}

// Each quad with what draws it, in drawing order, whatever commands carry them.
struct DrawnQuad {
    std::array<glm::vec2, 4> corners;
    DrawKind kind;
    int texture;
    glm::vec4 color;
    bool clipped;
    bool operator==(const DrawnQuad&) const = default;
};

std::vector<DrawnQuad> Drawn(const DrawList& list) {
    std::vector<DrawnQuad> drawn;
    for (const DrawCommand& c : list.commands) {
        for (std::uint32_t q = c.firstQuad; q < c.firstQuad + c.quadCount; ++q) {
            drawn.push_back({list.quads[q].corners, c.kind, c.texture, c.color, c.clipped});
        }
    }
    return drawn;
}

TEST(UiModule, ConsecutiveGraphicsDrawnAlikeShareOneCommand) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    AddImage("a", canvas.transform(), {0, 0}, {10, 10});
    AddImage("b", canvas.transform(), {20, 0}, {10, 10});
    AddImage("grey", canvas.transform(), {40, 0}, {10, 10}).SetColor({0.5f, 0.5f, 0.5f, 1});
    AddImage("c", canvas.transform(), {60, 0}, {10, 10});
    RectTransform& label = AddRect("txt", canvas.transform(), {0, 100}, {300, 40});
    label.gameObject().AddComponent<Text>().SetText("ab");
    RectTransform& other = AddRect("txt2", canvas.transform(), {0, 200}, {300, 40});
    other.gameObject().AddComponent<Text>().SetText("cd");

    const DrawList& list = world.ui.BuildDrawList();
    ASSERT_EQ(list.quads.size(), 8u);
    std::vector<std::uint32_t> runs;
    for (const DrawCommand& c : list.commands) {
        runs.push_back(c.quadCount);
    }
    EXPECT_EQ(runs, (std::vector<std::uint32_t>{2, 1, 1, 4}))
        << "a colour change splits a run; labels of one font and size join";
    const std::vector<DrawnQuad> drawn = Drawn(list);
    EXPECT_EQ(drawn[2].color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_LT(drawn[0].corners[0].x, drawn[1].corners[0].x) << "in drawing order";
    EXPECT_EQ(drawn[4].kind, DrawKind::Glyphs);
}

// After each change the kept list must show it, exactly as a list built from nothing does.
TEST(UiModule, AKeptDrawListShowsEveryChange) {
    UiWorld world;
    Canvas& back = AddCanvas("Back", 0);
    Canvas& front = AddCanvas("Front", 1);
    RectTransform& panel = AddRect("Panel", back.transform(), {0, 0}, {400, 400});
    VerticalLayoutGroup& column = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    Image& first = AddImage("First", panel.transform(), {0, 0}, {100, 50});
    Image& second = AddImage("Second", panel.transform(), {0, 0}, {100, 50});
    second.SetColor({0.2f, 1, 1, 1});
    Image& deep = AddImage("Deep", second.transform(), {10, 0}, {20, 20});
    RectTransform& label = AddRect("txt", back.transform(), {0, -300}, {300, 40});
    Text& text = label.gameObject().AddComponent<Text>();
    text.SetText("12");
    Image& cover = AddImage("Cover", front.transform(), {300, 300}, {50, 50});
    cover.SetColor({0.7f, 1, 1, 1});

    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"a deep child moves",
         [&] {
             deep.transform().SetLocalPosition({30, 5, 0});
         }},
        {"a parent moves",
         [&] {
             panel.SetAnchoredPosition({50, 0});
         }},
        {"a child is hidden", [&] { second.gameObject().SetActive(false); }},
        {"and shown", [&] { second.gameObject().SetActive(true); }},
        {"siblings swap", [&] { second.transform().SetSiblingIndex(0); }},
        {"a layout setting", [&] { column.spacing = 12; }},
        {"a colour",
         [&] {
             first.SetColor({0.9f, 0.1f, 0.1f, 1});
         }},
        {"a text", [&] { text.SetText("1234"); }},
        {"a graphic disabled", [&] { first.SetEnabled(false); }},
        {"canvases reordered", [&] { back.SetSortingOrder(2); }},
        {"an object destroyed",
         [&] {
             Destroy(deep.gameObject());
             world.engine.RunFrame();
         }},
    };
    world.ui.BuildDrawList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const std::vector<DrawnQuad> before = Drawn(world.ui.BuildDrawList());
        c.make();
        const std::vector<DrawnQuad> kept = Drawn(world.ui.BuildDrawList());
        EXPECT_NE(kept, before);
        world.ui.SetScreenSize(world.ui.screenSize());  // everything laid out and drawn anew
        EXPECT_EQ(kept, Drawn(world.ui.BuildDrawList()));
    }
}

TEST(UiModule, DrawsCanvasesInSortingOrderAndParentsBeforeChildren) {
    UiWorld world;
    // Popup is created first but sorts after Menu, and Window gets its colour after Inner does, so
    // neither the order of creation nor the order of changes can give the expected result by
    // accident.
    Canvas& popup = AddCanvas("Popup", 1);
    Canvas& menu = AddCanvas("Menu", 0);
    Image& window = AddImage("Window", popup.transform(), {0, 0}, {400, 400});
    AddImage("Inner", window.transform(), {0, 0}, {100, 100}).SetColor({0.4f, 1, 1, 1});
    window.SetColor({0.3f, 1, 1, 1});
    AddImage("First", menu.transform(), {0, 0}, {100, 100}).SetColor({0.1f, 1, 1, 1});
    AddImage("Second", menu.transform(), {0, 0}, {100, 100}).SetColor({0.2f, 1, 1, 1});
    world.engine.RunFrame();
    EXPECT_EQ(Reds(world.ui.drawList()), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(UiModule, AnUnchangedFrameLaysNothingOutAgain) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    RectTransform& panel = AddRect("Panel", canvas.transform(), {0, 0}, {800, 800});
    std::vector<Text*> labels;
    for (int i = 0; i < 10; ++i) {
        RectTransform& r =
            AddRect("txt" + std::to_string(i), panel.transform(), {0, i * 30.0f}, {300, 30});
        Text& t = r.gameObject().AddComponent<Text>();
        t.SetText("Label " + std::to_string(i));
        labels.push_back(&t);
    }
    world.engine.RunFrame();
    // A copy of the counters after the first full layout. Every later expectation is a difference
    // from this snapshot, not from the step before it.
    const auto before = world.ui.counters();
    world.engine.RunFrames(3);
    EXPECT_EQ(world.ui.counters().rectsPlaced, before.rectsPlaced);
    EXPECT_EQ(world.ui.counters().graphicsRebuilt, before.graphicsRebuilt);

    // New words change what one label draws but not where its rectangle lies: one graphic is
    // rebuilt and no rectangle is placed.
    labels[4]->SetText("Changed");
    world.engine.RunFrame();
    EXPECT_EQ(world.ui.counters().rectsPlaced, before.rectsPlaced);
    EXPECT_EQ(world.ui.counters().graphicsRebuilt, before.graphicsRebuilt + 1);

    // Eleven rectangles are placed, the panel and ten labels. The panel draws nothing itself, so
    // the 11 rebuilt graphics are the ten labels now plus the one changed before.
    panel.transform().SetLocalScale({2, 2, 1});  // through the Transform: the panel and its labels
    world.engine.RunFrame();
    EXPECT_EQ(world.ui.counters().rectsPlaced, before.rectsPlaced + 11);
    EXPECT_EQ(world.ui.counters().graphicsRebuilt, before.graphicsRebuilt + 11);

    // Moved under another parent with its local placement: laid out there at once.
    RectTransform& side = AddRect("Side", canvas.transform(), {500, 0}, {200, 200});
    labels[0]->transform().SetParent(&side.transform(), false);
    world.engine.RunFrame();
    // Side is centred at (960 + 500, 540). The label, 300 by 30 and free of the panel's scale of
    // 2, has its lower left corner at (1460 - 150, 540 - 15), which is (1310, 525).
    EXPECT_EQ(RequireRect(labels[0]->gameObject()).layoutCache().screen[0], glm::vec2(1310, 525));

    // Hidden while the screen changes, then shown: placed for the new screen.
    panel.gameObject().SetActive(false);
    // The hidden panel must not keep its old placement. Half the screen size halves the canvas
    // scale, so txt1, 30 units above the centre in a panel scaled by 2, lands at 270 + 30 * 2 *
    // 0.5 = 300.
    world.ui.SetScreenSize({960, 540});
    world.engine.RunFrame();
    panel.gameObject().SetActive(true);
    world.engine.RunFrame();
    EXPECT_EQ(RequireRect(*GameObject::Find("txt1")).screenRect().center(), glm::vec2(480, 300));
}

TEST(UiModule, AWorldSpaceCanvasIsSeenThroughTheCamera) {
    UiWorld world;
    GameObject& zebra = GameObject::Create("Zebra");
    zebra.transform().SetPosition({0, 0, 10});
    Canvas& bar = AddCanvas("HealthBar");
    bar.SetRenderMode(RenderMode::WorldSpace);
    bar.transform().SetParent(&zebra.transform(), false);
    // The canvas is 100 units wide at a scale of 0.01, so it measures one world unit, which is
    // what the expected pixel size below is worked out for.
    bar.transform().SetLocalScale(glm::vec3(0.01f));
    RequireRect(bar.gameObject()).SetSizeDelta({100, 100});
    Image& fill = AddImage("Fill", bar.transform(), {0, 0}, {100, 100});
    (void)fill;

    // One world unit at ten units' distance, with a 60 degree view 1080 pixels high.
    const float pixels = 1080 / (2 * 10 * std::tan(glm::radians(30.0f)));
    // Read before any frame has run: asking for the rectangle must be enough to bring the
    // placement up to date.
    Rect r = RequireRect(bar.gameObject()).screenRect();
    EXPECT_NEAR(r.center().x, 960, 1e-2f);
    EXPECT_NEAR(r.center().y, 540, 1e-2f);
    EXPECT_NEAR(r.size.y, pixels, 1e-2f);
    EXPECT_NEAR(r.size.x, pixels, 1e-2f);

    // It follows the creature and the camera.
    zebra.transform().SetPosition({0, 1, 10});
    world.engine.RunFrame();
    ASSERT_EQ(world.ui.drawList().commands.size(), 1u);
    // One unit up moves the centre to 540 + pixels. Corner 0 is at the bottom, half a unit lower,
    // hence 540 + pixels / 2.
    EXPECT_NEAR(world.ui.drawList().quads[0].corners[0].y, 540 + pixels / 2, 1e-2f);
    CanvasCamera camera;
    // The camera rises level with the creature and moves one unit to the right, so the bar appears
    // one unit to the left: its centre at 960 - pixels, its right edge, corner 2, at 960 - pixels
    // / 2.
    camera.position = {1, 1, 0};
    world.ui.SetCamera(camera);
    world.engine.RunFrame();
    EXPECT_NEAR(world.ui.drawList().quads[0].corners[2].x, 960 - pixels / 2, 1e-2f);
    EXPECT_NE(world.ui.eventSystem().Raycast({960 - pixels, 540}), nullptr);

    // Half a turn about the vertical axis puts the bar behind the viewer. It must then vanish from
    // drawing and from hit testing alike, so that nothing unseen can be clicked.
    camera.rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    world.ui.SetCamera(camera);
    world.engine.RunFrame();
    EXPECT_TRUE(world.ui.drawList().commands.empty()) << "behind the camera";
    EXPECT_EQ(world.ui.eventSystem().Raycast({960, 540}), nullptr);
}

TEST(UiModule, ALabelWrittenOnATemplateShowsInEveryCopyMadeAfterwards) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Canvas");
    GameObject& window = Templates::Create("winLevelUp");
    RectTransform& frame = window.AddComponent<RectTransform>();
    frame.SetSizeDelta({600, 400});
    GameObject& label = Templates::Create("txtGold", window.transform());
    RectTransform& labelRect = label.AddComponent<RectTransform>();
    labelRect.SetSizeDelta({300, 60});
    labelRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    labelRect.SetAnchoredPosition({0, -50});
    Text& gold = label.AddComponent<Text>();
    gold.SetFontSize(30);

    gold.SetText("120");
    GameObject& first = Instantiate(window, &canvas.transform());
    gold.SetText("250");
    GameObject& second = Instantiate(window, &canvas.transform());
    world.engine.RunFrame();

    EXPECT_EQ(first.GetComponentInChildren<Text>()->text(), "120");
    EXPECT_EQ(second.GetComponentInChildren<Text>()->text(), "250");
    const DrawList& list = world.ui.drawList();
    ASSERT_EQ(list.quads.size(), 6u) << "the copies draw; the template never does";
    const Rect placed = RequireRect(second.transform().Find("txtGold")->gameObject()).screenRect();
    EXPECT_EQ(placed.center(), glm::vec2(960, 540 + 200 - 50));
}

}  // namespace
}  // namespace engine::ui
