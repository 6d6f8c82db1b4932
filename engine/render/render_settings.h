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
};

inline constexpr int kQualityLevels = 3;  // 0 low, 1 medium, 2 high
// The preset of a level; levels outside 0..2 are clamped.
RenderQuality QualityPreset(int level);

// Still water in the world, and on the pictures of a map drawn from above.
inline constexpr glm::vec3 kWaterColour{0.1f, 0.32f, 0.48f};

struct RenderSettings {
    glm::vec3 skyTop{0.30f, 0.52f, 0.85f};
    glm::vec3 skyHorizon{0.86f, 0.80f, 0.68f};    // also the fog's colour
    glm::vec3 groundColour{0.42f, 0.36f, 0.24f};  // below the horizon where no terrain is
    glm::vec3 sunDirection{0.4f, -0.7f, -0.55f};  // towards which the light travels
    glm::vec3 sunColour{1.0f, 0.93f, 0.8f};
    glm::vec3 ambient{0.5f, 0.5f, 0.55f};
    glm::vec3 waterColour = kWaterColour;
    float waterOpacity = 0.8f;     // 0 clear .. 1 hides the bed
    float fogDensity = 0.006f;     // per metre, exponential-squared
    float shadowDistance = 60.0f;  // metres around the camera that cast shadows
};

}  // namespace engine::render
