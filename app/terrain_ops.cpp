/*
 * Answers the "terrain" command for the map given by number or, failing that, the active one. The
 * arguments are checked before the terrain data is fetched, and the first problem found refuses
 * the command. The reply describes the whole terrain, and a point given by x and z adds the
 * height, steepness and strongest layer there.
 */
#include "app/terrain_ops.h"

#include <algorithm>
#include <optional>

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "content/game_content.h"
#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/campaign/maps_data.h"

namespace app {
namespace {

Json Vector(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

Json TerrainReport(const Json& command) {
    std::string error;
    // Signed, so that the upper limit maps - 1 compares properly with a number from the command;
    // with 5 maps, 0 to 4 are accepted.
    const auto maps = static_cast<std::int64_t>(content::Campaign().maps.size());
    std::int64_t map = 0;
    if (command.contains("map")) {
        const auto given = IntegerArgument(command, "map", 0, maps - 1, error);
        if (!given) {
            return Refused("terrain", error);
        }
        map = *given;
    } else {
        const auto navigator = engine::FindObjectOfType<game::EventHandlerMaps>();
        if (!navigator || navigator->ActiveMap() == nullptr) {
            return Refused("terrain", "no map is active; give \"map\"");
        }
        map = navigator->ActiveMap()->Id;
    }
    // True when exactly one of the two is present; a single coordinate fixes no point.
    if (command.contains("x") != command.contains("z")) {
        return Refused("terrain", "give both \"x\" and \"z\", or neither");
    }

    const content::NamedTerrain& terrain = content::MapTerrain(static_cast<int>(map));
    const glm::vec3 size = terrain.settings.size;
    std::optional<double> x;
    std::optional<double> z;
    if (command.contains("x")) {
        x = NumberArgument(command, "x", 0.0, size.x, error);
        // z is read only after x has passed, so error still holds the message about x when x is
        // the bad one.
        z = x ? NumberArgument(command, "z", 0.0, size.z, error) : std::nullopt;
        if (!x || !z) {
            return Refused("terrain", error);
        }
    }
    const auto data = content::MapTerrainData(static_cast<int>(map));
    Json reply = Ok();
    reply["map"] = map;
    reply["terrain"] = terrain.name;
    reply["position"] = Vector(glm::vec3(0.0f));
    reply["size"] = Vector(size);
    reply["heightmapResolution"] = data->heightmapResolution();
    reply["alphamapResolution"] = data->alphamapResolution();
    reply["layers"] = data->terrainLayers();
    // A terrain without water reports 0, the same as one whose water lies at height 0.
    reply["waterLevel"] = data->waterLevel().value_or(0.0f);
    if (x) {
        // The samplers take fractions of the terrain's size, not world units: x = 250 on a width
        // of 1000 gives u = 0.25.
        const float u = static_cast<float>(*x) / size.x;
        const float v = static_cast<float>(*z) / size.z;
        reply["height"] = data->GetInterpolatedHeight(u, v);
        reply["steepness"] = data->GetSteepness(u, v);
        // On the far edge u is 1, which would give column 512 of a 512 wide map; the limit keeps
        // it at 511. Rows work the same way.
        const int column = std::min(static_cast<int>(u * static_cast<float>(data->alphamapWidth())),
                                    data->alphamapWidth() - 1);
        const int row = std::min(static_cast<int>(v * static_cast<float>(data->alphamapHeight())),
                                 data->alphamapHeight() - 1);
        // Fetches the weights of that single cell and turns the index of the strongest layer into
        // its name.
        const int layer = engine::TerrainData::DominantLayer(data->GetAlphamaps(column, row, 1, 1));
        reply["layer"] = data->terrainLayers()[static_cast<std::size_t>(layer)];
    }
    return reply;
}

}  // namespace

void AddTerrainOp(ControlProtocol& protocol) {
    protocol.Add("terrain", &TerrainReport);
}

}  // namespace app
