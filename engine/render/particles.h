#pragma once
// Short-lived specks the world throws up: dust behind a runner, spray from a wading leg, a
// burst where a heavy blow lands, rain drops falling about the camera. They live on the CPU
// (a free fall with drag) and are drawn as one instanced draw of camera-facing
// quads; rain drops are stretched along their fall. The field never holds more than its
// budget: past it, new specks are not made (a burst is thinned, never an old speck cut short).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <random>
#include <span>
#include <vector>

namespace engine::render {

struct ParticleBurst {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // the burst's mean, metres a second
    float spread = 1.0f;       // metres a second each speck's velocity strays from the mean
    int count = 8;
    glm::vec4 colour{1.0f};  // alpha: opacity at birth, fading to nothing at the end of its life
    float size = 0.2f;       // metres across at birth; specks grow to twice that as they fade
    float life = 1.0f;       // seconds
    float gravity = 9.81f;   // metres a second squared
    float drag = 1.0f;       // share of the velocity lost a second
};

// How a speck is drawn, laid out as the GL device's instance stream takes it.
struct ParticleInstance {
    glm::vec4 positionSize{0.0f};  // centre, and metres across
    glm::vec4 colour{1.0f};
    glm::vec4 stretch{0.0f};  // a world vector the quad is drawn along (zero: facing the camera)
};

class ParticleField {
public:
    // Specks alive at most; lowering it lets the ones alive finish their lives.
    void SetBudget(std::size_t budget) { m_budget = budget; }
    std::size_t budget() const { return m_budget; }
    // The specks made (fewer than asked when the budget is reached).
    std::size_t Emit(const ParticleBurst& burst);
    // Rain about `eye`: `amount` 0..1 of the budget's rain share kept falling.
    void SetRain(float amount, glm::vec3 eye);
    // The ground's height at (x, z), where drops end; without it they fall to y = 0.
    void SetGround(std::function<float(float, float)> ground) { m_ground = std::move(ground); }
    void Update(float dt);
    void Clear();

    std::size_t alive() const { return m_specks.size(); }
    std::size_t rainDrops() const { return m_drops; }
    // The specks as drawn now: a drop stretched along its fall, a puff grown and faded by age.
    std::span<const ParticleInstance> Instances();

    // Share of the budget rain may take when it pours.
    static constexpr float kRainShare = 0.6f;

private:
    struct Speck {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 colour;
        float size;
        float age;
        float life;
        float gravity;
        float drag;
        bool drop;
        float floor;  // a drop's ground height
    };
    void MakeDrop(bool anywhereInColumn);

    std::vector<Speck> m_specks;
    std::vector<ParticleInstance> m_instances;
    std::size_t m_budget = 400;
    std::size_t m_drops = 0;
    float m_rain = 0.0f;
    glm::vec3 m_eye{0.0f};
    std::function<float(float, float)> m_ground;
    std::minstd_rand m_random{20240611u};  // its own: looks never change the run's random draws
};

}  // namespace engine::render
