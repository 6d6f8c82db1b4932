#pragma once
// Finding game objects by the end of their path, the way the control protocol names them:
// "PopupHandler/btnHome" is an object named btnHome whose parent is named PopupHandler. A name
// matches with or without the "(Clone)" that instantiation appends. Only objects of loaded
// scenes and objects kept across scene loads are searched; templates never match.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace app {

class ObjectPath {
public:
    // None, with `error` set, for an empty path or an empty name ("a//b", "/a").
    static std::optional<ObjectPath> Parse(std::string_view text, std::string& error);

    // `names` run from the root to the object itself.
    bool MatchesEndOf(const std::vector<std::string_view>& names) const;
    // The object or one of the objects above it matches.
    bool MatchesAtOrAbove(const std::vector<std::string_view>& names) const;

    // Live objects, whether active or not, in scene order.
    std::vector<engine::Ref<engine::GameObject>> FindAll() const;

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    std::vector<std::string> m_names;
};

// Every live object of the loaded scenes and of those kept across loads, whether active or
// not, in scene order (each root, then its tree depth first), with the names from its root
// down to itself.
void ForEachLiveObject(
    const std::function<void(engine::GameObject&, const std::vector<std::string_view>& names)>&
        visit);

// The candidates' full paths joined by ", " (the first 8, then "and N more"), for an error
// that names them.
std::string DescribeCandidates(const std::vector<engine::Ref<engine::GameObject>>& objects);

}  // namespace app
