#include <algorithm>
#include <cstdint>
#include <limits>

#include "content/content_loader.h"
#include "content/content_reader.h"
#include "game/campaign/maps_data.h"

namespace content {
namespace {

using reading::CampaignMaps;
using reading::Child;
using reading::Element;
using reading::Json;
using reading::ObjectReader;
using reading::Quoted;
using reading::ReadContent;
using reading::RefuseRepeat;

engine::TerrainLayerRule ReadLayer(ObjectReader& in) {
    engine::TerrainLayerRule rule;
    rule.name = in.Name("name");
    rule.minHeight = in.Number("minHeight", 0, 1, 0.0f);
    rule.maxHeight = in.Number("maxHeight", 0, 1, 1.0f);
    rule.minSteepness = in.Number("minSteepness", 0, 90, 0.0f);
    rule.maxSteepness = in.Number("maxSteepness", 0, 90, 90.0f);
    rule.heightBlend = in.Number("heightBlend", 0, 1, rule.heightBlend);
    rule.steepnessBlend = in.Number("steepnessBlend", 0, 90, rule.steepnessBlend);
    if (rule.minHeight > rule.maxHeight) {
        in.Fail(in.path(), "minHeight is above maxHeight");
    }
    if (rule.minSteepness > rule.maxSteepness) {
        in.Fail(in.path(), "minSteepness is above maxSteepness");
    }
    return rule;
}

NamedTerrain ReadTerrain(ObjectReader& in) {
    NamedTerrain terrain;
    terrain.name = in.Name("name");
    engine::TerrainSettings& s = terrain.settings;
    s.seed = static_cast<std::uint64_t>(in.IntIn("seed", 0, std::numeric_limits<int>::max()));
    const Json& size = in.Required("size");
    const std::string sizePath = Child(in.path(), "size");
    if (!size.is_array() || size.size() != 3) {
        in.Fail(sizePath, "must be [width, height, length]");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!size[i].is_number() ||
            !(size[i].get<double>() >= 1 && size[i].get<double>() <= 100000)) {
            in.Fail(Element(sizePath, i), "must be a number from 1 to 100000 (metres)");
        }
        s.size[static_cast<int>(i)] = size[i].get<float>();
    }
    s.heightmapResolution = in.IntIn("heightmapResolution", 33, 1025);
    const int cells = s.heightmapResolution - 1;
    if ((cells & (cells - 1)) != 0) {
        in.Fail(Child(in.path(), "heightmapResolution"), "must be a power of two plus one");
    }
    s.alphamapResolution = in.IntIn("alphamapResolution", 16, 1024);
    s.octaves = in.IntIn("octaves", 1, 12);
    s.frequency = in.Number("frequency", 0.01, 1000);
    s.persistence = in.Number("persistence", 0, 1, s.persistence);
    s.lacunarity = in.Number("lacunarity", 1, 8, s.lacunarity);
    s.ridges = in.Number("ridges", 0, 1, s.ridges);
    s.waterLevel = in.Number("waterLevel", 0, 1, s.waterLevel);
    s.waterDepth = in.Number("waterDepth", 0, 1, s.waterDepth);
    const std::size_t count = in.Objects(
        "layers", [&](ObjectReader& layer, std::size_t) { s.layers.push_back(ReadLayer(layer)); });
    if (count == 0) {
        in.Fail(Child(in.path(), "layers"), "a terrain needs at least one texture layer");
    }
    return terrain;
}

}  // namespace

std::optional<std::string> LoadTerrains(std::string_view text, std::string_view file,
                                        const game::MapsData& campaign,
                                        TerrainCatalogue& terrains) {
    TerrainCatalogue read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        root.Objects("terrains", [&](ObjectReader& terrain, std::size_t) {
            read.terrains.push_back(ReadTerrain(terrain));
            RefuseRepeat(terrain, read.terrains, "name", "terrain named",
                         [](const NamedTerrain& t) { return t.name; });
        });
        CampaignMaps(root, campaign, [&](ObjectReader& map, std::size_t) {
            const std::string terrain = map.Name("terrain");
            const auto found =
                std::find_if(read.terrains.begin(), read.terrains.end(),
                             [&](const NamedTerrain& t) { return t.name == terrain; });
            if (found == read.terrains.end()) {
                map.Fail(Child(map.path(), "terrain"), "unknown terrain " + Quoted(terrain));
            }
            read.mapTerrains.push_back(static_cast<std::size_t>(found - read.terrains.begin()));
        });
    });
    if (!error) {
        terrains = std::move(read);
    }
    return error;
}

}  // namespace content
