#include "engine/render/render_settings.h"

#include <algorithm>
#include <array>

namespace engine::render {

RenderQuality QualityPreset(int level) {
    static constexpr std::array<RenderQuality, kQualityLevels> kPresets = {{
        {0, 120.0f, 0, 0.35f, 300},
        {1024, 220.0f, 2, 0.7f, 1200},
        {2048, 350.0f, 4, 1.0f, 3000},
    }};
    return kPresets[static_cast<std::size_t>(std::clamp(level, 0, kQualityLevels - 1))];
}

}  // namespace engine::render
