#include "engine/physics/route_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <queue>
#include <utility>

#include "engine/terrain/terrain.h"

namespace engine {
namespace {

constexpr std::array<glm::ivec2, 8> kDirections{
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
constexpr std::uint16_t kWorkedOut = 0x100;

struct Open {
    float estimate;
    int point;
    bool operator>(const Open& other) const { return estimate > other.estimate; }
};

}  // namespace

RouteGround RouteGround::Of(const Terrain& terrain, float cell,
                            const engine::CharacterMoverSettings& mover) {
    RouteGround ground;
    const std::shared_ptr<const TerrainData> data = terrain.terrainData;
    const glm::vec3 corner = terrain.GetPosition();
    ground.origin = {corner.x, corner.z};
    ground.size = data ? glm::vec2(data->size().x, data->size().z) : glm::vec2(0.0f);
    ground.cell = cell;
    ground.mover = mover;
    ground.data = data;
    ground.flatEnough = std::cos(glm::radians(mover.slopeLimit));
    const auto uv = [origin = ground.origin, size = ground.size](glm::vec2 p) {
        return (p - origin) / size;
    };
    ground.height = [data, uv](glm::vec2 p) {
        const glm::vec2 at = uv(p);
        return data->GetInterpolatedHeight(at.x, at.y);
    };
    ground.steepness = [data, uv](glm::vec2 p) {
        const glm::vec2 at = uv(p);
        return data->GetSteepness(at.x, at.y);
    };
    return ground;
}

bool RouteRegion::Contains(glm::vec2 at) const {
    const glm::ivec2 grid(glm::round((at - m_origin) / m_cell));
    if (grid.x < 0 || grid.y < 0 || grid.x >= m_points.x || grid.y >= m_points.y) {
        return false;
    }
    return m_in[static_cast<std::size_t>(grid.y * m_points.x + grid.x)];
}

std::size_t RouteRegion::size() const {
    return static_cast<std::size_t>(std::count(m_in.begin(), m_in.end(), true));
}

RoutePlanner::RoutePlanner(RouteGround ground) : m_ground(std::move(ground)) {
    m_points = glm::ivec2(glm::floor(m_ground.size / m_ground.cell)) + 1;
    const auto count = static_cast<std::size_t>(m_points.x) * static_cast<std::size_t>(m_points.y);
    m_steps.assign(count, 0);
    m_cost.resize(count);
    m_cameFrom.resize(count);
}

int RoutePlanner::PointAt(glm::ivec2 grid) const {
    return grid.x < 0 || grid.y < 0 || grid.x >= m_points.x || grid.y >= m_points.y
               ? -1
               : grid.y * m_points.x + grid.x;
}

glm::vec2 RoutePlanner::Position(int point) const {
    return m_ground.origin + glm::vec2(point % m_points.x, point / m_points.x) * m_ground.cell;
}

bool RoutePlanner::Walkable(glm::vec2 from, glm::vec2 to) const {
    if (const TerrainData* data = m_ground.data.get()) {
        const glm::vec2 origin = m_ground.origin;
        const glm::vec2 size = m_ground.size;
        const float flatEnough = m_ground.flatEnough;
        return WalkableOver(from, to, [data, origin, size, flatEnough](glm::vec2 p) {
            const glm::vec2 at = (p - origin) / size;
            return std::pair(data->GetInterpolatedHeight(at.x, at.y),
                             data->GetInterpolatedNormal(at.x, at.y).y < flatEnough);
        });
    }
    const float limit = m_ground.mover.slopeLimit;
    return WalkableOver(from, to, [&](glm::vec2 at) {
        return std::pair(m_ground.height(at), m_ground.steepness(at) > limit);
    });
}

template <class Sample>
bool RoutePlanner::WalkableOver(glm::vec2 from, glm::vec2 to, Sample sample) const {
    const engine::CharacterMoverSettings& rule = m_ground.mover;
    const auto [start, startSteep] = sample(from);
    float feet = start;
    float walkable = startSteep ? feet - rule.stepOffset : feet;
    const float distance = glm::distance(from, to);
    const int steps = std::max(1, static_cast<int>(std::ceil(distance / rule.maxStepLength)));
    for (int i = 1; i <= steps; ++i) {
        const glm::vec2 at = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
        const auto [ground, steep] = sample(at);
        if (rule.RefusesClimb(ground, steep, feet, walkable)) {
            return false;
        }
        feet = ground;
        if (!steep) {
            walkable = ground;
        }
    }
    return true;
}

std::uint8_t RoutePlanner::Steps(int point) {
    std::uint16_t& steps = m_steps[static_cast<std::size_t>(point)];
    if ((steps & kWorkedOut) == 0) {
        steps = kWorkedOut;
        const glm::ivec2 grid(point % m_points.x, point / m_points.x);
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            const int next = PointAt(grid + kDirections[d]);
            if (next >= 0 && Walkable(Position(point), Position(next))) {
                steps |= static_cast<std::uint16_t>(1u << d);
            }
        }
    }
    return static_cast<std::uint8_t>(steps & 0xff);
}

RouteRegion RoutePlanner::RoundTrip(glm::vec2 from, float reach) {
    RouteRegion region;
    region.m_origin = m_ground.origin;
    region.m_cell = m_ground.cell;
    region.m_points = m_points;
    region.m_in.assign(m_steps.size(), false);
    const glm::vec2 local = (from - m_ground.origin) / m_ground.cell;
    if (local.x < 0.0f || local.y < 0.0f || local.x > static_cast<float>(m_points.x - 1) ||
        local.y > static_cast<float>(m_points.y - 1)) {
        return region;
    }
    const glm::ivec2 low = glm::max(glm::ivec2(glm::ceil(local - reach / m_ground.cell)), 0);
    const glm::ivec2 high =
        glm::min(glm::ivec2(glm::floor(local + reach / m_ground.cell)), m_points - 1);
    const auto inSquare = [&](glm::ivec2 grid) {
        return grid.x >= low.x && grid.y >= low.y && grid.x <= high.x && grid.y <= high.y;
    };
    // One flood along the steps, one against them; the region is where both arrive. The
    // animal leaves and comes back through the corners of the cell it stands in.
    const glm::ivec2 corner(glm::floor(local));
    const auto flood = [&](bool outwards) {
        std::vector<bool> reached(m_steps.size(), false);
        std::vector<glm::ivec2> open;
        for (const glm::ivec2 offset :
             {glm::ivec2(0, 0), glm::ivec2(1, 0), glm::ivec2(0, 1), glm::ivec2(1, 1)}) {
            const glm::ivec2 grid = corner + offset;
            const int point = PointAt(grid);
            if (point >= 0 && inSquare(grid) &&
                (outwards ? Walkable(from, Position(point)) : Walkable(Position(point), from))) {
                reached[static_cast<std::size_t>(point)] = true;
                open.push_back(grid);
            }
        }
        while (!open.empty()) {
            const glm::ivec2 grid = open.back();
            open.pop_back();
            const int point = PointAt(grid);
            for (std::size_t d = 0; d < kDirections.size(); ++d) {
                const glm::ivec2 nextGrid = grid + kDirections[d];
                const int next = PointAt(nextGrid);
                if (next < 0 || !inSquare(nextGrid) || reached[static_cast<std::size_t>(next)]) {
                    continue;
                }
                // Against the steps: the neighbour's step back to this point.
                const bool step = outwards ? (Steps(point) & (1u << d)) != 0
                                           : (Steps(next) & (1u << ((d + 4) % 8))) != 0;
                if (step) {
                    reached[static_cast<std::size_t>(next)] = true;
                    open.push_back(nextGrid);
                }
            }
        }
        return reached;
    };
    const std::vector<bool> there = flood(true);
    const std::vector<bool> back = flood(false);
    for (std::size_t i = 0; i < region.m_in.size(); ++i) {
        region.m_in[i] = there[i] && back[i];
    }
    return region;
}

std::vector<glm::vec2> RoutePlanner::Find(glm::vec2 from, glm::vec2 to, const RouteRegion* within) {
    // Only a region of this planner's own grid can hold the search in.
    const auto allowed = [&](int point) {
        return within == nullptr || within->m_in.size() != m_steps.size() ||
               within->m_in[static_cast<std::size_t>(point)];
    };
    const glm::vec2 local = (from - m_ground.origin) / m_ground.cell;
    if (local.x < 0.0f || local.y < 0.0f || local.x > static_cast<float>(m_points.x - 1) ||
        local.y > static_cast<float>(m_points.y - 1)) {
        return {};
    }
    const glm::ivec2 goalGrid =
        glm::clamp(glm::ivec2(glm::round((to - m_ground.origin) / m_ground.cell)), glm::ivec2(0),
                   m_points - 1);
    const int goal = PointAt(goalGrid);
    const glm::vec2 goalAt = Position(goal);

    std::fill(m_cost.begin(), m_cost.end(), std::numeric_limits<float>::infinity());
    std::fill(m_cameFrom.begin(), m_cameFrom.end(), -1);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    // The first step: to the corners of the cell the animal stands in it can walk to.
    const glm::ivec2 corner(glm::floor(local));
    for (const glm::ivec2 offset :
         {glm::ivec2(0, 0), glm::ivec2(1, 0), glm::ivec2(0, 1), glm::ivec2(1, 1)}) {
        const int point = PointAt(corner + offset);
        if (point >= 0 && allowed(point) && Walkable(from, Position(point))) {
            const float cost = glm::distance(from, Position(point));
            m_cost[static_cast<std::size_t>(point)] = cost;
            open.push({cost + glm::distance(Position(point), goalAt), point});
        }
    }

    int nearest = -1;
    float nearestDistance = glm::distance(from, goalAt);
    while (!open.empty()) {
        const Open top = open.top();
        open.pop();
        const int point = top.point;
        const float cost = m_cost[static_cast<std::size_t>(point)];
        if (top.estimate > cost + glm::distance(Position(point), goalAt) + 1e-3f) {
            continue;  // a shorter way here was found after this one was queued
        }
        if (const float left = glm::distance(Position(point), goalAt); left < nearestDistance) {
            nearest = point;
            nearestDistance = left;
        }
        if (point == goal) {
            break;
        }
        const std::uint8_t steps = Steps(point);
        const glm::ivec2 grid(point % m_points.x, point / m_points.x);
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            if ((steps & (1u << d)) == 0) {
                continue;
            }
            const int next = PointAt(grid + kDirections[d]);
            if (!allowed(next)) {
                continue;
            }
            const float reached = cost + (d % 2 == 1 ? 1.41421356f : 1.0f) * m_ground.cell;
            if (reached < m_cost[static_cast<std::size_t>(next)]) {
                m_cost[static_cast<std::size_t>(next)] = reached;
                m_cameFrom[static_cast<std::size_t>(next)] = point;
                open.push({reached + glm::distance(Position(next), goalAt), next});
            }
        }
    }
    std::vector<glm::vec2> route;
    for (int point = nearest; point >= 0; point = m_cameFrom[static_cast<std::size_t>(point)]) {
        route.push_back(Position(point));
    }
    return {route.rbegin(), route.rend()};
}

}  // namespace engine
