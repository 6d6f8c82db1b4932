#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Drops fall through a column this wide and tall about the eye, fast and straight.
constexpr float kRainRadius = 14.0f;
constexpr float kRainNearest = 2.5f;
constexpr float kRainHeight = 12.0f;
constexpr float kDropSpeed = 11.0f;
constexpr glm::vec4 kDropColour{0.72f, 0.78f, 0.86f, 0.45f};

}  // namespace

std::size_t ParticleField::Emit(const ParticleBurst& burst) {
    const std::size_t room = m_budget > m_specks.size() ? m_budget - m_specks.size() : 0;
    const std::size_t made = std::min(room, static_cast<std::size_t>(std::max(burst.count, 0)));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> share(0.7f, 1.0f);
    for (std::size_t i = 0; i < made; ++i) {
        const glm::vec3 stray{unit(m_random), unit(m_random), unit(m_random)};
        m_specks.push_back(Speck{burst.position, burst.velocity + stray * burst.spread,
                                 burst.colour, burst.size, 0.0f, burst.life * share(m_random),
                                 burst.gravity, burst.drag, false, 0.0f});
    }
    return made;
}

void ParticleField::SetRain(float amount, glm::vec3 eye) {
    m_rain = std::clamp(amount, 0.0f, 1.0f);
    m_eye = eye;
}

void ParticleField::MakeDrop(bool anywhereInColumn) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float angle = unit(m_random) * 6.2831853f;
    // None right at the lens, where a drop would fill the screen.
    const float radius = kRainNearest + std::sqrt(unit(m_random)) * (kRainRadius - kRainNearest);
    const float x = m_eye.x + std::cos(angle) * radius;
    const float z = m_eye.z + std::sin(angle) * radius;
    const float floor = m_ground ? m_ground(x, z) : 0.0f;
    const float top = std::max(m_eye.y, floor) + kRainHeight * 0.5f;
    const float y = anywhereInColumn ? floor + unit(m_random) * (top - floor) : top;
    const float fall = (y - floor) / kDropSpeed + 0.05f;
    m_specks.push_back(Speck{{x, y, z},
                             {0.6f, -kDropSpeed, 0.3f},
                             kDropColour,
                             0.03f,
                             0.0f,
                             fall,
                             0.0f,
                             0.0f,
                             true,
                             floor});
    ++m_drops;
}

void ParticleField::Update(float dt) {
    std::size_t kept = 0;
    m_drops = 0;
    for (Speck& s : m_specks) {
        s.age += dt;
        if (s.age >= s.life || (s.drop && s.position.y <= s.floor)) {
            continue;
        }
        s.velocity.y -= s.gravity * dt;
        s.velocity *= std::max(0.0f, 1.0f - s.drag * dt);
        s.position += s.velocity * dt;
        m_drops += s.drop ? 1 : 0;
        m_specks[kept++] = s;
    }
    m_specks.resize(kept);
    // Rain is kept topped up to its share of the budget; a first fill spreads the drops
    // through the whole column so a shower does not start as one falling sheet.
    const auto wanted =
        static_cast<std::size_t>(static_cast<float>(m_budget) * kRainShare * m_rain);
    const bool first = m_drops == 0;
    while (m_drops < wanted && m_specks.size() < m_budget) {
        MakeDrop(first);
    }
}

void ParticleField::Clear() {
    m_specks.clear();
    m_drops = 0;
}

std::span<const ParticleInstance> ParticleField::Instances() {
    m_instances.clear();
    for (const Speck& s : m_specks) {
        const float t = std::clamp(s.age / s.life, 0.0f, 1.0f);
        ParticleInstance p;
        if (s.drop) {
            p.positionSize = glm::vec4(s.position, s.size);
            p.colour = s.colour;
            p.stretch = glm::vec4(s.velocity * 0.05f, 0.0f);
        } else {
            p.positionSize = glm::vec4(s.position, s.size * (1.0f + t));
            p.colour = glm::vec4(glm::vec3(s.colour), s.colour.a * (1.0f - t) * (1.0f - t));
        }
        m_instances.push_back(p);
    }
    return m_instances;
}

}  // namespace engine::render
