#pragma once
// What the renderer draws and how well: the look of the sky, sun and fog, and
// the quality presets the settings window cycles through.

#include <glm/glm.hpp>

namespace engine::render {

struct RenderQuality {
    int shadowMapSize = 0;         // texels a side; 0: no shadows
    float drawDistance = 150.0f;   // metres; farther instances are not drawn
    int msaaSamples = 0;           // 0: no multisampling
    float scatterDensity = 0.35f;  // share of the scattered props that are drawn
    int particleBudget = 300;      // specks alive at most (dust, spray, rain)
};

inline constexpr int kQualityLevels = 3;  // 0 low, 1 medium, 2 high
// The preset of a level; levels outside 0..2 are clamped.
RenderQuality QualityPreset(int level);

// Still water in the world, and on the pictures of a map drawn from above.
inline constexpr glm::vec3 kWaterColour{0.1f, 0.32f, 0.48f};

// The defaults are a clear noon; LookOf (atmosphere.h) gives any other hour and weather.
struct RenderSettings {
    glm::vec3 skyTop{0.30f, 0.52f, 0.85f};
    glm::vec3 skyHorizon{0.86f, 0.80f, 0.68f};    // also the fog's colour
    glm::vec3 groundColour{0.42f, 0.36f, 0.24f};  // below the horizon where no terrain is
    // The key light, the sun by day and the moon by night: towards which it travels, and its
    // colour. Shadows fall along it.
    glm::vec3 sunDirection{0.4f, -0.7f, -0.55f};
    glm::vec3 sunColour{1.0f, 0.93f, 0.8f};
    glm::vec3 ambient{0.5f, 0.5f, 0.55f};
    // Where the sky draws the sun's and the moon's discs (unit vectors towards them), how
    // brightly the moon and the stars show (0..1), and how much cloud hides the sky (0..1).
    glm::vec3 towardsSun{-0.4f, 0.7f, 0.55f};
    glm::vec3 towardsMoon{0.4f, -0.7f, -0.55f};
    float moonBrightness = 0.0f;
    float starBrightness = 0.0f;
    float cloudCover = 0.0f;
    float wetness = 0.0f;        // 0 dry .. 1 soaked: darker ground, puddles in the hollows
    float eyeShine = 0.0f;       // 0 by day .. 1 at night: animals' eyes catch the light
    glm::vec2 wind{1.0f, 0.3f};  // the direction it blows towards, on the ground plane
    float windStrength = 0.3f;   // 0 still .. 1 a gale: how far grass and crowns bend
    glm::vec3 waterColour = kWaterColour;
    float waterOpacity = 0.8f;     // 0 clear .. 1 hides the bed
    float fogDensity = 0.006f;     // per metre, exponential-squared
    float shadowDistance = 60.0f;  // metres around the camera that cast shadows
};

}  // namespace engine::render
