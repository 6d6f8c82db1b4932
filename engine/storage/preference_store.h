#pragma once
// The game's key-value preference store: 32-bit integers, 32-bit floats and
// texts by key, kept in the SQLite database "prefs.sqlite3" of the data
// folder.
//
// Reads come from an in-memory copy loaded when the store opens. Every write
// is committed (WAL journal, synchronous=FULL) before the setter returns, so
// a value survives a crash or kill -9 the moment its setter is done. A write
// that fails (disk full, read-only folder) is an error line and is reported
// to the StorageStatus in use; the in-memory value still changes so that play
// goes on, the database keeps its last committed state, and the value is
// written again with the next write and by Flush.
//
// Each value is stored with its type. A missing key reads as 0, 0.0 or empty
// text, and so does a key read as another type than it was written with.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::storage {

enum class PreferenceType { Int, Float, String };

class PreferenceStore {
public:
    // Opens or creates <folder>/prefs.sqlite3 and loads every value. Never
    // fails: a database that is damaged (corrupt, too short, failing its
    // integrity check, or another program's) is moved aside with the journal
    // files found beside it (see Quarantine) and a fresh one started; one that
    // cannot be opened at all (no permission, missing folder, a directory, a
    // pipe or a link in its or its journal's place, a link on the folder's
    // path) is an error line, and the store then keeps values in memory for
    // this run only (persistent() is false, openError() says why).
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& folder);
    // The database and the journal files beside it.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& folder);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::vector<std::string> Keys() const;                             // every stored key, sorted
    std::optional<PreferenceType> TypeOf(std::string_view key) const;  // nullopt: never written

    // Writes made from BeginBatch to the matching EndBatch are committed together
    // when it ends, in one transaction: a kill leaves all of them or none.
    // EndBatch is false when that commit failed (the writes stay unsaved and
    // are tried again with the next one); an inner batch commits nothing.
    void BeginBatch();
    bool EndBatch();
    bool inBatch() const { return m_batchDepth > 0; }
    // Writes the values whose last write failed; true when nothing is left unsaved.
    bool Flush();

    bool persistent() const { return m_database != nullptr; }
    const std::string& openError() const { return m_openError; }

private:
    using Value = std::variant<int, float, std::string>;  // index = PreferenceType

    PreferenceStore() = default;
    bool Connect(const std::filesystem::path& file, std::string* error, bool* corrupt);
    void Disconnect();
    void Store(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_unsaved;  // changed in memory, not yet committed
    int m_batchDepth = 0;
    std::filesystem::path m_file;
    std::string m_openError;
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
};

}  // namespace engine::storage
