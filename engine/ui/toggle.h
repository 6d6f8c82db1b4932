#pragma once
// Toggle: an on/off switch. A click (or submit) flips it; its graphic (the
// check mark) is enabled exactly while it is on. The value-changed listeners
// run when the value changes through SetIsOn or a click, not through
// SetIsOnWithoutNotify.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Toggle final : public ComponentOf<Toggle, Selectable> {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Ref<Graphic> graphic() const { return m_graphic; }
    void SetGraphic(Ref<Graphic> graphic);

    void OnPointerClick() override;

protected:
    void OnEnable() override;

private:
    void Show();
    bool m_isOn = true;
    Ref<Graphic> m_graphic;
};

}  // namespace engine::ui
