// Modders' style sheets are read from KESTROVA_CONTENT_DIR/ui/styles.json. Any text must be
// accepted or refused with a message naming the file; an accepted sheet's shapes fit their
// rounded corners and every style is an object of widget members.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/ui_styles.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::UiStyles styles;
    const auto error = content::LoadStyles(text, "ui/styles.json", styles);
    if (error) {
        if (!error->starts_with("ui/styles.json: ") || !styles.colors.empty() ||
            !styles.styles.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const auto& [name, shape] : styles.shapes) {
        if (shape.size.x < 1 || shape.size.y < 1 ||
            2.0f * shape.cornerRadius > static_cast<float>(std::min(shape.size.x, shape.size.y))) {
            std::abort();
        }
    }
    for (const auto& [name, style] : styles.styles) {
        if (!style.is_object()) {
            std::abort();
        }
    }
    return 0;
}
