#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "tests/support/ui_canvas.h"

namespace engine::ui {
namespace {

using testing_support::AddCanvas;
using testing_support::AddRect;
using testing_support::UiWorld;

struct Listened {
    std::vector<float> values;
};

// The image gives the slider a surface for the pointer to hit. The listener holds a reference to
// heard, which therefore has to outlive any change of the value.
Slider& AddSlider(Transform& parent, Listened& heard) {
    RectTransform& rect = AddRect("Slider", parent, {0, 0}, {400, 40});
    rect.gameObject().AddComponent<Image>();
    Slider& slider = rect.gameObject().AddComponent<Slider>();
    slider.onValueChanged.AddListener(&heard, [&heard](float v) { heard.values.push_back(v); });
    return slider;
}

TEST(Slider, ClampsAndNotifiesOnlyForChangesThroughItself) {
    enum Op { Value, Silent, Min, Max, Whole };
    struct Step {
        const char* what;
        Op op;
        float arg;
        float value;                 // afterwards
        std::optional<float> heard;  // the one notification, if any
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Step steps[] = {
        {"inside the range", Value, 0.5f, 0.5f, 0.5f},
        {"the same value again", Value, 0.5f, 0.5f, std::nullopt},
        {"above the maximum", Value, 7.0f, 1.0f, 1.0f},
        {"below the minimum", Value, -3.0f, 0.0f, 0.0f},
        {"without notification", Silent, 0.3f, 0.3f, std::nullopt},
        {"a maximum below the value clips it", Max, 0.2f, 0.2f, 0.2f},
        {"a larger maximum leaves it", Max, 400.0f, 0.2f, std::nullopt},
        {"value before maximum: clipped by the old one", Max, 1.0f, 0.2f, std::nullopt},
        {"...", Value, 150.0f, 1.0f, 1.0f},
        {"...then the maximum, too late", Max, 400.0f, 1.0f, std::nullopt},
        {"maximum first, then the value", Value, 150.0f, 150.0f, 150.0f},
        {"a minimum above the value lifts it", Min, 200.0f, 200.0f, 200.0f},
        {"whole numbers round", Min, 0.0f, 200.0f, std::nullopt},
        {"...", Whole, 1.0f, 200.0f, std::nullopt},
        {"...", Value, 3.6f, 4.0f, 4.0f},
        {"not a number reads as zero", Value, nan, 0.0f, 0.0f},
        {"a minimum above the maximum: between its two ends", Min, 500.0f, 400.0f, 400.0f},
        {"...inside", Value, 450.0f, 450.0f, 450.0f},
        {"...above both", Value, 1000.0f, 500.0f, 500.0f},
        {"...below both", Value, -5.0f, 400.0f, 400.0f},
    };
    UiWorld world;
    Listened heard;
    Slider& slider = AddSlider(AddCanvas("Canvas").transform(), heard);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        heard.values.clear();
        switch (s.op) {
            case Value:
                slider.SetValue(s.arg);
                break;
            case Silent:
                slider.SetValueWithoutNotify(s.arg);
                break;
            case Min:
                slider.SetMinValue(s.arg);
                break;
            case Max:
                slider.SetMaxValue(s.arg);
                break;
            case Whole:
                slider.SetWholeNumbers(s.arg != 0.0f);
                break;
        }
        EXPECT_EQ(slider.value(), s.value);
        EXPECT_EQ(heard.values, s.heard ? std::vector<float>{*s.heard} : std::vector<float>{});
    }
}

TEST(Slider, FillAndHandleFollowTheValueInEachDirection) {
    UiWorld world;
    Listened heard;
    Slider& slider = AddSlider(AddCanvas("Canvas").transform(), heard);
    RectTransform& fill = AddRect("Fill", slider.transform(), {0, 0}, {0, 0});
    RectTransform& handle = AddRect("Handle", slider.transform(), {0, 0}, {20, 40});
    slider.SetFillRect(fill);
    slider.SetHandleRect(handle);
    // Has to come before the value: under the initial maximum of 1, 25 would be clipped to 1.
    slider.SetMaxValue(100);
    slider.SetValue(25);
    // The slider spans x 760 to 1160. A quarter of 400 is 100, so the fill ends at 860 and the
    // handle is centred on that end.
    EXPECT_EQ(fill.screenRect().min, glm::vec2(760, 520));
    EXPECT_EQ(fill.screenRect().size, glm::vec2(100, 40));
    EXPECT_EQ(handle.screenRect().center(), glm::vec2(860, 540));

    slider.SetDirection(SliderDirection::RightToLeft);
    // Now measured from the right edge: 1160 - 100 = 1060, and the fill reaches from there to
    // 1160.
    EXPECT_EQ(fill.screenRect().min, glm::vec2(1060, 520));
    EXPECT_EQ(handle.screenRect().center(), glm::vec2(1060, 540));
}

TEST(Slider, DraggingSetsTheValueUnderThePointer) {
    UiWorld world;
    Listened heard;
    Slider& slider = AddSlider(AddCanvas("Canvas").transform(), heard);
    slider.SetMaxValue(100);
    EventSystem& events = world.ui.eventSystem();
    // The track runs from x 760 to 1160.
    events.PointerDown(EventSystem::kMousePointer, {860, 540});
    // (1060 - 760) / 400 of the range gives 75, just as the press at 860 gave 25. The small change
    // in y has no effect on a horizontal slider.
    events.PointerMove(EventSystem::kMousePointer, {1060, 545});
    events.PointerMove(EventSystem::kMousePointer, {1500, 545});  // past the end
    events.PointerUp(EventSystem::kMousePointer, {1500, 545});
    // The press itself already sets a value, the point past the end is clamped to 100, and the
    // release adds no further notification.
    EXPECT_EQ(heard.values, (std::vector<float>{25, 75, 100}));

    heard.values.clear();
    slider.SetInteractable(false);
    // If it were accepted, this press would set 25, so an unchanged 100 shows that it was ignored.
    events.PointerDown(EventSystem::kMousePointer, {860, 540});
    events.PointerUp(EventSystem::kMousePointer, {860, 540});
    EXPECT_EQ(slider.value(), 100);
    EXPECT_TRUE(heard.values.empty()) << "a slider that is not interactable ignores the pointer";
}

}  // namespace
}  // namespace engine::ui
