#include "engine/render/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265f;
// The sun's highest point at noon, in degrees: a low-latitude sky, high but never overhead.
constexpr float kNoonElevation = 70.0f;

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

float Wrapped(float hour) {
    const float h = std::fmod(hour, 24.0f);
    return h < 0.0f ? h + 24.0f : h;
}

// The colours of the sky at the three moments it is made of; twilight lies between.
struct SkyColours {
    glm::vec3 top;
    glm::vec3 horizon;
    glm::vec3 ambient;
};
constexpr SkyColours kDay{{0.30f, 0.52f, 0.85f}, {0.86f, 0.80f, 0.68f}, {0.5f, 0.5f, 0.55f}};
constexpr SkyColours kTwilight{{0.26f, 0.30f, 0.55f}, {0.96f, 0.56f, 0.32f}, {0.42f, 0.33f, 0.34f}};
constexpr SkyColours kNight{{0.02f, 0.04f, 0.10f}, {0.07f, 0.10f, 0.19f}, {0.10f, 0.13f, 0.23f}};
constexpr glm::vec3 kMoonlight{0.24f, 0.31f, 0.50f};
constexpr glm::vec3 kOvercast{0.62f, 0.64f, 0.67f};

}  // namespace

glm::vec3 TowardsSun(float hour) {
    // The sun climbs out of the east (+x) at 6, stands to the south (-z) at noon and sets in the
    // west at 18, on a circle tilted so that it culminates at kNoonElevation.
    const float t = (Wrapped(hour) - 6.0f) / 12.0f * kPi;
    const float tilt = glm::radians(kNoonElevation);
    return glm::normalize(
        glm::vec3(std::cos(t), std::sin(t) * std::sin(tilt), -std::sin(t) * std::cos(tilt)));
}

glm::vec3 TowardsMoon(float hour) {
    // Opposite the sun, a little to the south, so the full moon rides high at midnight.
    const glm::vec3 sun = TowardsSun(hour);
    return glm::normalize(glm::vec3(-sun.x, -sun.y, -sun.z - 0.25f));
}

float SunElevationDegrees(float hour) {
    return glm::degrees(std::asin(std::clamp(TowardsSun(hour).y, -1.0f, 1.0f)));
}

RenderSettings LookOf(const Atmosphere& a, const RenderSettings& base) {
    RenderSettings look = base;
    const float elevation = SunElevationDegrees(a.hour);
    const float cloud = std::clamp(std::max(a.cloudCover, a.rain), 0.0f, 1.0f);
    const float haze = std::clamp(a.haze, 0.0f, 1.0f);
    const float rain = std::clamp(a.rain, 0.0f, 1.0f);

    // 0 at night, 1 in full day; twilight peaks while the sun is near the horizon.
    const float day = Smooth(-6.0f, 10.0f, elevation);
    const float twilight = std::max(0.0f, 1.0f - std::fabs(elevation - 1.0f) / 9.0f);
    const auto sky = [&](glm::vec3 SkyColours::*colour) {
        const glm::vec3 clear = Mix(kNight.*colour, kDay.*colour, day);
        return Mix(clear, kTwilight.*colour, twilight * 0.85f);
    };
    look.skyTop = sky(&SkyColours::top);
    look.skyHorizon = sky(&SkyColours::horizon);
    look.ambient = sky(&SkyColours::ambient);
    // Cloud greys the sky by day and darkens it by night; haze whitens the horizon.
    const glm::vec3 grey = kOvercast * (0.25f + 0.75f * day);
    look.skyTop = Mix(look.skyTop, grey * 0.85f, cloud * 0.85f);
    look.skyHorizon = Mix(look.skyHorizon, grey, cloud * 0.7f);
    look.skyHorizon =
        Mix(look.skyHorizon, glm::vec3(0.88f, 0.86f, 0.80f) * (0.2f + 0.8f * day), haze * 0.5f);
    look.ambient *= 1.0f - 0.25f * rain;
    look.groundColour = look.skyHorizon * glm::vec3(0.55f, 0.48f, 0.36f);

    look.towardsSun = TowardsSun(a.hour);
    look.towardsMoon = TowardsMoon(a.hour);
    const float moonUp = Smooth(-2.0f, 8.0f, glm::degrees(std::asin(look.towardsMoon.y)));
    // Sunlight warms and dims towards the horizon and goes out just below it.
    const glm::vec3 sunlight =
        Mix(glm::vec3(1.0f, 0.50f, 0.24f), base.sunColour, Smooth(2.0f, 30.0f, elevation)) *
        Smooth(-2.0f, 4.0f, elevation);
    const glm::vec3 moonlight = kMoonlight * moonUp * (1.0f - day);
    // Whichever body gives more light is the key light, and shadows fall away from it.
    const bool sunLeads =
        sunlight.r + sunlight.g + sunlight.b >= moonlight.r + moonlight.g + moonlight.b;
    look.sunDirection = -(sunLeads ? look.towardsSun : look.towardsMoon);
    look.sunColour = (sunLeads ? sunlight : moonlight) * (1.0f - 0.75f * cloud);
    look.moonBrightness = moonUp * (1.0f - day * 0.8f) * (1.0f - cloud);
    look.starBrightness = (1.0f - Smooth(-14.0f, -3.0f, elevation)) * (1.0f - cloud);
    look.cloudCover = cloud;
    look.wetness = rain;
    look.eyeShine = 1.0f - day;
    look.fogDensity = base.fogDensity * (1.0f + 2.5f * haze + 1.5f * rain + 0.5f * cloud);
    look.wind = glm::length(a.wind) > 0.0f ? glm::normalize(a.wind) : glm::vec2(1.0f, 0.0f);
    look.windStrength = std::clamp(a.windStrength, 0.0f, 1.0f);
    return look;
}

}  // namespace engine::render
