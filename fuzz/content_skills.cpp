// Modders' skill files are read from KESTROVA_CONTENT_DIR. Any text must be
// accepted or refused with a message naming the file; accepted content has one
// skill for every skill of the profile, each with a positive active time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "content/content_loader.h"
#include "engine/core/log.h"
#include "game/state/player_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::PlayerData profile;
    profile.player.skills.resize(2);
    std::vector<content::SkillContent> skills;
    const auto error = content::LoadSkills(text, "skills.json", profile, skills);
    if (error) {
        if (!error->starts_with("skills.json: ") || !skills.empty()) {
            std::abort();
        }
        return 0;
    }
    if (skills.size() != 2) {
        std::abort();
    }
    for (const auto& skill : skills) {
        if (!(skill.activeTime > 0.0f) || skill.priceDiamond < 0 || skill.name.empty()) {
            std::abort();
        }
    }
    return 0;
}
