#pragma once
// The checking reader the content loaders share. A loader reads its file
// through ObjectReaders, one per JSON object: every member is taken by name
// and type, and a member nobody took is refused as unknown. The first fault
// ends the read with one message naming the file, the path in the tree and the
// member, for example
//   content/campaign.json: maps[1].missionGroups[0].name: must be a string

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json.h"
#include "game/campaign/maps_data.h"

namespace content::reading {

using engine::storage::Json;

// Thrown by the readers only: ReadContent turns it into its message.
struct Invalid {
    std::string message;
};

// "path.key" ("key" at the root) and "path[index]".
std::string Child(const std::string& path, std::string_view key);
std::string Element(const std::string& path, std::size_t index);
// A text as a message shows it: a JSON string.
std::string Quoted(std::string_view text);
bool IsInt32(const Json& value);

// One JSON object of a content file. Every member must be taken before
// Finish(), which refuses the members nobody took.
class ObjectReader {
public:
    ObjectReader(std::string_view file, const Json& value, std::string path);

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const;

    const Json* Optional(std::string_view key);
    const Json& Required(std::string_view key);
    std::string Text(std::string_view key);
    // Names and asset names: a non-empty string.
    std::string Name(std::string_view key);
    int Int(std::string_view key);
    // A number within [min, max]; a member left out reads as fallback when there is one.
    float Number(std::string_view key, double min, double max,
                 std::optional<float> fallback = std::nullopt);
    // An integer within [min, max]; a member left out reads as fallback when there is one.
    int IntIn(std::string_view key, int min, int max, std::optional<int> fallback = std::nullopt);
    // The record's Id, which every user takes as its position.
    int Id(std::size_t position);
    // Progress flags may be left out: they start false.
    bool Flag(std::string_view key);

    template <class Enum>
    Enum Enumerator(std::string_view key, std::optional<Enum> (*fromName)(std::string_view),
                    const char* kind) {
        const Json& value = Required(key);
        if (!value.is_string()) {
            Fail(Child(m_path, key), std::string("must be the name of ") + kind);
        }
        const auto parsed = fromName(value.get<std::string>());
        if (!parsed) {
            Fail(Child(m_path, key),
                 std::string("unknown ") + kind + " " + Quoted(value.get<std::string>()));
        }
        return *parsed;
    }

    // Calls each(reader, position) for every element, each an object.
    template <class Each>
    std::size_t Objects(std::string_view key, Each each) {
        const Json& value = Required(key);
        const std::string path = Child(m_path, key);
        if (!value.is_array()) {
            Fail(path, "must be an array");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            ObjectReader element(m_file, value[i], Element(path, i));
            each(element, i);
            element.Finish();
        }
        return value.size();
    }

    // Calls each(reader) for the member `key`, an object.
    template <class Each>
    void Object(std::string_view key, Each each) {
        ObjectReader member(m_file, Required(key), Child(m_path, key));
        each(member);
        member.Finish();
    }

    void Finish() const;

    const std::string& path() const { return m_path; }
    std::string_view file() const { return m_file; }

private:
    std::string_view m_file;
    const Json& m_value;
    std::string m_path;
    std::set<std::string, std::less<>> m_taken;
};

// Parses `text` and hands its root object to read(reader, root); the message of
// the first fault, or nullopt when the file was valid.
template <class Read>
std::optional<std::string> ReadContent(std::string_view text, std::string_view file, Read read) {
    std::string error;
    const auto root = engine::storage::ParseJson(text, &error);
    if (!root) {
        return std::string(file) + ": not valid JSON: " + error;
    }
    try {
        ObjectReader reader(file, *root, "");
        read(reader, *root);
        reader.Finish();
    } catch (const Invalid& invalid) {
        return invalid.message;
    }
    return std::nullopt;
}

// Refuses the newest of `read`, through its element's reader, when an earlier one has the same
// key(entry) (a member `member` of the file): "a second <what> <key>".
template <class Entry, class Key>
void RefuseRepeat(const ObjectReader& element, const std::vector<Entry>& read,
                  std::string_view member, std::string_view what, Key key) {
    for (std::size_t k = 0; k + 1 < read.size(); ++k) {
        if (key(read[k]) == key(read.back())) {
            element.Fail(Child(element.path(), member),
                         "a second " + std::string(what) + " " + Quoted(key(read[k])));
        }
    }
}

// Calls each(reader, i) for every element of the array "maps": one per map of the campaign, in
// its order, each with the "Id" of its place and the "name" the campaign gives that map.
template <class Each>
void CampaignMaps(ObjectReader& root, const game::MapsData& campaign, Each each) {
    const std::size_t count = root.Objects("maps", [&](ObjectReader& map, std::size_t i) {
        map.Id(i);
        const std::string name = map.Name("name");
        if (i >= campaign.maps.size()) {
            map.Fail(map.path(), "the campaign has no map " + std::to_string(i));
        }
        if (name != campaign.maps[i].name) {
            map.Fail(Child(map.path(), "name"), "is " + Quoted(name) + ", the campaign's map " +
                                                    std::to_string(i) + " is " +
                                                    Quoted(campaign.maps[i].name));
        }
        each(map, i);
    });
    if (count != campaign.maps.size()) {
        root.Fail("maps", "names " + std::to_string(count) + " maps, the campaign has " +
                              std::to_string(campaign.maps.size()));
    }
}

}  // namespace content::reading
