#include "content/spawn_layout.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>

#include "engine/physics/route_planner.h"
#include "engine/terrain/terrain.h"

namespace content {
namespace {

constexpr float kPointStep = 4.0f;   // metres between the places tried for a spawn point
constexpr float kStartStep = 24.0f;  // and for a start: starts close together see alike
constexpr int kStartsTried = 16;     // qualifying starts tried before the best is taken

// Places around `centre` out to `radius`, nearest first: the centre, then rings `step` apart
// with places about `step` apart on each.
template <class Try>
std::optional<glm::vec2> Around(glm::vec2 centre, float radius, float step, const Try& accept) {
    if (accept(centre)) {
        return centre;
    }
    for (float r = step; r <= radius; r += step) {
        const int count = std::max(8, static_cast<int>(std::ceil(glm::two_pi<float>() * r / step)));
        for (int i = 0; i < count; ++i) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
            const glm::vec2 at = centre + r * glm::vec2(std::sin(angle), std::cos(angle));
            if (accept(at)) {
                return at;
            }
        }
    }
    return std::nullopt;
}

struct Ground {
    const engine::Terrain& terrain;
    const SpawnLayoutSettings& settings;

    glm::vec3 At(glm::vec2 p) const {
        const glm::vec3 flat{p.x, 0.0f, p.y};
        return {p.x, terrain.GetPosition().y + terrain.SampleHeight(flat), p.y};
    }

    // Dry, gentle and away from the edges.
    bool Fit(glm::vec2 p) const {
        const glm::vec3 base = terrain.GetPosition();
        const glm::vec3 size = terrain.terrainData->size();
        const float margin = settings.edgeMargin;
        if (p.x < base.x + margin || p.y < base.z + margin || p.x > base.x + size.x - margin ||
            p.y > base.z + size.z - margin) {
            return false;
        }
        const glm::vec3 flat{p.x, 0.0f, p.y};
        const float height = terrain.SampleHeight(flat);
        const float water = terrain.terrainData->waterLevel().value_or(-1.0e9f);
        const glm::vec2 uv = terrain.NormalizedPosition(flat);
        return height >= water + settings.dryMargin &&
               terrain.terrainData->GetSteepness(uv.x, uv.y) <= settings.gentleSlope;
    }
};

// The ring places around the start, inner ring first.
std::vector<glm::vec2> RingPlaces(glm::vec2 start, const SpawnLayoutSettings& settings) {
    std::vector<glm::vec2> places;
    const auto ring = [&](int count, float radius, float turn) {
        for (int i = 0; i < count; ++i) {
            const float angle =
                glm::two_pi<float>() * (static_cast<float>(i) + turn) / static_cast<float>(count);
            places.push_back(start + radius * glm::vec2(std::sin(angle), std::cos(angle)));
        }
    };
    ring(settings.innerSpawnPoints, settings.innerSpawnRadius, 0.0f);
    ring(settings.outerSpawnPoints, settings.outerSpawnRadius, 0.5f);
    return places;
}

struct Attempt {
    glm::vec2 start{0.0f};
    std::vector<std::optional<glm::vec2>> points;  // none where no place qualified
    int placed = 0;
};

Attempt PlacePoints(glm::vec2 start, const Ground& ground, engine::RoutePlanner& planner) {
    const SpawnLayoutSettings& settings = ground.settings;
    Attempt attempt;
    attempt.start = start;
    const float reach = std::max(settings.innerSpawnRadius, settings.outerSpawnRadius) +
                        settings.searchRadius + settings.routeCell;
    const engine::RouteRegion region = planner.RoundTrip(start, reach);
    std::vector<glm::vec2> taken{start};
    for (const glm::vec2 place : RingPlaces(start, settings)) {
        const auto found = Around(place, settings.searchRadius, kPointStep, [&](glm::vec2 p) {
            return ground.Fit(p) && region.Contains(p) &&
                   std::ranges::all_of(taken, [&](glm::vec2 other) {
                       return glm::distance(p, other) >= settings.spacing;
                   });
        });
        attempt.points.push_back(found);
        if (found) {
            taken.push_back(*found);
            ++attempt.placed;
        }
    }
    return attempt;
}

}  // namespace

SpawnLayout PlanSpawnLayout(const engine::Terrain& terrain, const SpawnLayoutSettings& settings) {
    const Ground ground{terrain, settings};
    const glm::vec3 base = terrain.GetPosition();
    const glm::vec3 size = terrain.terrainData->size();
    const glm::vec2 middle{base.x + size.x * 0.5f, base.z + size.z * 0.5f};

    engine::CharacterMoverSettings rule = settings.climbing;
    rule.slopeLimit -= settings.routeSlopeMargin;
    engine::RoutePlanner planner(engine::RouteGround::Of(terrain, settings.routeCell, rule));
    // The middle, or the nearest qualifying place from which every point can be walked to.
    std::optional<Attempt> best;
    int tried = 0;
    const float wanted = static_cast<float>(settings.innerSpawnPoints + settings.outerSpawnPoints);
    Around(middle, std::min(size.x, size.z) * 0.5f, kStartStep, [&](glm::vec2 p) {
        if (!ground.Fit(p)) {
            return false;
        }
        Attempt attempt = PlacePoints(p, ground, planner);
        if (!best || attempt.placed > best->placed) {
            best = std::move(attempt);
        }
        return static_cast<float>(best->placed) >= wanted || ++tried >= kStartsTried;
    });

    SpawnLayout layout;
    const glm::vec2 start = best ? best->start : middle;
    layout.start = ground.At(start);
    const std::vector<glm::vec2> places = RingPlaces(start, settings);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const bool found = best && i < best->points.size() && best->points[i];
        layout.points.push_back(ground.At(found ? *best->points[i] : places[i]));
    }
    return layout;
}

}  // namespace content
