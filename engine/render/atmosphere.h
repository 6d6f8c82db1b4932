#pragma once
// The hour and the weather as the sky and the light see them. One pure function turns them into
// the renderer's look: where the sun and the moon stand and what colour they shine, the sky's
// colours and its stars, the fog, the ambient light and the direction shadows fall. By day the
// key light is the sun; by night it is the moon, so the world stays readable in a moonlit blue.

#include <glm/glm.hpp>

#include "engine/render/render_settings.h"

namespace engine::render {

struct Atmosphere {
    float hour = 12.0f;       // local solar time, 0..24 (wraps); the sun rises at 6 and sets at 18
    float cloudCover = 0.0f;  // 0 clear .. 1 overcast
    float haze = 0.0f;        // 0 clear air .. 1 thick haze
    float rain = 0.0f;        // 0 dry .. 1 downpour: drops, darker light, a wet ground
    glm::vec2 wind{1.0f, 0.3f};  // the direction it blows towards, on the ground plane
    float windStrength = 0.3f;   // 0 still .. 1 a gale
};

// Degrees above the horizon (negative below it) of the sun at an hour.
float SunElevationDegrees(float hour);
// Unit vectors from the ground towards the sun and towards the moon.
glm::vec3 TowardsSun(float hour);
glm::vec3 TowardsMoon(float hour);

// The look `base` gives, lit and coloured for the hour and the weather. What the atmosphere
// does not decide (the water's colour, the shadows' reach) stays as base has it.
RenderSettings LookOf(const Atmosphere& atmosphere, const RenderSettings& base = {});

}  // namespace engine::render
