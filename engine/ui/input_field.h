#pragma once
// InputField: a one-line entry for short words (an identifier to type). While
// it is active and enabled it takes the letters a..z and the digits from the
// keyboard, in lower case, and backspace deletes the last one; what was typed
// shows in its text component. No caret, selection or clipboard: it serves
// tools, not prose.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engine::ui {

class InputField final : public ComponentOf<InputField> {
public:
    Ref<Text> textComponent;

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

protected:
    void Update() override;

private:
    std::string m_text;
};

}  // namespace engine::ui
