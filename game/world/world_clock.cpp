#include "game/world/world_clock.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/atmosphere.h"
#include "engine/render/render_module.h"
#include "game/state/global_value.h"

namespace game {

void WorldClock::Begin(float startHour, float pace, const std::string& name,
                       const WeatherLook& weatherLook) {
    hour = startHour;
    hoursPerMinute = pace;
    weather = name;
    look = weatherLook;
    Apply();
}

float WorldClock::sunElevation() const {
    return engine::render::SunElevationDegrees(hour);
}

WorldClock* WorldClock::Current() {
    const auto clock = engine::FindObjectOfType<WorldClock>();
    return clock ? clock.get() : nullptr;
}

void WorldClock::Start() {
    Apply();
}

void WorldClock::Update() {
    if (hoursPerMinute != 0.0f) {
        hour = std::fmod(hour + engine::Time::deltaTime() * hoursPerMinute / 60.0f, 24.0f);
        if (hour < 0.0f) {
            hour += 24.0f;
        }
    }
    Apply();
}

void WorldClock::Apply() {
    if (auto* render = engine::Engine::Current().GetModule<engine::render::RenderModule>()) {
        engine::render::Atmosphere atmosphere;
        atmosphere.hour = hour;
        atmosphere.cloudCover = look.cloudCover;
        atmosphere.haze = look.haze;
        atmosphere.rain = look.rain;
        atmosphere.windStrength = look.wind;
        render->SetAtmosphere(atmosphere);
    }
    const float music = GlobalValue::BgVolume();
    if (rainSound) {
        rainSound->SetVolume(look.rainVolume * music);
    }
    if (windSound) {
        windSound->SetVolume(look.windVolume * music);
    }
}

}  // namespace game
