#pragma once
// The radar of the gameplay HUD: the gameplay scene calls InstallRadar on its
// `miniMap` object while it builds the HUD, giving the radar its links to the
// mission (the player's animal, taken when the radar starts, and the kind of
// a marked creature), and MarkOnRadar on each creature template so its
// creatures carry a marker with the kind's icon.

#include <string>

#include "engine/core/game_object.h"
#include "game/minimap/map_canvas_controller.h"

namespace content {

// How the radar reads the world; its widgets are ui/radar.json's.
struct RadarSettings {
    float markerSize = 14.0f;      // the markers' width and height, UI units
    float radarDistance = 120.0f;  // world units
    float maxRadarDistance = 180.0f;
    bool hideOutOfRadius = false;  // targets beyond the radius sit on the rim, fading
    bool useOpacity = true;
    bool rotateMap = false;
    float scale = 1.0f;
    float minimalOpacity = 0.3f;
};

// The radar's root ("Radar", MapCanvasController) with the inner map (the
// disc), its marker group and the arrow, under miniMap (a template's or a live
// one).
game::MapCanvasController& InstallRadar(engine::GameObject& miniMap, game::RadarLinks links,
                                        const RadarSettings& settings = {});

// A marker with the icon on the creature template (once; a second call changes the icon).
void MarkOnRadar(engine::GameObject& creatureTemplate, const std::string& icon,
                 const RadarSettings& settings = {});

}  // namespace content
