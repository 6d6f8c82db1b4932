#pragma once
// What the game has failed to store. Every write of a stored file and every
// preference commit reports here. An item (a file, the preference store)
// counts as unsaved from a failed write until a later write of it succeeds,
// so a failure is never passed off as saved: the app reports it in "state",
// in the quit reply and in the exit code, and a window shows notice().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::storage {

class StorageStatus {
public:
    // `item` is the path of what was written; `cause` a few words for the
    // player ("No space left on device"); `error` the whole logged line.
    void Failed(const std::string& item, std::string cause, std::string error);
    void Saved(std::string_view item);

    bool ok() const { return m_unsaved.empty(); }
    // The newest error of an unsaved item; nullopt when everything is saved.
    std::optional<std::string> lastError() const;
    std::vector<std::string> errors() const;  // one per unsaved item, oldest first
    // What a window shows the player while something is unsaved, e.g.
    // "could not save: saveload.json (No space left on device)"; empty when
    // everything is saved.
    std::string notice() const;

    // The status the running game reports to. Without one (tests of single
    // components) reports go nowhere.
    static void Use(StorageStatus* status);
    static StorageStatus* Current();
    static void ReportFailed(const std::string& item, std::string cause, std::string error);
    static void ReportSaved(std::string_view item);

private:
    struct Unsaved {
        std::string item;
        std::string cause;
        std::string error;
    };
    std::vector<Unsaved> m_unsaved;  // oldest first
};

}  // namespace engine::storage
