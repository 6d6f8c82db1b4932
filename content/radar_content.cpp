/*
 * Builds the radar as a small tree of square UI objects and puts marker components on creature
 * templates. InstallRadar creates the disc, the marker group inside it and the arrow, then adds
 * the controller to the root and fills it from the settings. MarkOnRadar is independent of that
 * tree and touches only the creature template it is given.
 */
#include "content/radar_content.h"

#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minimap/inner_map.h"
#include "game/minimap/map_arrow.h"
#include "game/minimap/map_marker.h"
#include "game/minimap/marker_group.h"

namespace content {
namespace {

// A HUD template gets a template subtree, a live HUD live objects.
engine::GameObject& Rect(const std::string& name, engine::Transform& parent, float size) {
    if (parent.gameObject().isTemplate()) {
        engine::GameObject& object = engine::Templates::Create(name, parent);
        engine::ui::RequireRect(object).SetSizeDelta({size, size});
        return object;
    }
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    engine::ui::RequireRect(object).SetSizeDelta({size, size});
    return object;
}

}  // namespace

game::MapCanvasController& InstallRadar(engine::GameObject& miniMap, game::RadarLinks links,
                                        const RadarSettings& settings) {
    // The root has the disc's size but no image of its own. The arrow hangs from the root and not
    // from the disc, so moving or turning the disc leaves the arrow alone.
    engine::GameObject& root = Rect("Radar", miniMap.transform(), settings.discSize);
    engine::GameObject& inner = Rect("InnerMap", root.transform(), settings.discSize);
    inner.AddComponent<engine::ui::Image>().SetSprite(settings.discSprite);
    inner.AddComponent<game::InnerMap>();
    engine::GameObject& group = Rect("MarkerGroup", inner.transform(), settings.discSize);
    group.AddComponent<game::MarkerGroup>();
    engine::GameObject& arrow = Rect("MapArrow", root.transform(), settings.arrowSize);
    arrow.AddComponent<engine::ui::Image>().SetSprite(settings.arrowSprite);
    arrow.AddComponent<game::MapArrow>();

    // Last: the controller looks for its parts when it wakes.
    game::MapCanvasController& radar = root.AddComponent<game::MapCanvasController>();
    // These fields are written after AddComponent returns, so code that runs while the component
    // is being added sees its defaults and not these values.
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
