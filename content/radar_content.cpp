#include "content/radar_content.h"

#include "content/screen_builder.h"
#include "game/minimap/inner_map.h"
#include "game/minimap/map_arrow.h"
#include "game/minimap/map_marker.h"
#include "game/minimap/marker_group.h"

namespace content {

game::MapCanvasController& InstallRadar(engine::GameObject& miniMap, game::RadarLinks links,
                                        const RadarSettings& settings) {
    const BuiltScreen screen = BuildScreen("radar", {&miniMap.transform()});
    screen.Find("InnerMap").AddComponent<game::InnerMap>();
    screen.Find("MarkerGroup").AddComponent<game::MarkerGroup>();
    screen.Find("MapArrow").AddComponent<game::MapArrow>();

    // Last: the controller looks for its parts when it wakes.
    game::MapCanvasController& radar = screen.root().AddComponent<game::MapCanvasController>();
    radar.radarDistance = settings.radarDistance;
    radar.maxRadarDistance = settings.maxRadarDistance;
    radar.hideOutOfRadius = settings.hideOutOfRadius;
    radar.useOpacity = settings.useOpacity;
    radar.rotateMap = settings.rotateMap;
    radar.scale = settings.scale;
    radar.minimalOpacity = settings.minimalOpacity;
    radar.links = std::move(links);
    return radar;
}

void MarkOnRadar(engine::GameObject& creatureTemplate, const std::string& icon,
                 const RadarSettings& settings) {
    engine::Ref<game::MapMarker> marker = creatureTemplate.GetComponent<game::MapMarker>();
    // An existing marker is reused, so a second call overwrites both icon and size instead of
    // adding another marker.
    game::MapMarker& kept = marker ? *marker : creatureTemplate.AddComponent<game::MapMarker>();
    kept.markerSprite = icon;
    kept.markerSize = settings.markerSize;
}

}  // namespace content
