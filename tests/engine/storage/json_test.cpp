/*
 * Pins the exact text of the single-line and the pretty JSON writer and the faults the parser
 * reports. Expected output is compared byte for byte, so spacing, member order and number format
 * are all part of the contract. Several tests feed written text back through `ParseJson`, which
 * ties the writers to the parser. Bare strings and numbers must come out the same from both
 * writers; the two differ in how they lay out arrays and objects.
 */
#include "engine/storage/json.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::storage {
namespace {

// The values are the strings "true" and "false", not JSON booleans, which is why the expected text
// has them in quotes. The order of the three assignments is the order in the output, so swapping
// them breaks the byte comparison.
Json Flags(bool unlock, bool selected, bool completed) {
    Json flags = Json::object();
    flags["unlock"] = unlock ? "true" : "false";
    flags["selected"] = selected ? "true" : "false";
    flags["Completed"] = completed ? "true" : "false";
    return flags;
}

TEST(SingleLineJson, WritesTheProgressRecordLayoutByteForByte) {
    Json mission = Flags(true, true, false);
    Json group = Flags(true, true, false);
    group["Missions"] = Json::array({mission});
    Json map = Flags(true, true, false);
    map["MissionGroups"] = Json::array({group});
    Json root = Json::object();
    root["Maps"] = Json::array({map});
    // The layout has a space inside each bracket, ", " between members and elements, and nothing
    // after a colon or inside braces.
    EXPECT_EQ(WriteSingleLineJson(root),
              R"({"Maps":[ {"unlock":"true", "selected":"true", "Completed":"false", )"
              R"("MissionGroups":[ {"unlock":"true", "selected":"true", "Completed":"false", )"
              R"("Missions":[ {"unlock":"true", "selected":"true", "Completed":"false"} ]} ]} ]})");

    // Assigning to an existing key keeps its place, so "MissionGroups" still follows "Completed".
    // An empty array keeps both inner spaces and comes out as "[  ]", while an empty object is
    // "{}".
    map["MissionGroups"] = Json::array();
    EXPECT_EQ(WriteSingleLineJson(map),
              R"({"unlock":"true", "selected":"true", "Completed":"false", "MissionGroups":[  ]})");
    EXPECT_EQ(WriteSingleLineJson(Json::object()), "{}");
    EXPECT_EQ(WriteSingleLineJson(Json::array({1, Json::array(), "x"})), R"([ 1, [  ], "x" ])");
}

TEST(SingleLineJson, EscapesText) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"Gray \"Wolf\"", R"("Gray \"Wolf\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a\nb\rc\td\be\ff", R"("a\nb\rc\td\be\ff")"},
        {std::string("nul\0one\x1f", 8), R"("nul\u0000one\u001f")"},
        {"/ and \x7f stay", "\"/ and \x7f stay\""},
        {"L\xC3\xB6we \xE7\x8C\xAB \xF0\x9F\x90\x86",
         "\"L\xC3\xB6we \xE7\x8C\xAB \xF0\x9F\x90\x86\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(WriteSingleLineJson(Json(c.text)), c.written);
        EXPECT_EQ(WritePrettyJson(Json(c.text)), c.written);
        std::string error;
        auto back = ParseJson(c.written, &error);
        ASSERT_TRUE(back) << error;
        // The replaced byte cannot be recovered, so that case must parse but is not compared with
        // its source.
        if (c.text.find('\xFF') == std::string::npos) {
            EXPECT_EQ(back->get<std::string>(), c.text);
        }
    }
}

TEST(Json, NumbersAreWrittenShortestAndKeepTheirKind) {
    struct Case {
        Json value;
        const char* written;
    };
    // Floats are written with the fewest digits that identify them as floats: 0.1f gives 0.1, not
    // the longer digits of its double value. A whole float keeps ".0" to stay distinct from an
    // integer. 4294967296 is one more than 32 unsigned bits hold. JSON has no NaN, so it becomes
    // null.
    const Case cases[] = {
        {Json(0.1f), "0.1"},
        {Json(0.2f), "0.2"},
        {Json(1.0f), "1.0"},
        {Json(-0.5f), "-0.5"},
        {Json(3.4028235e38f), "3.4028235e+38"},
        {Json(0.1), "0.1"},
        {Json(1.0 / 3.0), "0.3333333333333333"},
        {Json(400), "400"},
        {Json(-7), "-7"},
        {Json(4294967296u), "4294967296"},
        {Json(std::numeric_limits<double>::quiet_NaN()), "null"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(WriteSingleLineJson(c.value), c.written);
        EXPECT_EQ(WritePrettyJson(c.value), c.written);
    }
    std::string error;
    auto back = ParseJson(WritePrettyJson(Json(0.1f)), &error);
    ASSERT_TRUE(back) << error;
    // The text 0.1 is parsed as a double, and narrowing that to float gives exactly 0.1f again.
    EXPECT_EQ(back->get<float>(), 0.1f);
    EXPECT_TRUE(ParseJson("1.0", &error)->is_number_float());
}

TEST(PrettyJson, OneMemberPerLineInRecordOrder) {
    Json skill = Json::object();
    skill["damagePercent"] = 10;
    skill["coolDownTime"] = 2.5f;
    skill["unlock"] = false;
    Json profile = Json::object();
    profile["name"] = "Player1213";
    profile["maxDefence"] = 0.1f;
    profile["playerLevel"] = 1;
    profile["skills"] = Json::array({skill});
    profile["empty"] = Json::array();
    profile["nothing"] = Json::object();
    // Members keep the order of insertion, so "name" comes before "maxDefence". Empty containers
    // stay on one line without inner spaces, unlike in the single-line layout.
    EXPECT_EQ(WritePrettyJson(profile), R"({
    "name": "Player1213",
    "maxDefence": 0.1,
    "playerLevel": 1,
    "skills": [
        {
            "damagePercent": 10,
            "coolDownTime": 2.5,
            "unlock": false
        }
    ],
    "empty": [],
    "nothing": {}
})");
    // Read back, floats come as doubles; the fields that hold them are floats.
    std::string error;
    auto back = ParseJson(WritePrettyJson(profile), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ((*back)["maxDefence"].get<float>(), 0.1f);
    // "maxDefence" is now a double 0.1 where the original held 0.1f, yet both are written as 0.1,
    // so a load and save leaves the text unchanged.
    EXPECT_EQ(WritePrettyJson(*back), WritePrettyJson(profile));
}

TEST(ParseJson, ReportsFaultsWithoutThrowing) {
    struct Case {
        std::string text;
        const char* errorPart;
    };
    // The parser refuses the 0xFF byte that the writers would replace. Of the last text's 300
    // levels, 256 are allowed.
    const Case cases[] = {
        {"", "unexpected end of input"},
        {R"({"name": "Player1213",)", "unexpected end of input"},
        {"{\"name\": tru}", "invalid literal"},
        {"{} {}", "expected end of input"},
        {"\"\xFF\"", "invalid string"},
        {std::string(300, '[') + std::string(300, ']'), "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_EQ(ParseJson(c.text, &error), std::nullopt);
        // A part of the message is enough here, so the parser may add details such as a position.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    std::string error;
    // 200 levels lie under the limit of 256 and must still parse.
    auto nested = ParseJson(std::string(200, '[') + std::string(200, ']'), &error);
    EXPECT_TRUE(nested) << error;
}

}  // namespace
}  // namespace engine::storage
