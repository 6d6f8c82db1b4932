#include "engine/render/quality_choice.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

float TypicalFrameSeconds(std::vector<float> frameSeconds) {
    if (frameSeconds.empty()) {
        return INFINITY;
    }
    const auto at =
        static_cast<std::size_t>(std::ceil(0.8 * static_cast<double>(frameSeconds.size())) - 1.0);
    std::nth_element(frameSeconds.begin(), frameSeconds.begin() + static_cast<std::ptrdiff_t>(at),
                     frameSeconds.end());
    return frameSeconds[at];
}

int ChooseQualityLevel(std::span<const std::vector<float>> frameSeconds, float budgetSeconds) {
    int chosen = 0;
    for (std::size_t level = 0; level < frameSeconds.size(); ++level) {
        if (!(TypicalFrameSeconds(frameSeconds[level]) <= budgetSeconds)) {
            break;
        }
        chosen = static_cast<int>(level);
    }
    return chosen;
}

}  // namespace engine::render
