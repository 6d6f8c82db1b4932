#pragma once
// The mission's hour and weather. It turns the hour at the mission's pace, hands the renderer
// the atmosphere to draw (when there is a renderer), keeps the rain's and the wind's loops at
// the weather's volumes under the music volume, and tells the rest of the game (the dust, the
// state report) what the sky is doing. One lives in each gameplay scene.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/world/mission_world.h"

namespace game {

class WorldClock : public engine::ComponentOf<WorldClock> {
public:
    float hour = 12.0f;  // 0..24, wrapping past midnight
    float hoursPerMinute = 0.0f;
    std::string weather = "clear";
    WeatherLook look;
    engine::Ref<engine::audio::AudioSource> rainSound;
    engine::Ref<engine::audio::AudioSource> windSound;

    // Starts at `hour`, turning `hoursPerMinute` of game time, in the weather `name` that looks
    // and sounds as `weatherLook` says.
    void Begin(float startHour, float pace, const std::string& name,
               const WeatherLook& weatherLook);
    // Degrees above the horizon; negative at night.
    float sunElevation() const;
    // Whether the ground is dry enough to raise dust.
    bool dry() const { return look.rain < 0.2f; }

    // The clock of the scene that is playing, or null.
    static WorldClock* Current();

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
