#pragma once
// A short message over every screen that goes away by itself, as a phone's
// toast does. It counts unscaled time, so a paused game does not keep it up.

#include <string>

#include "engine/core/component.h"

namespace android_bridge {

class Toast final : public engine::ComponentOf<Toast> {
public:
    float duration = 2.0f;  // seconds on screen

protected:
    void Update() override;

private:
    float m_shown = 0.0f;
};

// The game's window for a toast, asked of the engine's resources: a canvas
// above every window with the one text the message goes into.
inline constexpr const char* kToastResource = "Toast";

// Puts a toast named "Toast" with `text` in place of the one on screen.
void ShowToast(const std::string& text, float seconds = 2.0f);

}  // namespace android_bridge
