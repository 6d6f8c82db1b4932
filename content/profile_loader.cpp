#include <cmath>
#include <limits>
#include <vector>

#include "content/content_loader.h"
#include "content/content_reader.h"
#include "game/state/player_data.h"

namespace content {
namespace {

using reading::Child;
using reading::Element;
using reading::IsInt32;
using reading::Json;
using reading::ObjectReader;
using reading::ReadContent;

// Checks `value` against the type of `shape`, a member of a profile written by
// the game itself, so the profile content and the profile file cannot drift.
void CheckLike(ObjectReader& in, const Json& shape, const Json& value, const std::string& path);

void CheckObjectLike(ObjectReader& in, const Json& shape, const Json& value,
                     const std::string& path) {
    if (!value.is_object()) {
        in.Fail(path, "must be a JSON object");
    }
    for (const auto& [key, member] : shape.items()) {
        const auto found = value.find(key);
        if (found == value.end()) {
            in.Fail(Child(path, key), "missing member");
        }
        CheckLike(in, member, *found, Child(path, key));
    }
    for (const auto& [key, member] : value.items()) {
        if (!shape.contains(key)) {
            in.Fail(Child(path, key), "unknown member");
        }
    }
}

void CheckLike(ObjectReader& in, const Json& shape, const Json& value, const std::string& path) {
    if (shape.is_string() && !value.is_string()) {
        in.Fail(path, "must be a string");
    }
    if (shape.is_number_integer() && !IsInt32(value)) {
        in.Fail(path, "must be a 32-bit integer");
    }
    if (shape.is_number_float() && !(value.is_number() && std::abs(value.get<double>()) <=
                                                              std::numeric_limits<float>::max())) {
        in.Fail(path, "must be a 32-bit float");
    }
    if (shape.is_boolean() && !value.is_boolean()) {
        in.Fail(path, "must be true or false");
    }
    if (shape.is_array()) {
        if (!value.is_array()) {
            in.Fail(path, "must be an array");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            CheckObjectLike(in, shape.front(), value[i], Element(path, i));
        }
    }
}

}  // namespace

std::optional<std::string> LoadProfile(std::string_view text, std::string_view file,
                                       game::PlayerData& profile) {
    game::Player sample;
    sample.skills.emplace_back();
    const Json shape = game::ToJson(sample);
    std::optional<game::Player> player;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json& value) {
        for (const auto& [key, member] : shape.items()) {
            CheckLike(root, member, root.Required(key), key);
        }
        player = game::PlayerFromJson(value, file);
    });
    if (!error) {
        profile.startingPlayer = *player;
        profile.player = std::move(*player);
    }
    return error;
}

std::optional<std::string> LoadSkills(std::string_view text, std::string_view file,
                                      const game::PlayerData& profile,
                                      std::vector<SkillContent>& skills) {
    std::vector<SkillContent> read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        const std::size_t count = root.Objects("skills", [&](ObjectReader& in, std::size_t) {
            SkillContent& skill = read.emplace_back();
            skill.name = in.Name("name");
            skill.skillDetail = in.Text("skillDetail");
            skill.priceDiamond = in.IntIn("priceDiamond", 0, std::numeric_limits<int>::max());
            skill.spriteSkill = in.Name("spriteSkill");
            skill.activeTime = in.Number("activeTime", 0.1, 600);
        });
        if (count != profile.player.skills.size()) {
            root.Fail("skills", "has " + std::to_string(count) + " skills, the profile has " +
                                    std::to_string(profile.player.skills.size()));
        }
    });
    if (!error) {
        skills = std::move(read);
    }
    return error;
}

}  // namespace content
