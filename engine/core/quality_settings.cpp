/*
 * Reads and writes the quality level held by the current application; a level of 7 is stored as 2.
 */
#include "engine/core/quality_settings.h"

#include <algorithm>

#include "engine/core/application_local.h"

namespace engine {

int QualitySettings::GetQualityLevel() {
    return detail::CurrentApplication().qualityLevel;
}

void QualitySettings::SetQualityLevel(int level) {
    detail::CurrentApplication().qualityLevel = std::clamp(level, 0, kLevelCount - 1);
}

}  // namespace engine
