// The control protocol's widget ops on a small test canvas, through the app's own protocol and
// the real UI module: clicks go through the event system at the button's centre, as a player's
// would. (The shipped menu's widgets on the binary are covered by front_end_test.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/control_session.h"
#include "app/run_loop.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/ui_canvas.h"

namespace e2e {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::AddButton;
using testing_support::AddCanvas;
using testing_support::AddImage;
using testing_support::AddRect;
namespace ui = engine::ui;

// Two canvases over a real engine and protocol. Positions are offsets from the centre of a 1920 by
// 1080 screen with y upwards, so btnPlay at (-600, 300) is at (360, 840) on the screen. The
// counters and heard record what the widgets raised, so a test can compare a reply with what
// really happened.
struct TestCanvas {
    TestCanvas()
        : loop(world.engine), context{loop, logs}, protocol(app::StandardProtocol(context)) {
        ui::Canvas& menu = AddCanvas("Menu");
        AddButton("btnPlay", menu.transform(), {-600, 300}, {200, 80}, &play);
        AddButton("btnLocked", menu.transform(), {-300, 300}).SetInteractable(false);
        AddButton("btnHidden", menu.transform(), {0, 300}).gameObject().SetActive(false);
        // Sits at the screen's centre, where winPause covers it until a test hides that window.
        AddButton("btnBehind", menu.transform(), {0, 0}, {200, 80}, &behind);
        ui::RectTransform& coins = AddRect("txtCoins", menu.transform(), {600, 300}, {200, 50});
        coins.gameObject().AddComponent<ui::Text>().SetText("200");
        ui::Image& portrait = AddImage("imgPlayer", menu.transform(), {600, 0}, {100, 100});
        portrait.SetSprite("Lion");
        portrait.SetEnabled(false);
        ui::Image& track = AddImage("MusicSlider", menu.transform(), {0, -300}, {400, 40});
        // Added to the object that already has the Image, so the slider comes third in the
        // object's widget list, after RectTransform and Image.
        slider = &track.gameObject().AddComponent<ui::Slider>();
        slider->onValueChanged.AddListener(&heard, [this](float v) { heard.push_back(v); });

        ui::Canvas& popup = AddCanvas("Popup", 5);
        // Covers x 660 to 1260 and y 390 to 690 on the screen: over btnBehind at (960, 540), but
        // clear of btnPlay at (360, 840).
        ui::Image& window = AddImage("winPause", popup.transform(), {0, 0}, {600, 300});
        AddButton("btnResume", window.transform(), {0, -100}, {200, 60}, &resume);
        world.ui.sprites().Register({"Lion", "", {64, 64}});
    }
    // Send only lines that get a reply, since the result is dereferenced.
    Json Request(const std::string& line) { return *protocol.Handle(line); }

    // The order of these members matters: loop is built from world, context from loop and logs,
    // and protocol from context. They are destroyed in reverse, so nothing outlives what it refers
    // to.
    testing_support::UiWorld world;
    engine::LogCapture logs;
    app::RunLoop loop;
    app::ControlContext context;
    app::ControlProtocol protocol;
    int play = 0, behind = 0, resume = 0;
    ui::Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST(WidgetOps, ClickGoesThroughTheEventSystemOrSaysWhyNot) {
    TestCanvas canvas;
    struct Case {
        std::string path;
        std::string says;  // empty: clicked
    };
    // A path may be a bare name or the end of a longer path: "winPause/btnResume" finds
    // Popup/winPause/btnResume. The error texts give the full path, whatever was asked for.
    const Case cases[] = {
        {"btnPlay", ""},
        {"Menu/btnPlay", ""},
        {"winPause/btnResume", ""},
        {"btnLocked", "Menu/btnLocked is not interactable"},
        {"btnHidden", "Menu/btnHidden is inactive"},
        {"btnBehind", "Menu/btnBehind is covered by Popup/winPause at its centre (960, 540)"},
        {"txtCoins", "no Button matches \"txtCoins\"; objects that match: Menu/txtCoins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Json reply = canvas.Request(R"({"op":"click","path":")" + c.path + "\"}");
        if (c.says.empty()) {
            EXPECT_EQ(reply["ok"], true) << reply;
        } else {
            // The whole reply is compared, so a refusal that also carried another field, such as
            // "at", would fail.
            EXPECT_EQ(reply, (Json{{"ok", false}, {"error", "click: " + c.says}}));
        }
    }
    // Two of the cases name btnPlay, once bare and once with its canvas, hence 2. The covered
    // button's count stays 0, so a refused click is not delivered all the same.
    EXPECT_EQ(canvas.play, 2);
    EXPECT_EQ(canvas.resume, 1);
    EXPECT_EQ(canvas.behind, 0);
    // The reply tells where the click went: 960 - 600 = 360 and 540 + 300 = 840.
    EXPECT_EQ(canvas.Request(R"({"op":"click","path":"btnPlay"})")["at"], Json::array({360, 840}));

    // Once the window is gone the button behind it is reachable.
    engine::GameObject::Find("winPause")->SetActive(false);
    EXPECT_EQ(canvas.Request(R"({"op":"click","path":"btnBehind"})")["ok"], true);
    EXPECT_EQ(canvas.behind, 1);
}

TEST(WidgetOps, SetSliderRaisesValueChangedOncePerChange) {
    TestCanvas canvas;
    engine::GameObject::Find("winPause")->SetActive(false);
    struct Case {
        double value;
        float now;
        bool changed;
    };
    // The second 0.25 equals the current value and so is no change; 7 is clamped to the slider's
    // maximum of 1.
    const Case cases[] = {{0.25, 0.25f, true}, {0.25, 0.25f, false}, {7, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Emptied for each case, so that heard holds just what this request raised.
        canvas.heard.clear();
        Json reply = canvas.Request(R"({"op":"set_slider","path":"MusicSlider","value":)" +
                                    std::to_string(c.value) + "}");
        EXPECT_EQ(reply, (Json{{"ok", true}, {"value", c.now}, {"changed", c.changed}}));
        // The listener must agree with the reply's "changed": one call with the new value, or
        // none.
        EXPECT_EQ(canvas.heard, c.changed ? std::vector<float>{c.now} : std::vector<float>{});
    }
    // The slider stands at 1 after the last case, so 0 would be a real change and only the
    // interactable check can stop it.
    canvas.slider->SetInteractable(false);
    EXPECT_EQ(canvas.Request(R"({"op":"set_slider","path":"MusicSlider","value":0})")["error"],
              "set_slider: Menu/MusicSlider is not interactable");
}

TEST(WidgetOps, UiDescribesEveryWidgetOnTheObject) {
    TestCanvas canvas;
    // The rect is the lower left corner, then the size. The centre is (1560, 840), and taking off
    // half of 200 by 50 gives (1460, 815).
    EXPECT_EQ(canvas.Request(R"({"op":"ui","path":"txtCoins"})"), Json::parse(R"({
        "ok": true, "path": "Menu/txtCoins", "active": true, "widgets": [
            {"type": "RectTransform", "rect": [1460.0, 815.0, 200.0, 50.0]},
            {"type": "Text", "enabled": true, "text": "200", "alpha": 1.0}]})"));
    Json portrait = canvas.Request(R"({"op":"ui","path":"imgPlayer"})");
    // Index 0 is the RectTransform. A disabled image is still described, with its sprite.
    EXPECT_EQ(portrait["widgets"][1], Json::parse(
                                          R"({"type": "Image", "enabled": false, "sprite": "Lion",
                                              "alpha": 1.0})"));
    Json slider = canvas.Request(R"({"op":"ui","path":"MusicSlider"})");
    EXPECT_EQ(slider["widgets"][2], Json::parse(R"({"type": "Slider", "enabled": true,
        "interactable": true, "value": 0.0, "min": 0.0, "max": 1.0})"));
    Json hidden = canvas.Request(R"({"op":"ui","path":"btnHidden"})");
    // "active" is about the object, while the button's own "enabled" and "interactable" stay true
    // on a hidden object.
    EXPECT_EQ(hidden["active"], false);
    EXPECT_EQ(hidden["widgets"][2], Json::parse(
                                        R"({"type": "Button", "enabled": true,
                                            "interactable": true})"));
}

TEST(WidgetOps, PointerAndKeysReachTheSameEventSystem) {
    TestCanvas canvas;
    const Json ok = Json{{"ok", true}};
    // The op only queues the input and answers at once; the event system sees it in the next step.
    // Every check of a counter below therefore follows a step.
    EXPECT_EQ(canvas.Request(R"({"op":"pointer","x":360,"y":840,"down":true})"), ok);
    canvas.Request(R"({"op":"step","frames":1})");
    EXPECT_EQ(canvas.play, 0) << "pressed, not released";
    canvas.Request(R"({"op":"pointer","x":360,"y":840,"down":false})");
    canvas.Request(R"({"op":"step","frames":1})");
    EXPECT_EQ(canvas.play, 1);

    // The pressed button is selected: Enter clicks it again; the arrows move on.
    canvas.Request(R"({"op":"key","key":"return","down":true})");
    canvas.Request(R"({"op":"step","frames":1})");
    EXPECT_EQ(canvas.play, 2);
    int backs = 0;
    canvas.world.ui.eventSystem().onBack.Add(&backs, [&backs] { ++backs; });
    canvas.Request(R"({"op":"key","key":"escape","down":true})");
    canvas.Request(R"({"op":"step","frames":1})");
    EXPECT_EQ(backs, 1);

    // A press on the open window does not reach the button behind it.
    canvas.Request(R"({"op":"pointer","x":960,"y":540,"down":true})");
    canvas.Request(R"({"op":"pointer","x":960,"y":540,"down":false})");
    canvas.Request(R"({"op":"step","frames":1})");
    EXPECT_EQ(canvas.behind, 0);
}

// Ten buttons, each 50 high, in a view 200 high: the last one starts out of sight below the view,
// so a click on it has to scroll the list first.
TEST(WidgetOps, ClickScrollsAListToTheButtonFirst) {
    TestCanvas canvas;
    engine::Ref<engine::GameObject> window = engine::GameObject::Find("winPause");
    window->SetActive(false);
    ui::Image& view =
        AddImage("MapList", ui::FindCanvas(*engine::GameObject::Find("Menu"))->transform(),
                 {600, -300}, {300, 200});
    ui::ScrollRect& scroll = view.gameObject().AddComponent<ui::ScrollRect>();
    ui::RectTransform& content = AddRect("Content", view.transform(), {0, 0}, {0, 0});
    // Anchored to the view's top edge over its full width, with the pivot at the top, so the
    // content grows downwards as fitHeight makes room for the buttons.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.gameObject().AddComponent<ui::VerticalLayoutGroup>().fitHeight = true;
    scroll.content = content;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        // Only the last button counts its clicks, so a click that landed on another row would
        // leave clicks at 0.
        AddButton("MapButton" + std::to_string(i), content.transform(), {0, 0}, {0, 50},
                  i == 9 ? &clicks : nullptr);
    }
    // Under an open window the click is refused, and the list stays where it was.
    window->SetActive(true);
    // Moves the 600 by 300 window onto the list's centre, where it covers the whole 300 by 200
    // view.
    window->GetComponent<ui::RectTransform>()->SetAnchoredPosition({600, -300});
    EXPECT_EQ(canvas.Request(R"({"op":"click","path":"MapButton9"})")["ok"], false);
    // 1 is the top of the list and 0 the bottom. A refusal must not leave the list scrolled.
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    window->SetActive(false);
    EXPECT_EQ(canvas.Request(R"({"op":"click","path":"MapButton9"})")["ok"], true);
    EXPECT_EQ(clicks, 1);
    // Bringing the last button into view takes the list to its end; the tolerance allows for
    // rounding in the scroll position.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace e2e
