// The hour and the weather as the renderer's look.

#include "engine/render/atmosphere.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

float Brightness(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// What a flat, sunlit patch of ground receives: the ambient and the key light from above.
float GroundLight(const RenderSettings& look) {
    return Brightness(look.ambient) +
           Brightness(look.sunColour) * std::max(0.0f, -glm::normalize(look.sunDirection).y);
}

Atmosphere At(float hour) {
    Atmosphere a;
    a.hour = hour;
    return a;
}

TEST(Atmosphere, TheSunRisesInTheEastCulminatesAtNoonAndSetsInTheWest) {
    const struct {
        float hour;
        float low, high;  // degrees
    } cases[] = {{6.0f, -0.01f, 0.01f},   {6.45f, 3.0f, 10.0f},    {12.0f, 69.9f, 70.1f},
                 {17.6f, 0.0f, 10.0f},    {18.0f, -0.01f, 0.01f},  {0.0f, -70.1f, -69.9f},
                 {23.0f, -70.0f, -40.0f}, {-1.0f, -70.0f, -40.0f}, {47.0f, -70.0f, -40.0f}};
    for (const auto& c : cases) {
        EXPECT_GE(SunElevationDegrees(c.hour), c.low) << c.hour;
        EXPECT_LE(SunElevationDegrees(c.hour), c.high) << c.hour;
    }
    EXPECT_GT(TowardsSun(7.0f).x, 0.5f);    // morning: east
    EXPECT_LT(TowardsSun(17.0f).x, -0.5f);  // evening: west
    EXPECT_GT(TowardsMoon(0.0f).y, 0.8f);   // the moon rides high at midnight
}

TEST(Atmosphere, NightIsDarkAndBlueButLitByTheMoonAndTheStarsShow) {
    const RenderSettings noon = LookOf(At(12.5f));
    const RenderSettings night = LookOf(At(23.0f));
    EXPECT_LT(GroundLight(night), GroundLight(noon) * 0.4f);
    // Readable: the moon is the key light, and shadows fall away from it.
    EXPECT_GT(GroundLight(night), 0.12f);
    EXPECT_EQ(night.sunDirection, -night.towardsMoon);
    EXPECT_EQ(noon.sunDirection, -noon.towardsSun);
    EXPECT_GT(night.sunColour.b, night.sunColour.r);
    EXPECT_GT(night.ambient.b, night.ambient.r);
    EXPECT_GT(night.starBrightness, 0.9f);
    EXPECT_EQ(noon.starBrightness, 0.0f);
    EXPECT_GT(night.moonBrightness, 0.5f);
    EXPECT_GT(night.eyeShine, 0.9f);  // eyes catch the light in the dark
    EXPECT_EQ(noon.eyeShine, 0.0f);
    EXPECT_LT(Brightness(night.skyTop), Brightness(noon.skyTop) * 0.3f);
}

TEST(Atmosphere, DawnAndDuskAreWarmLowLight) {
    for (const float hour : {6.45f, 17.6f}) {
        const RenderSettings low = LookOf(At(hour));
        EXPECT_GT(low.skyHorizon.r, low.skyHorizon.b + 0.2f) << hour;
        EXPECT_GT(low.sunColour.r, low.sunColour.b * 1.5f) << hour;
        EXPECT_LT(low.sunDirection.y, 0.0f) << hour;  // still from above the horizon
        EXPECT_GT(low.sunDirection.y, -0.2f) << hour;
    }
}

TEST(Atmosphere, CloudDimsTheSunAndHidesTheStarsAndRainWetsAndThickens) {
    Atmosphere overcast = At(12.5f);
    overcast.cloudCover = 1.0f;
    const RenderSettings clear = LookOf(At(12.5f));
    const RenderSettings grey = LookOf(overcast);
    EXPECT_LT(Brightness(grey.sunColour), Brightness(clear.sunColour) * 0.3f);
    EXPECT_EQ(grey.cloudCover, 1.0f);
    EXPECT_EQ(grey.wetness, 0.0f);

    Atmosphere storm = At(23.0f);
    storm.rain = 1.0f;
    const RenderSettings wet = LookOf(storm);
    EXPECT_EQ(wet.starBrightness, 0.0f);
    EXPECT_EQ(wet.cloudCover, 1.0f);  // rain brings its clouds
    EXPECT_EQ(wet.wetness, 1.0f);
    EXPECT_GT(wet.fogDensity, LookOf(At(23.0f)).fogDensity * 2.0f);

    Atmosphere hazy = At(12.5f);
    hazy.haze = 1.0f;
    EXPECT_GT(LookOf(hazy).fogDensity, clear.fogDensity * 3.0f);
}

TEST(Atmosphere, WhatTheSkyDoesNotDecideStaysAsTheBaseHasIt) {
    RenderSettings base;
    base.waterColour = {0.2f, 0.4f, 0.3f};
    base.shadowDistance = 25.0f;
    Atmosphere gale = At(9.0f);
    gale.wind = {0.0f, 0.0f};  // no direction given
    gale.windStrength = 3.0f;
    const RenderSettings look = LookOf(gale, base);
    EXPECT_EQ(look.waterColour, base.waterColour);
    EXPECT_EQ(look.shadowDistance, 25.0f);
    EXPECT_EQ(look.windStrength, 1.0f);
    EXPECT_FLOAT_EQ(glm::length(look.wind), 1.0f);
}

}  // namespace
}  // namespace engine::render
