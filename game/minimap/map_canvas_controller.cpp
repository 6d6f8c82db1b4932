/*
 * Places the radar's markers around the player. Awake gathers the child parts and measures the
 * circle, Start fetches the player's transform through links, and Update turns the map or the
 * arrow to the player's heading. Markers call checkIn, which hides them or sets their position and
 * opacity. links.player has to be set before Start, which asks it once; without a player
 * transform, Update and checkIn do nothing.
 */
#include "game/minimap/map_canvas_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/minimap/inner_map.h"
#include "game/minimap/map_arrow.h"
#include "game/minimap/map_marker.h"
#include "game/minimap/marker_group.h"

namespace game {

MapCanvasController* MapCanvasController::Instance() {
    if (!_instance) {
        const auto live = engine::FindObjectsOfType<MapCanvasController>();
        // With no controller or several nothing is stored, so the next call searches again.
        if (live.size() == 1) {
            _instance = live.front();
        }
    }
    return _instance.get();
}

void MapCanvasController::Awake() {
    mapRect = engine::ui::FindRect(gameObject());
    innerMap = gameObject().GetComponentInChildren<game::InnerMap>(true);
    if (!innerMap) {
        engine::Debug::LogError("InnerMap component is missing from children");
    }
    mapArrow = gameObject().GetComponentInChildren<game::MapArrow>(true);
    if (!mapArrow) {
        engine::Debug::LogError("MapArrow component is missing from children");
    }
    markerGroup = gameObject().GetComponentInChildren<game::MarkerGroup>(true);
    if (!markerGroup) {
        engine::Debug::LogError("MerkerGroup component is missing. It must be a child of InnerMap");
    }
    if (innerMap) {
        innerMapRadius = innerMap->getMapRadius();
    }
}

void MapCanvasController::Start() {
    if (links.player) {
        playerTransform = links.player();
    }
}

void MapCanvasController::Update() {
    if (!playerTransform) {
        return;
    }
    // From the heading rather than Euler angles, whose decomposition flips past 90 degrees.
    const glm::vec3 heading = playerTransform->forward();
    // Measured from +Z towards +X: facing +Z is 0 degrees, facing +X is 90.
    const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
    const glm::vec3 screenZ(0, 0, 1);
    // The two modes turn in opposite directions. Facing +X, the map turns by +90, which brings
    // what lies ahead to the top, or an upward arrow turns by -90 and points right.
    if (rotateMap) {
        if (mapRect) {
            mapRect->transform().SetRotation(glm::angleAxis(glm::radians(yaw), screenZ));
        }
        if (mapArrow) {
            // The identity rotation (w comes first) as a world rotation keeps the arrow upright
            // while the map turns.
            mapArrow->rotate(glm::quat(1, 0, 0, 0));
        }
    } else if (mapArrow) {
        mapArrow->rotate(glm::angleAxis(glm::radians(-yaw), screenZ));
    }
}

void MapCanvasController::OnDestroy() {
    // Only the stored controller clears the reference, so destroying another one leaves it in
    // place.
    if (_instance.get() == this) {
        _instance = nullptr;
    }
}

float MapCanvasController::distanceToPlayer(glm::vec3 other) const {
    // Needs playerTransform; checkIn tests it before calling.
    const glm::vec3 p = playerTransform->position();
    return glm::length(glm::vec2(other.x - p.x, other.z - p.z));
}

void MapCanvasController::checkIn(MapMarker& marker) {
    if (!playerTransform) {
        return;
    }
    if (!marker.isActive) {
        if (marker.isVisible()) {
            marker.hide();
        }
        return;
    }
    const float R = radarDistance * scale;
    const float X = maxRadarDistance * scale;
    const glm::vec3 p = playerTransform->position();
    const glm::vec3 m = marker.getPosition();
    const float d = distanceToPlayer(m);
    float opacity = 1.0f;
    float e = d;
    if (d > R) {
        if (hideOutOfRadius || d > X) {
            if (marker.isVisible()) {
                marker.hide();
            }
            return;
        }
        e = R;
        if (useOpacity) {
            // With R 10 and X 30, a distance of 20 gives 0.5, while 28 gives 0.1 and is raised to
            // minimalOpacity. X is greater than R here, because d is above R and not above X, so
            // the division is sound.
            opacity = std::max(1.0f - (d - R) / (X - R), minimalOpacity);
        }
    }
    if (!marker.isVisible()) {
        marker.show();
    }
    // World x and z become map x and y. At distance 5 with R 10, a circle radius of 100 and a
    // marker size of 20, the marker sits 0.5 * 90 = 45 units from the centre.
    glm::vec2 u(m.x - p.x, m.z - p.z);
    const float length = glm::length(u);
    // A marker right on the player has no direction; the zero vector puts it at the centre instead
    // of dividing by zero.
    u = length > 0.00001f ? u / length : glm::vec2(0.0f);
    // Inset by half a marker, so a marker never pokes out of the circle.
    const glm::vec2 local = u * (e / R) * (innerMapRadius - marker.markerSize / 2.0f);
    marker.setLocalPos({local.x, local.y, 0.0f});
    marker.setOpacity(opacity);
}

}  // namespace game
