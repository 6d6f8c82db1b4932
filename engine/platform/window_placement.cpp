#include <string>

#include "engine/platform/platform_module.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json.h"
#include "engine/storage/quarantine.h"

namespace engine::platform {
namespace {

// Sizes outside this range come from a damaged file, not from a real window.
constexpr int kLargestSide = 16384;
// Both limits are included: 160 passes, 159 does not.
constexpr int kSmallestSide = 160;

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& file) {
    std::error_code fault;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(file, fault)) {
        return std::nullopt;
    }
    std::string error;
    auto text = storage::ReadFile(file, &error);
    if (!text) {
        storage::Quarantine(file, error);
        return std::nullopt;
    }
    auto json = storage::ParseJson(*text, &error);
    if (!json) {
        storage::Quarantine(file, error);
        return std::nullopt;
    }
    const auto side = [&](const char* name) -> std::optional<int> {
        auto member = json->find(name);
        if (member == json->end() || !member->is_number_integer()) {
            return std::nullopt;
        }
        // Read as 64 bits and checked before narrowing. Cast to int first, 4294968296 would
        // typically wrap to 1000 and pass.
        const auto value = member->get<std::int64_t>();
        if (value < kSmallestSide || value > kLargestSide) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    };
    auto width = side("width");
    auto height = side("height");
    // One bad side rejects the whole file, so a stored width is never paired with a default
    // height.
    if (!json->is_object() || !width || !height) {
        storage::Quarantine(file, "expected {\"width\": W, \"height\": H} with sides from " +
                                      std::to_string(kSmallestSide) + " to " +
                                      std::to_string(kLargestSide));
        return std::nullopt;
    }
    WindowPlacement placement{*width, *height, false};
    // Optional: if absent or not a boolean, the window opens windowed and the file still counts as
    // good.
    if (auto full = json->find("fullscreen"); full != json->end() && full->is_boolean()) {
        placement.fullscreen = full->get<bool>();
    }
    return placement;
}

}  // namespace engine::platform
