/*
 * Gives a world object its icon on the radar. Start creates a separate image object under the
 * radar's marker group, and Update asks the radar to place it, which calls back into show, hide,
 * setLocalPos and setOpacity. The image is not a child of the marked object, so OnDisable has to
 * hide it and OnDestroy has to destroy it. The helpers do nothing while there is no image.
 */
#include "game/minimap/map_marker.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/minimap/map_canvas_controller.h"
#include "game/minimap/marker_group.h"

namespace game {

glm::vec3 MapMarker::getPosition() const {
    return transform().position();
}

bool MapMarker::isVisible() const {
    // Reads the image object's own active flag, not the enabled flag that FilterTargets sets, so a
    // marker filtered out can count as visible while its image is disabled.
    return markerImage && markerImage->gameObject().activeSelf();
}

void MapMarker::show() {
    if (markerImage) {
        markerImage->gameObject().SetActive(true);
    }
}

void MapMarker::hide() {
    if (markerImage) {
        markerImage->gameObject().SetActive(false);
    }
}

void MapMarker::setLocalPos(glm::vec3 pos) {
    if (markerImage) {
        markerImage->transform().SetLocalPosition(pos);
    }
}

void MapMarker::setOpacity(float opacity) {
    if (markerImage) {
        markerImage->SetColor({1.0f, 1.0f, 1.0f, opacity});
    }
}

void MapMarker::Start() {
    if (markerSprite.empty()) {
        engine::Debug::LogError(" Please, specify the marker sprite.");
    }
    engine::GameObject& object = engine::GameObject::Create("Marker");
    engine::ui::RequireRect(object);
    engine::ui::Image& image = object.AddComponent<engine::ui::Image>();
    // Held at once, so the image goes with this marker whatever happens next.
    markerImage = engine::Ref<engine::ui::Image>(image);
    MapCanvasController* radar = MapCanvasController::Instance();
    if (!radar || !radar->MarkerGroup() || !radar->MarkerGroup()->MarkerGroupRect()) {
        // Destroys the object that carries this marker; OnDestroy then removes the image object
        // created above.
        engine::Destroy(gameObject());
        return;
    }
    object.transform().SetParent(&radar->MarkerGroup()->MarkerGroupRect()->transform(), false);
    FilterTargets(image);
    // Position, scale and size are set after parenting, so they are local to the marker group.
    object.transform().SetLocalPosition(glm::vec3(0.0f));
    object.transform().SetLocalScale(glm::vec3(1.0f));
    engine::ui::RequireRect(object).SetSizeDelta({markerSize, markerSize});
    // Starts hidden; the first checkIn that finds the object in range shows it.
    object.SetActive(false);
}

void MapMarker::FilterTargets(engine::ui::Image& image) {
    const auto navigator = engine::FindObjectOfType<EventHandlerMaps>();
    const Missions* mission = navigator ? navigator->ActiveMission() : nullptr;
    // Without an active mission there is no target list to compare with, so the image stays as it
    // was created.
    if (!mission) {
        return;
    }
    const MapCanvasController* radar = MapCanvasController::Instance();
    const std::optional<Animaltype> kind =
        radar && radar->links.kindOf ? radar->links.kindOf(gameObject()) : std::nullopt;
    // The first target of the same kind wins. If the object's kind is second in the list, the
    // image is disabled at index 0, then enabled and given its sprite at index 1, and the search
    // ends. With no match, or no known kind, a list with entries leaves it disabled.
    for (std::size_t i = 0; i < mission->animals.size(); ++i) {
        if (kind && mission->animals[i].type == *kind) {
            engine::Debug::Log("iss its OPen??  " + std::to_string(i) + name());
            image.SetEnabled(true);
            image.SetSprite(markerSprite);
            return;
        }
        engine::Debug::Log("iss its OPenin else ?? " + std::to_string(i) + name());
        image.SetEnabled(false);
    }
}

void MapMarker::Update() {
    if (MapCanvasController* radar = MapCanvasController::Instance()) {
        radar->checkIn(*this);
    }
    if (markerImage) {
        // Repeated each frame as a world rotation, so the icon stays upright when the map turns
        // with the player.
        markerImage->transform().SetRotation(glm::quat(1, 0, 0, 0));
    }
}

void MapMarker::OnDisable() {
    hide();
}

void MapMarker::OnDestroy() {
    if (markerImage) {
        engine::Destroy(markerImage->gameObject());
    }
}

}  // namespace game
