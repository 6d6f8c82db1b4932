#include "app/hunt_route.h"

#include <cmath>
#include <limits>
#include <queue>

namespace app {
namespace {

struct Open {
    float estimate;
    int cell;
    // Together with std::greater this puts the lowest estimate on top of the queue.
    bool operator>(const Open& other) const { return estimate > other.estimate; }
};

}  // namespace

std::vector<glm::vec2> FindRoute(const RouteGround& ground, glm::vec2 from, glm::vec2 to) {
    const int n = ground.cells;
    const auto cellOf = [&](glm::vec2 p) {
        const glm::ivec2 c(glm::floor((p - ground.origin) / ground.cell));
        return c.x < 0 || c.y < 0 || c.x >= n || c.y >= n ? -1 : c.y * n + c.x;
    };
    const auto centre = [&](int cell) {
        return ground.origin + (glm::vec2(cell % n, cell / n) + 0.5f) * ground.cell;
    };
    const int start = cellOf(from);
    const int goal = cellOf(to);
    if (start < 0 || goal < 0) {
        return {};
    }
    const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<float> height(count, std::numeric_limits<float>::quiet_NaN());
    std::vector<signed char> walkable(count, -1);  // unknown, then 0 or 1
    const auto heightAt = [&](int cell) {
        auto& h = height[static_cast<std::size_t>(cell)];
        if (std::isnan(h)) {
            h = ground.height(centre(cell));
        }
        return h;
    };
    const auto gentle = [&](int cell) {
        auto& w = walkable[static_cast<std::size_t>(cell)];
        if (w < 0) {
            w = ground.steepness(centre(cell)) <= ground.slopeLimit ? 1 : 0;
        }
        return w == 1;
    };
    std::vector<float> cost(count, std::numeric_limits<float>::infinity());
    std::vector<int> cameFrom(count, -1);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    cost[static_cast<std::size_t>(start)] = 0.0f;
    open.push({0.0f, start});
    const glm::vec2 goalAt = centre(goal);
    while (!open.empty()) {
        const int cell = open.top().cell;
        open.pop();
        if (cell == goal) {
            break;
        }
        const glm::ivec2 at(cell % n, cell / n);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const glm::ivec2 next = at + glm::ivec2(dx, dz);
                if ((dx == 0 && dz == 0) || next.x < 0 || next.y < 0 || next.x >= n ||
                    next.y >= n) {
                    continue;
                }
                const int nextCell = next.y * n + next.x;
                if (!gentle(nextCell) && heightAt(nextCell) > heightAt(cell)) {
                    continue;  // too steep to climb
                }
                const float step = (dx != 0 && dz != 0 ? 1.41421356f : 1.0f) * ground.cell;
                const float reached = cost[static_cast<std::size_t>(cell)] + step;
                if (reached < cost[static_cast<std::size_t>(nextCell)]) {
                    cost[static_cast<std::size_t>(nextCell)] = reached;
                    cameFrom[static_cast<std::size_t>(nextCell)] = cell;
                    open.push({reached + glm::distance(centre(nextCell), goalAt), nextCell});
                }
            }
        }
    }
    if (goal != start && cameFrom[static_cast<std::size_t>(goal)] < 0) {
        return {};
    }
    std::vector<glm::vec2> route;
    for (int cell = goal; cell != start; cell = cameFrom[static_cast<std::size_t>(cell)]) {
        route.push_back(centre(cell));
    }
    return {route.rbegin(), route.rend()};
}

}  // namespace app
