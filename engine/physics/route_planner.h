#pragma once
// The way over rough ground for a character mover, as a player who looks at the hills would
// take it. Routes run over a grid of points on the terrain; a step between two points is walked
// the way the character mover walks it, sub-step by sub-step under its climbing rule, so a route
// never asks the animal up ground the mover would refuse, and takes it down any ground it may
// walk down (off steep rock by the way down). What each point's steps allow is worked out once
// per ground and kept for the plans after. The autoplay bot routes its hunts with it; the
// gameplay scene puts its start and spawn points where the player's animal can walk between them.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/character_mover.h"

namespace engine {

class Terrain;
class TerrainData;

struct RouteGround {
    glm::vec2 origin{0.0f};  // the ground's corner (world x, z)
    glm::vec2 size{0.0f};    // metres along x and z
    float cell = 2.0f;       // metres between grid points
    // The climbing rule and its sub-step; a planner lowers the slope limit by a margin, as
    // the animal never walks the line exactly.
    engine::CharacterMoverSettings mover;
    std::function<float(glm::vec2)> height;     // world x, z -> metres
    std::function<float(glm::vec2)> steepness;  // world x, z -> degrees
    // The terrain's data, when the ground is a terrain's (Of): the planner then samples it
    // directly, as the functions above would, and tells steep ground by the normal's upward
    // part against flatEnough, the cosine of mover.slopeLimit, rather than by an arc cosine.
    std::shared_ptr<const TerrainData> data;
    float flatEnough = 0.0f;

    // The terrain's ground as it stands now (its data is shared, not copied); points off it
    // read its nearest edge, as the terrain's own sampling does.
    static RouteGround Of(const Terrain& terrain, float cell,
                          const engine::CharacterMoverSettings& mover);
};

// Grid points, each in or out: what RoutePlanner::RoundTrip found.
class RouteRegion {
public:
    bool Contains(glm::vec2 at) const;  // its nearest grid point is in
    std::size_t size() const;           // points in

private:
    friend class RoutePlanner;
    glm::vec2 m_origin{0.0f};
    float m_cell = 1.0f;
    glm::ivec2 m_points{0};
    std::vector<bool> m_in;
};

class RoutePlanner {
public:
    explicit RoutePlanner(RouteGround ground);

    // Grid points from the first step off `from` to the point nearest `to`; when that cannot
    // be reached, to the reachable point nearest it. Empty when no step gets any nearer, or
    // `from` is off the ground. With `within` (a region this planner found) the route keeps to
    // its points.
    std::vector<glm::vec2> Find(glm::vec2 from, glm::vec2 to, const RouteRegion* within = nullptr);

    // Whether the animal can walk straight from `from` to `to`. Standing on steep ground it is
    // taken to have climbed as far as it may already.
    bool Walkable(glm::vec2 from, glm::vec2 to) const;
    // Walkable over `sample(at)`: the ground's height there and whether it is steep.
    template <class Sample>
    bool WalkableOver(glm::vec2 from, glm::vec2 to, Sample sample) const;

    // The grid points no farther than `reach` metres from `from` along either axis that the
    // animal can walk to from `from` and walk back from, each way over grid points within that
    // square. Empty when `from` is off the ground.
    RouteRegion RoundTrip(glm::vec2 from, float reach);

private:
    int PointAt(glm::ivec2 grid) const;
    glm::vec2 Position(int point) const;
    std::uint8_t Steps(int point);  // one bit per direction it may step in

    RouteGround m_ground;
    glm::ivec2 m_points{0};              // along x and z
    std::vector<std::uint16_t> m_steps;  // per point: the step bits, and whether worked out
    // Reused by each search.
    std::vector<float> m_cost;
    std::vector<int> m_cameFrom;
};

}  // namespace engine
