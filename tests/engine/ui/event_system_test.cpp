/*
 * Drives widgets through the event system and checks which one reacts to pointer, keyboard,
 * gamepad, wheel and drag. Some steps call the event system directly and take effect at once;
 * others set Input state, which reaches the widgets when a frame runs. Listeners write to counters
 * or vectors local to the test, and those are compared with the expected clicks. Coordinates
 * assume a 1920x1080 screen with y pointing up, so a widget placed at (0, 0) on a canvas has its
 * centre at (960, 540).
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/ui_canvas.h"

namespace engine::ui {
namespace {

using testing_support::AddButton;
using testing_support::AddCanvas;
using testing_support::AddImage;
using testing_support::AddRect;
using testing_support::ScreenCenter;
using testing_support::UiWorld;

// Presses and releases at one point without running a frame, so the click has been handled when
// this returns.
void Click(UiWorld& world, glm::vec2 at) {
    world.ui.eventSystem().PointerDown(EventSystem::kMousePointer, at);
    world.ui.eventSystem().PointerUp(EventSystem::kMousePointer, at);
}

TEST(EventSystem, ClicksReachOnlyTheTopmostTarget) {
    struct Case {
        const char* what;
        // Runs once both canvases and the button exist, so whatever it adds comes later in
        // creation order than the button.
        std::function<void(Button& button, Canvas& menu, Canvas& hud)> arrange;
        int clicks;
    };
    const Case cases[] = {
        {"open", [](Button&, Canvas&, Canvas&) {}, 1},
        {"inactive", [](Button& b, Canvas&, Canvas&) { b.gameObject().SetActive(false); }, 0},
        {"not interactable", [](Button& b, Canvas&, Canvas&) { b.SetInteractable(false); }, 0},
        {"button component disabled", [](Button& b, Canvas&, Canvas&) { b.SetEnabled(false); }, 0},
        {"covered by a window on a higher canvas",
         [](Button&, Canvas&, Canvas&) {
             Canvas& popup = AddCanvas("Popup", 5);
             AddImage("winPause", popup.transform(), {0, 0}, {800, 600});
         },
         0},
        {"a higher canvas created earlier still covers",
         [](Button&, Canvas& menu, Canvas& hud) {
             // Hud was created before Menu and keeps order 0. Lowering Menu to -1 puts Hud on top,
             // which shows that the sorting order decides and not the order of creation.
             menu.SetSortingOrder(-1);
             AddImage("Curtain", hud.transform(), {0, 0}, {1920, 1080});
         },
         0},
        {"covered by a later sibling",
         [](Button&, Canvas& menu, Canvas&) {
             // Same canvas and parent as the button, but added after it, so the panel lies on top.
             AddImage("Panel", menu.transform(), {0, 0}, {800, 600});
         },
         0},
        {"under an image that is not a raycast target",
         [](Button&, Canvas& menu, Canvas&) {
             AddImage("Glow", menu.transform(), {0, 0}, {800, 600}).SetRaycastTarget(false);
         },
         1},
        {"under a disabled image on an active object",
         [](Button&, Canvas& menu, Canvas&) {
             AddImage("Shade", menu.transform(), {0, 0}, {800, 600}).SetEnabled(false);
         },
         1},
        {"under a lower canvas",
         [](Button&, Canvas&, Canvas&) {
             Canvas& back = AddCanvas("Backdrop", -3);
             AddImage("Sky", back.transform(), {0, 0}, {1920, 1080});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps one arrangement's covers out of the next.
        UiWorld world;
        Canvas& hud = AddCanvas("Hud", 0);
        Canvas& menu = AddCanvas("Menu", 1);
        int clicks = 0;
        Button& play = AddButton("btnPlay", menu.transform(), {0, 0}, {200, 80}, &clicks);
        c.arrange(play, menu, hud);
        // The centre of the screen is the centre of btnPlay, and the covers in the table are
        // centred there too.
        Click(world, {960, 540});
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(EventSystem, AClickIsPressAndReleaseOnTheSameButton) {
    UiWorld world;
    Canvas& menu = AddCanvas("Menu");
    int left = 0, right = 0;
    AddButton("btnLeft", menu.transform(), {-300, 0}, {200, 80}, &left);
    AddButton("btnRight", menu.transform(), {300, 0}, {200, 80}, &right);
    EventSystem& events = world.ui.eventSystem();
    // The buttons sit 300 either side of the centre, at x 960 - 300 = 660 and 960 + 300 = 1260.
    // Press and release both land on a button, yet neither may count a click, because they are
    // different buttons.
    events.PointerDown(EventSystem::kMousePointer, {660, 540});
    events.PointerUp(EventSystem::kMousePointer, {1260, 540});
    EXPECT_EQ(left + right, 0) << "released over another button";

    // Through the frame's input, as the window feeds it: press, then release in a later frame.
    Input::SetMousePosition({1260, 540});
    Input::SetMouseButton(0, true);
    world.engine.RunFrame();
    EXPECT_EQ(right, 0) << "pressed, not yet released";
    Input::SetMouseButton(0, false);
    world.engine.RunFrame();
    EXPECT_EQ(right, 1);
    // A tap between two frames is a click too; a finger as well.
    Input::SetMouseButton(0, true);
    // Both changes happen before one RunFrame, so the button is already up when the frame looks at
    // it. The press must still be seen, or quick taps would be lost at low frame rates.
    Input::SetMouseButton(0, false);
    world.engine.RunFrame();
    Input::SetTouch(3, {1260, 540}, true);
    world.engine.RunFrame();
    Input::SetTouch(3, {1260, 540}, false);
    world.engine.RunFrame();
    // One click from the mouse over two frames, one from the tap within a frame and one from the
    // finger.
    EXPECT_EQ(right, 3);
}

TEST(EventSystem, ColourTintFollowsTheState) {
    UiWorld world;
    Canvas& menu = AddCanvas("Menu");
    Button& button = AddButton("btnPlay", menu.transform(), {0, 0});
    // The colours are copied up front, so later state changes are compared with the same set.
    const ColorBlock colors = button.colors();
    Graphic& image = *button.targetGraphic();
    EventSystem& events = world.ui.eventSystem();
    EXPECT_EQ(image.tint(), colors.normalColor);
    events.PointerMove(EventSystem::kMousePointer, {960, 540});
    EXPECT_EQ(image.tint(), colors.highlightedColor);
    events.PointerDown(EventSystem::kMousePointer, {960, 540});
    EXPECT_EQ(image.tint(), colors.pressedColor);
    events.PointerUp(EventSystem::kMousePointer, {960, 540});
    events.PointerMove(EventSystem::kMousePointer, {10, 10});
    // The pointer has already moved away. Clearing the selection as well leaves neither hover nor
    // selection to influence the tint.
    events.SetSelected(nullptr);
    EXPECT_EQ(image.tint(), colors.normalColor);
    button.SetInteractable(false);
    EXPECT_EQ(image.tint(), colors.disabledColor);
}

TEST(EventSystem, KeyboardNavigationMovesBetweenReachableWidgets) {
    UiWorld world;
    Canvas& menu = AddCanvas("Menu");
    std::vector<std::string> clicked;
    auto add = [&](const char* name, glm::vec2 at) -> Button& {
        Button& b = AddButton(name, menu.transform(), at, {200, 80});
        // The name is captured by value because the parameter is gone once the lambda add returns;
        // the vector is captured by reference and outlives the presses.
        b.onClick.AddListener(&b, [&clicked, name] { clicked.push_back(name); });
        return b;
    };
    // A, B and C form the top row from left to right. D lies below B, and below C come first the
    // non-interactable Off and then E.
    add("A", {-300, 100});
    add("B", {0, 100});
    add("C", {300, 100});
    add("D", {0, -100});
    add("Off", {300, -100}).SetInteractable(false);
    add("E", {300, -250});

    // The release gets a frame of its own, so pressing the same key again, as with the two UpArrow
    // moves, counts as a new press.
    auto press = [&](KeyCode key) {
        Input::SetKey(key, true);
        world.engine.RunFrame();
        Input::SetKey(key, false);
        world.engine.RunFrame();
    };
    auto selectedName = [&]() -> std::string {
        Selectable* s = world.ui.eventSystem().selected();
        return s ? s->gameObject().name() : "none";
    };
    press(KeyCode::DownArrow);
    EXPECT_EQ(selectedName(), "A") << "nothing selected: the top-left one";
    // Starting from A, the selection goes right to B and C. Down from C passes over Off, which is
    // not interactable, and lands on E. Left from E finds D, although D is also higher up. Up from
    // D returns to B, and the second up stays there because nothing lies above the top row.
    const std::pair<KeyCode, const char*> moves[] = {
        {KeyCode::RightArrow, "B"}, {KeyCode::RightArrow, "C"}, {KeyCode::DownArrow, "E"},
        {KeyCode::LeftArrow, "D"},  {KeyCode::UpArrow, "B"},    {KeyCode::UpArrow, "B"},
    };
    for (const auto& [key, expected] : moves) {
        press(key);
        EXPECT_EQ(selectedName(), expected) << Input::KeyName(key);
    }
    press(KeyCode::Return);
    EXPECT_EQ(clicked, std::vector<std::string>{"B"});

    // An open window keeps the selection inside it.
    Canvas& popup = AddCanvas("Popup", 2);
    // The image fills the screen on a higher canvas, so it covers the whole menu. The button is
    // added after it and therefore stays reachable on top.
    AddImage("winPause", popup.transform(), {0, 0}, {1920, 1080});
    Button& resume = AddButton("btnResume", popup.transform(), {0, -300});
    // B is still selected here, but it is covered, so Return must not add a second click.
    press(KeyCode::Return);
    EXPECT_EQ(clicked, std::vector<std::string>{"B"})
        << "the selection behind the window is covered";
    press(KeyCode::DownArrow);
    EXPECT_EQ(selectedName(), "btnResume");
    press(KeyCode::UpArrow);
    EXPECT_EQ(selectedName(), "btnResume") << "the menu behind the window is covered";

    // The gamepad does the same; B is the back key, like Escape.
    int backs = 0;
    world.ui.eventSystem().onBack.Add(&backs, [&backs] { ++backs; });
    Input::SetGamepadConnected(true);
    Input::SetGamepadButton(GamepadButton::B, true);
    world.engine.RunFrame();
    Input::SetGamepadButton(GamepadButton::B, false);
    press(KeyCode::Escape);
    // One from the gamepad's B and one from Escape.
    EXPECT_EQ(backs, 2);
    int resumed = 0;
    resume.onClick.AddListener(&resumed, [&resumed] { ++resumed; });
    Input::SetGamepadButton(GamepadButton::A, true);
    world.engine.RunFrame();
    EXPECT_EQ(resumed, 1);
}

TEST(EventSystem, AListOfTwentyStaysUsableInAScrollView) {
    UiWorld world;
    Canvas& menu = AddCanvas("Menu");
    RectTransform& view =
        AddImage("Missions", menu.transform(), {0, 0}, {600, 400}).rectTransform();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = AddRect("Content", view.transform(), {0, 0}, {0, 0});
    // Anchored along the top edge of the view with the pivot at its own top, so the content hangs
    // from there and grows downwards as entries are added.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    VerticalLayoutGroup& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    column.padding.top = 5;
    column.fitHeight = true;
    scroll.content = content;
    std::vector<int> clicked;
    for (int i = 0; i < 20; ++i) {
        Button& entry =
            AddButton("Entry" + std::to_string(i), content.transform(), {0, 0}, {0, 80});
        entry.onClick.AddListener(&entry, [&clicked, i] { clicked.push_back(i); });
    }
    // Positions and sizes are read right after this, with no frame run in between, so the layout
    // has to be brought up to date by hand.
    world.ui.UpdateLayout();
    // 5 + 1600 + 190 = 1795, against a view 400 high, which leaves 1395 to scroll.
    EXPECT_EQ(content.rect().size.y, 5 + 20 * 80 + 19 * 10);
    // 1 is the top of the list and 0 its end.
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    // Entry 0 sits at the top of the view; entry 10 is below it, clipped away.
    const Rect shown = view.screenRect();
    EXPECT_EQ(RequireRect(*GameObject::Find("Entry0")).screenRect().max().y, shown.max().y - 5);
    Click(world, ScreenCenter(*GameObject::Find("Entry1")));
    // The view spans y 340 to 740. Entries repeat every 90 from 735 down, so entry 4 covers 375 to
    // 295 and the click at 320 falls on its clipped part.
    Click(world, {960, shown.min.y - 20});  // where entry 4 would be, outside the view
    EXPECT_EQ(clicked, std::vector<int>{1});

    // Down the whole list with the keyboard: the view follows the selection.
    world.ui.eventSystem().SetSelected(GameObject::Find("Entry0")->GetComponent<Button>().get());
    // Nineteen steps lead from entry 0 to entry 19.
    for (int i = 0; i < 19; ++i) {
        Input::SetKey(KeyCode::DownArrow, true);
        world.engine.RunFrame();
        Input::SetKey(KeyCode::DownArrow, false);
        world.engine.RunFrame();
    }
    const Rect last = RequireRect(*GameObject::Find("Entry19")).screenRect();
    EXPECT_EQ(world.ui.eventSystem().selected()->gameObject().name(), "Entry19");
    // Being selected is not enough: the entry's lower edge must be inside the view, give or take
    // rounding.
    EXPECT_GE(last.min.y, shown.min.y - 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    Input::SetKey(KeyCode::Return, true);
    world.engine.RunFrame();
    EXPECT_EQ(clicked.back(), 19);

    // The wheel and a drag move it back up, never past the top.
    Input::SetMousePosition(shown.center());
    Input::AddMouseScroll({0, 3});
    world.engine.RunFrame();
    EXPECT_GT(scroll.verticalNormalizedPosition(), 0.0f);
    EventSystem& events = world.ui.eventSystem();
    events.PointerDown(7, shown.center());
    // With y pointing up, this drags downwards and pulls the list towards its top. 5000 is far
    // more than the 1395 there is to scroll, so the position must stop at exactly 1.
    events.PointerMove(7, shown.center() - glm::vec2(0, 5000));
    events.PointerUp(7, shown.center() - glm::vec2(0, 5000));
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(clicked.back(), 19) << "a drag is not a click";
}

TEST(EventSystem, ToggleFlipsOnClickAndShowsItsMark) {
    UiWorld world;
    Canvas& menu = AddCanvas("Menu");
    Image& box = AddImage("tglSound", menu.transform(), {0, 0}, {60, 60});
    Image& mark = AddImage("Check", box.transform(), {0, 0}, {40, 40});
    // The mark lies over the centre of the box, where the click goes, so it must let the pointer
    // through.
    mark.SetRaycastTarget(false);
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.SetGraphic(Ref<Graphic>(&mark));
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener(&heard, [&heard](bool on) { heard.push_back(on); });
    Click(world, {960, 540});
    // The toggle starts on, so the first click turns it off. The mark is hidden by disabling its
    // component, and its object stays active.
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    EXPECT_TRUE(mark.gameObject().activeSelf());
    // The mark must follow a silent change too; the listener must not, so the vector still holds
    // just the false from the click.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.enabled());
    EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
}  // namespace engine::ui
