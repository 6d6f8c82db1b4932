// The catalogue container comes from the player's disk; any bytes must give
// text or an error, and the text must survive a write and a second read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto text = engine::storage::ReadNrbfString(bytes, &error);
    if (!text) {
        if (error.empty()) {
            std::abort();  // a refusal must say why
        }
        return 0;
    }
    // Only the shortest length prefix is written back, so compare texts, not bytes.
    auto again = engine::storage::ReadNrbfString(engine::storage::WriteNrbfString(*text), &error);
    if (!again || *again != *text) {
        std::abort();
    }
    return 0;
}
