#include "engine/ui/input_field.h"

#include "engine/core/input.h"

namespace engine::ui {

void InputField::SetText(std::string text) {
    m_text = std::move(text);
    if (textComponent) {
        textComponent->SetText(m_text);
    }
}

void InputField::Update() {
    std::string typed = m_text;
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) {
            continue;
        }
        const std::string_view name = Input::KeyName(key);
        if (name.size() == 1) {  // a letter or a digit
            typed += name.front();
        } else if (key == KeyCode::Backspace && !typed.empty()) {
            typed.pop_back();
        }
    }
    if (typed != m_text) {
        SetText(std::move(typed));
    }
}

}  // namespace engine::ui
