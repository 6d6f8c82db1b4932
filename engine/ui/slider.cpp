/*
 * Turns pointer positions, key moves and direct calls into one clamped value, and shows it through
 * the anchors of the fill and handle rectangles. Changes of the value go through Set, which
 * clamps, stores, updates the rectangles and then tells the listeners if asked. A change of range,
 * direction or rectangle updates the anchors as well, since they depend on more than the value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine::ui {
namespace {

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

float Slider::normalizedValue() const {
    // An empty range would divide by zero. An upside-down one works: from 10 to 0, a value of 7.5
    // gives 0.25.
    if (m_max == m_min) {
        return 0.0f;
    }
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

float Slider::Clamped(float value) const {
    // A range given upside down still clamps between its two ends.
    const float lo = std::min(m_min, m_max);
    const float hi = std::max(m_min, m_max);
    float v = std::clamp(Finite(value), lo, hi);
    if (m_wholeNumbers) {
        v = std::round(v);
    }
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamped(value);
    if (v == m_value) {
        return;
    }
    // The value and the rectangles are brought up to date before the listeners run, so a listener
    // that reads the slider sees the new state.
    m_value = v;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(v);
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(m_min + (m_max - m_min) * std::clamp(Finite(normalized), 0.0f, 1.0f));
}

// The order of range calls shows in the listeners: from the defaults, SetMinValue(5) then
// SetMaxValue(10) moves the value to 1 and then to 5, while the other order moves it once, to 5.
void Slider::SetMinValue(float min) {
    m_min = Finite(min);
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    m_max = Finite(max);
    Set(m_value, true);
    // Set returns early for an unchanged value, yet its place may have moved: 5 stands at 0.5 in
    // 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Set(m_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(Ref<RectTransform> rect) {
    m_fillRect = std::move(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> rect) {
    m_handleRect = std::move(rect);
    UpdateVisuals();
}

bool Slider::horizontal() const {
    return m_direction == SliderDirection::LeftToRight ||
           m_direction == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
    return m_direction == SliderDirection::RightToLeft ||
           m_direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (m_fillRect) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Reversed directions start at the far edge: a normalized 0.25 fills from 0.75 to 1.
        if (reversed()) {
            lo[axis] = 1.0f - n;
        } else {
            hi[axis] = n;
        }
        m_fillRect->SetAnchors(lo, hi);
    }
    if (m_handleRect) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors along the axis pin the handle to one point there; across the axis it spans
        // its whole parent.
        lo[axis] = hi[axis] = reversed() ? 1.0f - n : n;
        m_handleRect->SetAnchors(lo, hi);
    }
}

bool Slider::ValueAtScreenPoint(glm::vec2 screen, float& value) const {
    const RectTransform& rect = *GetComponent<RectTransform>();
    glm::vec2 local;
    if (!rect.ScreenPointToLocal(screen, local)) {
        return false;
    }
    const Rect r = rect.rect();
    const int axis = horizontal() ? 0 : 1;
    if (r.size[axis] <= 0.0f) {
        return false;
    }
    // In a rectangle from -100 with size 200, a local 50 gives 0.75, or 0.25 when reversed. Points
    // past the ends give the ends, so a drag may leave the rectangle.
    float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (reversed()) {
        n = 1.0f - n;
    }
    value = Clamped(m_min + (m_max - m_min) * n);
    return true;
}

void Slider::OnPointerDown(glm::vec2 screen) {
    OnDrag(screen);
}

void Slider::OnDrag(glm::vec2 screen) {
    float v = 0.0f;
    if (IsInteractable() && ValueAtScreenPoint(screen, v)) {
        SetValue(v);
    }
}

bool Slider::OnMove(MoveDirection direction) {
    const bool alongX = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if (alongX != horizontal() || !IsInteractable()) {
        return false;
    }
    const bool towardsEnd = direction == MoveDirection::Right || direction == MoveDirection::Up;
    const float step = m_wholeNumbers ? 1.0f : (m_max - m_min) * 0.1f;
    // On a right-to-left slider, Left is not towards the end but the direction is reversed, so the
    // step is added. The move counts as used even when the value is already at its limit.
    SetValue(m_value + ((towardsEnd != reversed()) ? step : -step));
    return true;
}

}  // namespace engine::ui
