#include "game/state/hints_seen.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/application.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json.h"
#include "engine/storage/quarantine.h"

namespace game {
namespace {

constexpr std::string_view kFileName = "hints.json";

std::optional<std::filesystem::path> File() {
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(folder) / kFileName;
}

struct Cache {
    bool loaded = false;
    std::optional<std::filesystem::path> file;  // the file it was read from
    std::vector<std::string> seen;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::vector<std::string> Read() {
    std::vector<std::string> seen;
    const auto file = File();
    if (!file || !std::filesystem::exists(*file)) {
        return seen;
    }
    std::string error;
    const auto text = engine::storage::ReadFile(*file, &error);
    if (!text) {
        engine::storage::Quarantine(*file, error);
        return seen;
    }
    const auto json = engine::storage::ParseJson(*text, &error);
    const bool shaped = json && json->is_object() && json->contains("seen") &&
                        (*json)["seen"].is_array() &&
                        std::all_of((*json)["seen"].begin(), (*json)["seen"].end(),
                                    [](const auto& hint) { return hint.is_string(); });
    if (!shaped) {
        engine::storage::Quarantine(*file, json ? "seen: not a list of hint names" : error);
        return seen;
    }
    for (const auto& hint : (*json)["seen"]) {
        seen.push_back(hint.template get<std::string>());
    }
    return seen;
}

}  // namespace

std::vector<std::string>& HintsSeen::Loaded() {
    // Read again whenever the data folder is another (each test's own).
    Cache& cache = TheCache();
    if (!cache.loaded || cache.file != File()) {
        cache.seen = Read();
        cache.file = File();
        cache.loaded = true;
    }
    return cache.seen;
}

bool HintsSeen::Seen(std::string_view hint) {
    const auto& seen = Loaded();
    return std::find(seen.begin(), seen.end(), hint) != seen.end();
}

bool HintsSeen::MarkSeen(std::string_view hint) {
    auto& seen = Loaded();
    if (std::find(seen.begin(), seen.end(), hint) != seen.end()) {
        return true;
    }
    seen.emplace_back(hint);
    const auto file = File();
    if (!file) {
        return true;
    }
    engine::storage::Json record = engine::storage::Json::object();
    record["seen"] = seen;
    return engine::storage::WriteFileAtomically(*file, engine::storage::WritePrettyJson(record));
}

}  // namespace game
