// Modders' strings files are read from KESTROVA_CONTENT_DIR/strings. Any text must be accepted or
// refused with a message naming the file; every accepted text's places are whole, and the
// pseudo-language made from it keeps them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/strings.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TextTable strings;
    const auto error = content::LoadStrings(text, "strings/en.json", strings);
    if (error) {
        if (!error->starts_with("strings/en.json: ") || !strings.empty()) {
            std::abort();
        }
        return 0;
    }
    const engine::TextTable pseudo = content::PseudoTexts(strings);
    if (content::CheckTranslation(strings, pseudo, "pseudo")) {
        std::abort();
    }
    for (const auto& [key, value] : strings) {
        if (key.empty() || engine::FillPlaces(value, {}) != value) {
            std::abort();
        }
    }
    return 0;
}
