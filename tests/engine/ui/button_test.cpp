/*
 * Checks how a button press reaches its listeners and what happens to them when a window is copied
 * from a template. Screen is the listening component: its handlers append the action and their own
 * object's name to a vector owned by the test, so the recorded text shows both the order of calls
 * and the instance that was called. The tests call Press() directly, with no pointer input or
 * frame involved.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "tests/support/ui_canvas.h"

namespace engine::ui {
namespace {

using testing_support::AddButton;
using testing_support::AddCanvas;
using testing_support::UiWorld;

class Screen : public ComponentOf<Screen> {
public:
    // Not owned, and used without a null check, so it must be set before a press. The template
    // test also depends on the copy carrying the same pointer, since the clone's entry is read
    // from this vector.
    std::vector<std::string>* heard = nullptr;
    void OnPlay() { heard->push_back("play " + gameObject().name()); }
    void OnSound() { heard->push_back("sound " + gameObject().name()); }
};

TEST(Button, ListenersRunInOrderAndCanBeTakenAway) {
    UiWorld world;
    Button& button = AddButton("btnPlay", AddCanvas("Menu").transform(), {0, 0});
    std::vector<std::string> heard;
    Screen& screen = GameObject::Create("Screen").AddComponent<Screen>();
    screen.heard = &heard;
    button.onClick.AddListener(&screen, &Screen::OnSound);
    button.onClick.AddListener(&screen, &Screen::OnPlay);
    button.onClick.AddListener(&screen, &Screen::OnSound);
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(heard, (std::vector<std::string>{"sound Screen", "play Screen", "sound Screen"}));

    heard.clear();
    // OnSound was added twice and one call takes away one registration, so it takes two calls to
    // silence it.
    button.onClick.RemoveListener(&screen, &Screen::OnSound);  // the last one added
    button.onClick.RemoveListener(&screen, &Screen::OnSound);
    button.onClick.RemoveListener(&screen, &Screen::OnSound);  // none left: nothing happens
    button.Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"play Screen"}));

    heard.clear();
    button.SetInteractable(false);
    EXPECT_FALSE(button.Press());
    button.SetInteractable(true);
    button.onClick.RemoveAllListeners();
    // The result tells whether the button accepted the press, not whether a listener ran: it is
    // true here with none left.
    EXPECT_TRUE(button.Press());
    EXPECT_TRUE(heard.empty());
}

TEST(Button, AWindowMadeFromATemplateCallsItsOwnCopy) {
    UiWorld world;
    Canvas& canvas = AddCanvas("Menu");
    GameObject& window = Templates::Create("winPause");
    window.AddComponent<RectTransform>();
    std::vector<std::string> heard;
    Screen& handler = window.AddComponent<Screen>();
    handler.heard = &heard;
    GameObject& resume = Templates::Create("btnResume", window.transform());
    resume.AddComponent<RectTransform>();
    resume.AddComponent<Image>();
    resume.AddComponent<Button>().onClick.AddListener(&handler, &Screen::OnPlay);

    // The copy's button must call the copy's Screen. A listener still bound to the template would
    // record "play winPause" without the "(Clone)" suffix.
    GameObject& open = Instantiate(window, &canvas.transform());
    open.GetComponentInChildren<Button>()->Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"play winPause(Clone)"}));
}

}  // namespace
}  // namespace engine::ui
