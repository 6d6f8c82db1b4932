// The world a mission is played in: world.json, the campaign's "world" members and how a
// mission's hour, pace and weather are resolved.

#include "content/world_content.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "content/content_loader.h"
#include "content/embedded_content.h"
#include "engine/render/atmosphere.h"
#include "engine/storage/json.h"

namespace {

using engine::storage::Json;

std::string Shipped(std::string_view name) {
    return std::string(*content::EmbeddedText(name));
}

struct Shipment {
    game::MapsData campaign;
    content::WorldContent world;
};

Shipment Load() {
    Shipment s;
    EXPECT_EQ(content::LoadCampaign(Shipped("campaign.json"), "c.json", s.campaign), std::nullopt);
    EXPECT_EQ(content::LoadWorld(Shipped("world.json"), "w.json", s.world), std::nullopt);
    return s;
}

const game::MissionGroups& Group(const game::MapsData& campaign, const std::string& name) {
    for (const game::Maps& map : campaign.maps) {
        for (const game::MissionGroups& group : map.missionGroups) {
            if (group.name == name) {
                return group;
            }
        }
    }
    ADD_FAILURE() << "no group " << name;
    return campaign.maps.front().missionGroups.front();
}

TEST(WorldContent, TheShippedMissionsArePlayedAtTheirHoursAndInTheirWeathers) {
    const Shipment s = Load();
    EXPECT_EQ(content::CheckMissionWorlds(s.campaign, s.world), std::nullopt);

    // "Dawn breaks": the sun is up, but low.
    const game::MissionGroups& pride = Group(s.campaign, "Pride Lands");
    const content::ResolvedWorld dawn =
        content::ResolveWorld(pride.missions.front().world, pride.modeType, s.world);
    EXPECT_GT(engine::render::SunElevationDegrees(dawn.startHour), 0.0f);
    EXPECT_LT(engine::render::SunElevationDegrees(dawn.startHour), 10.0f);
    EXPECT_EQ(dawn.hoursPerMinute, 0.0f);  // a story mission's hour stands still

    // A survival run under the moon, turning towards the dawn.
    const game::MissionGroups& nights = Group(s.campaign, "Savanna Nights");
    for (const game::Missions& mission : nights.missions) {
        const content::ResolvedWorld night =
            content::ResolveWorld(mission.world, nights.modeType, s.world);
        EXPECT_LT(engine::render::SunElevationDegrees(night.startHour), -20.0f) << mission.name;
        EXPECT_GT(night.hoursPerMinute, 0.0f) << mission.name;
    }

    // Every weather is played somewhere, and rain sounds like rain.
    std::set<std::string> played;
    for (const game::Maps& map : s.campaign.maps) {
        for (const game::MissionGroups& group : map.missionGroups) {
            for (const game::Missions& mission : group.missions) {
                played.insert(mission.world.weather);
            }
        }
    }
    EXPECT_EQ(played, (std::set<std::string>{"clear", "hazy", "overcast", "rain"}));
    EXPECT_GT(s.world.weathers.at("rain").rainVolume, 0.0f);
    EXPECT_EQ(s.world.weathers.at("clear").rainVolume, 0.0f);
}

TEST(WorldContent, AMissionGivesItsHourByNameOrNumberAndItsOwnPace) {
    const Shipment s = Load();
    game::MissionWorld own;
    own.time.clear();
    own.startHour = 20.5f;
    own.hoursPerMinute = -1.0f;
    own.weather = "hazy";
    const content::ResolvedWorld resolved =
        content::ResolveWorld(own, game::Mode::Survival, s.world);
    EXPECT_EQ(resolved.startHour, 20.5f);
    EXPECT_EQ(resolved.hoursPerMinute, -1.0f);
    EXPECT_EQ(resolved.weather, "hazy");
    EXPECT_EQ(resolved.look.haze, s.world.weathers.at("hazy").haze);
    // Left out: the noon of the world content, clear.
    const content::ResolvedWorld plain =
        content::ResolveWorld(game::MissionWorld{}, game::Mode::MissionMode, s.world);
    EXPECT_EQ(plain.startHour, s.world.times.at("day"));
    EXPECT_EQ(plain.weather, "clear");

    Json campaign = Json::parse(Shipped("campaign.json"));
    Json& first = campaign["maps"][0]["missionGroups"][0]["missions"][0];
    first["world"] = {{"time", 5.25}, {"hoursPerMinute", 2}, {"weather", "rain"}};
    game::MapsData read;
    ASSERT_EQ(content::LoadCampaign(campaign.dump(), "c.json", read), std::nullopt);
    const game::MissionWorld& world = read.maps[0].missionGroups[0].missions[0].world;
    EXPECT_EQ(world.time, "");
    EXPECT_EQ(world.startHour, 5.25f);
    EXPECT_EQ(world.hoursPerMinute, 2.0f);
    first.erase("world");
    ASSERT_EQ(content::LoadCampaign(campaign.dump(), "c.json", read), std::nullopt);
    EXPECT_EQ(read.maps[0].missionGroups[0].missions[0].world.time, "day");
}

using Edit = std::function<void(Json&)>;

TEST(WorldContent, FaultsNameTheFileTheEntryAndTheMember) {
    const struct {
        Edit edit;
        std::string message;
    } worldCases[] = {
        {[](Json& r) { r["times"].erase("day"); },
         R"(times: needs "day", the hour of a mission that names none)"},
        {[](Json& r) { r["times"]["dawn"] = 25; }, "times.dawn: must be a number from 0.0 to 24.0"},
        {[](Json& r) { r["weathers"].erase("clear"); },
         R"(weathers: needs "clear", the weather of a mission that names none)"},
        {[](Json& r) { r["weathers"]["rain"]["rain"] = 1.5; },
         "weathers.rain.rain: must be a number from 0.0 to 1.0"},
        {[](Json& r) { r["weathers"]["rain"]["thunder"] = 1; },
         "weathers.rain.thunder: unknown member"},
        {[](Json& r) { r.erase("survivalHoursPerMinute"); },
         "survivalHoursPerMinute: missing member"},
    };
    const Json shipped = Json::parse(Shipped("world.json"));
    for (const auto& c : worldCases) {
        Json edited = shipped;
        c.edit(edited);
        content::WorldContent world;
        EXPECT_EQ(content::LoadWorld(edited.dump(), "mods/world.json", world),
                  "mods/world.json: " + c.message);
        EXPECT_TRUE(world.weathers.empty()) << "the asset is left as it was";
    }

    const Shipment s = Load();
    const struct {
        Edit edit;
        std::string message;
    } campaignCases[] = {
        {[](Json& r) { r["world"]["weather"] = "snow"; },
         R"(content/campaign.json: maps[0].missionGroups[0].missions[0].world.weather: no weather named "snow" in world.json)"},
        {[](Json& r) { r["world"]["time"] = "teatime"; },
         R"(content/campaign.json: maps[0].missionGroups[0].missions[0].world.time: no hour named "teatime" in world.json)"},
        {[](Json& r) { r["world"]["time"] = 30; },
         "c.json: maps[0].missionGroups[0].missions[0].world.time: must be a number from 0.0 to "
         "24.0"},
        {[](Json& r) { r["world"].erase("weather"); },
         "c.json: maps[0].missionGroups[0].missions[0].world.weather: missing member"},
        {[](Json& r) { r["world"]["wind"] = 3; },
         "c.json: maps[0].missionGroups[0].missions[0].world.wind: unknown member"},
    };
    const Json campaign = Json::parse(Shipped("campaign.json"));
    for (const auto& c : campaignCases) {
        Json edited = campaign;
        c.edit(edited["maps"][0]["missionGroups"][0]["missions"][0]);
        game::MapsData read;
        auto error = content::LoadCampaign(edited.dump(), "c.json", read);
        if (!error) {
            error = content::CheckMissionWorlds(read, s.world);
        }
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
