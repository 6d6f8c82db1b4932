#include "game/frontend/quality_probe.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/time.h"
#include "engine/render/quality_choice.h"
#include "game/state/global_value.h"

namespace game {
namespace {

// A level this far over the budget is not worth finishing, nor are the ones above it.
constexpr float kHopeless = 2.0f;
constexpr int kEnoughToJudge = 6;

std::string Milliseconds(float seconds) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, seconds * 1000.0f, std::chars_format::fixed, 1);
    return std::string(text, result.ptr);
}

}  // namespace

void QualityProbe::Start() {
    m_frameSeconds.assign(static_cast<std::size_t>(engine::QualitySettings::kLevelCount), {});
    engine::QualitySettings::SetQualityLevel(0);
}

void QualityProbe::Update() {
    if (m_done) {
        return;
    }
    // This frame's time is how long the frame before took, drawn at the level being measured.
    if (++m_frame <= settleFrames) {
        return;
    }
    std::vector<float>& times = m_frameSeconds[static_cast<std::size_t>(m_level)];
    times.push_back(engine::Time::unscaledDeltaTime());
    const float budget = engine::render::kSixtyFramesASecond * engine::render::kFrameBudgetSlack;
    const bool hopeless = times.size() >= static_cast<std::size_t>(kEnoughToJudge) &&
                          engine::render::TypicalFrameSeconds(times) > budget * kHopeless;
    if (!hopeless && times.size() < static_cast<std::size_t>(measuredFrames)) {
        return;
    }
    if (hopeless || m_level + 1 >= engine::QualitySettings::kLevelCount) {
        Finish();
        return;
    }
    ++m_level;
    m_frame = 0;
    engine::QualitySettings::SetQualityLevel(m_level);
}

void QualityProbe::Finish() {
    m_done = true;
    const int chosen = engine::render::ChooseQualityLevel(m_frameSeconds);
    std::string measured;
    for (const std::vector<float>& times : m_frameSeconds) {
        if (!times.empty()) {
            measured += (measured.empty() ? "" : ", ") +
                        Milliseconds(engine::render::TypicalFrameSeconds(times)) + " ms";
        }
    }
    engine::Debug::Log("First start: frames took " + measured + " by quality level; quality " +
                       std::to_string(chosen) + " chosen");
    engine::QualitySettings::SetQualityLevel(chosen);
    GlobalValue::SetSelectQuality(chosen);
}

}  // namespace game
