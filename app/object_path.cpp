/*
 * Parses a slash-separated path into names and compares them with the tail of an object's own
 * chain of names. One walk over the live objects builds that chain from the root down and hands it
 * to a visitor; the search for matches is such a visitor. A parsed path holds at least one name
 * and no empty ones, so matching needs no check for either.
 */
#include "app/object_path.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace app {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::size_t kMostCandidatesNamed = 8;

// Suffixes are stripped from the object's name alone: "Cow(Clone)(Clone)" answers to "Cow" and to
// "Cow(Clone)", but an object named "Cow" does not answer to "Cow(Clone)".
bool NameMatches(std::string_view name, std::string_view wanted) {
    if (name == wanted) {
        return true;
    }
    // A clone of a clone carries the suffix twice.
    while (name.ends_with(kCloneSuffix)) {
        name.remove_suffix(kCloneSuffix.size());
        if (name == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string& error) {
    ObjectPath path;
    path.m_text = std::string(text);
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = text.find('/', start);
        // Without a further slash the count is huge and substr stops at the end of the text. After
        // a trailing slash, as in "a/", start equals the length, so the name is empty and the path
        // is refused.
        std::string_view name = text.substr(start, slash - start);
        if (name.empty()) {
            error =
                text.empty() ? "path is empty" : "path \"" + path.m_text + "\" has an empty name";
            return std::nullopt;
        }
        path.m_names.emplace_back(name);
        if (slash == std::string_view::npos) {
            return path;
        }
        start = slash + 1;
    }
}

bool ObjectPath::MatchesEndOf(const std::vector<std::string_view>& names) const {
    if (names.size() < m_names.size()) {
        return false;
    }
    // Lines up the last names: for an object at A/B/C and the path "B/C" the offset is 1, so B and
    // C are compared and A is ignored.
    std::size_t offset = names.size() - m_names.size();
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (!NameMatches(names[offset + i], m_names[i])) {
            return false;
        }
    }
    return true;
}

// Drops the last name step by step, so each ancestor is tried in turn: the path "B" matches A/B/C
// once C is gone. It stops when fewer names are left than the path has.
bool ObjectPath::MatchesAtOrAbove(const std::vector<std::string_view>& names) const {
    std::vector<std::string_view> above = names;
    for (; above.size() >= m_names.size(); above.pop_back()) {
        if (MatchesEndOf(above)) {
            return true;
        }
    }
    return false;
}

std::vector<engine::Ref<engine::GameObject>> ObjectPath::FindAll() const {
    std::vector<engine::Ref<engine::GameObject>> found;
    ForEachLiveObject([&](engine::GameObject& object, const std::vector<std::string_view>& names) {
        if (MatchesEndOf(names)) {
            found.emplace_back(object);
        }
    });
    return found;
}

void ForEachLiveObject(
    const std::function<void(engine::GameObject&, const std::vector<std::string_view>& names)>&
        visit) {
    // One vector serves the whole walk and is refilled for each object, so a visitor must copy any
    // names it wants to keep.
    std::vector<std::string_view> names;
    for (const auto& root : engine::RootGameObjects()) {
        for (const auto& transform : root->GetComponentsInChildren<engine::Transform>(true)) {
            engine::GameObject& object = transform->gameObject();
            if (object.scheduledForDestruction()) {
                continue;
            }
            names.clear();
            // Climbs from the object to its root and inserts each name at the front, which leaves
            // the root first.
            for (engine::Ref<engine::Transform> up = transform; up; up = up->parent()) {
                names.insert(names.begin(), up->gameObject().name());
            }
            visit(object, names);
        }
    }
}

std::string DescribeCandidates(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::string text;
    for (std::size_t i = 0; i < objects.size() && i < kMostCandidatesNamed; ++i) {
        text += (i == 0 ? "" : ", ") + objects[i]->Path();
    }
    // With 10 objects, 8 paths are written and then " and 2 more".
    if (objects.size() > kMostCandidatesNamed) {
        text += " and " + std::to_string(objects.size() - kMostCandidatesNamed) + " more";
    }
    return text;
}

}  // namespace app
