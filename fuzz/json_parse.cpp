// Stored JSON (profile, progress record, catalogue text) comes from the
// player's disk. Any text must parse or give an error, and whatever parses
// must be written by both layouts into text that parses again and writes the
// same way a second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/json.h"

namespace {

void CheckStable(const engine::storage::Json& value,
                 std::string (*write)(const engine::storage::Json&)) {
    std::string first = write(value);
    std::string error;
    auto back = engine::storage::ParseJson(first, &error);
    if (!back || write(*back) != first) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto value = engine::storage::ParseJson(text, &error);
    if (!value) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    CheckStable(*value, engine::storage::WritePrettyJson);
    CheckStable(*value, engine::storage::WriteSingleLineJson);
    return 0;
}
