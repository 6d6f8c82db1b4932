#pragma once
// Slider: a value between minValue and maxValue, dragged with the pointer or
// moved with the arrow keys along its direction. Setting the value clamps it
// to [min, max] (and rounds it with wholeNumbers); changing min or max clamps
// the current value again, so a value set before a larger maximum is clipped
// by the old one. The value-changed listeners run whenever the value changes
// through the slider itself (SetValue, a new range that clips it, a drag, a
// key), once per change and never for an unchanged value;
// SetValueWithoutNotify changes it silently. The fill rectangle stretches from
// the start to the value and the handle rectangle stands at the value.

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public ComponentOf<Slider, Selectable> {
public:
    UiEvent<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    float value() const { return m_value; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    SliderDirection direction() const { return m_direction; }
    float normalizedValue() const;  // 0 at min, 1 at max

    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float normalized);
    void SetWholeNumbers(bool on);
    void SetDirection(SliderDirection direction);

    Ref<RectTransform> fillRect() const { return m_fillRect; }
    Ref<RectTransform> handleRect() const { return m_handleRect; }
    void SetFillRect(Ref<RectTransform> rect);
    void SetHandleRect(Ref<RectTransform> rect);

    // The value a pointer at this screen point stands for, if the slider can
    // tell (its canvas is on the screen).
    bool ValueAtScreenPoint(glm::vec2 screen, float& value) const;

    void OnPointerDown(glm::vec2 screen) override;
    void OnDrag(glm::vec2 screen) override;
    bool OnMove(MoveDirection direction) override;
    bool TakesDrag() const override { return true; }

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    bool horizontal() const;
    bool reversed() const;

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
};

}  // namespace engine::ui
