// The profile file is the player's to edit. Any JSON object must read into a
// profile (wrong members count as missing), and that profile must write and
// read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "game/state/player_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = engine::storage::ParseJson(text, &error);
    if (!value) {
        return 0;
    }
    const game::Player player = game::PlayerFromJson(*value, "fuzz");
    const auto written =
        engine::storage::ParseJson(engine::storage::WritePrettyJson(game::ToJson(player)), &error);
    if (!written || !(game::PlayerFromJson(*written, "fuzz") == player)) {
        std::abort();
    }
    return 0;
}
