#pragma once
// The round radar of the gameplay HUD, on the radar's root rectangle. It is
// centred on the player's animal and places one marker per marked object
// within radarDistance; beyond it markers are hidden, or, with
// hideOutOfRadius off, pinned to the rim up to maxRadarDistance and faded
// with distance. The map turns with the player (rotateMap) or the arrow does.
//
// Every marker calls checkIn once a frame; that work allocates nothing.
//
// What the radar needs from the mission comes in through `links`, set by the
// gameplay scene when it installs the radar (content/radar_content.h): the
// player it follows, taken at start, and the kind of a marked creature, for
// the target filter of MapMarker.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/campaign/maps_data.h"
#include "game/minimap/inner_map.h"
#include "game/minimap/map_arrow.h"
#include "game/minimap/marker_group.h"

namespace game {

class MapMarker;

struct RadarLinks {
    std::function<engine::Ref<engine::Transform>()> player;
    std::function<std::optional<Animaltype>(const engine::GameObject&)> kindOf;
};

class MapCanvasController : public engine::ComponentOf<MapCanvasController> {
public:
    engine::Ref<engine::Transform> playerTransform;
    float radarDistance = 10.0f;  // world units, before scale
    bool hideOutOfRadius = true;
    bool useOpacity = true;
    float maxRadarDistance = 10.0f;  // world units, before scale
    bool rotateMap = false;
    float scale = 1.0f;
    float minimalOpacity = 0.3f;
    engine::Ref<engine::ui::RectTransform> mapRect;
    engine::Ref<game::InnerMap> innerMap;
    engine::Ref<game::MapArrow> mapArrow;
    engine::Ref<game::MarkerGroup> markerGroup;
    float innerMapRadius = 0.0f;                          // UI units, taken once at creation
    std::vector<engine::Ref<engine::GameObject>> player;  // nothing reads it
    RadarLinks links;

    // The one live controller in the loaded scenes; none when there is none or several.
    static MapCanvasController* Instance();
    game::InnerMap* InnerMapComponent() const { return innerMap.get(); }
    game::MarkerGroup* MarkerGroup() const { return markerGroup.get(); }

    void checkIn(MapMarker& marker);
    // Horizontal: height is ignored.
    float distanceToPlayer(glm::vec3 other) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static engine::Ref<MapCanvasController> _instance;
};

}  // namespace game
