#include "engine/storage/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/crash_point.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/quarantine.h"
#include "engine/storage/storage_status.h"

namespace engine::storage {

namespace {

constexpr const char* kFileName = "prefs.sqlite3";

// Which failures mean the file itself is damaged (move it aside and start
// afresh) rather than unreachable (keep it for a later run).
bool IsCorruption(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xFF is 11, SQLITE_CORRUPT.
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite's message, with the system's reason when the file could not be read
// or grown: "disk I/O error" alone does not tell a player the disk is full.
std::string FailureCause(sqlite3* database, int code) {
    if (code == SQLITE_CANTOPEN_SYMLINK) {
        return "a symbolic link is on its path";
    }
    std::string cause = sqlite3_errmsg(database);
    const int primary = code & 0xFF;
    if (const int error = sqlite3_system_errno(database);
        error != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        cause += std::string(" (") + std::strerror(error) + ")";
    }
    return cause;
}

// sqlite3_bind_text reads a null pointer as SQL NULL, and an empty
// string_view may carry one.
const char* TextPointer(std::string_view text) {
    return text.empty() ? "" : text.data();
}

// Something other than a file where the database or its journal belongs (a
// folder, a device, a link): not damage to move aside, and never to be
// written to or through.
std::optional<std::string> NotAFile(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        if (auto odd = OddEntry(file)) {
            return file.string() + " is " + *odd +
                   (file == files.front() ? ", not a settings database"
                                          : ", not a settings journal");
        }
    }
    return std::nullopt;
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // A file that is missing or cannot be measured counts as size 0, so IsEmptyDatabase needs no
    // separate case for an absent "-wal".
    return error ? 0 : size;
}

// Every database begins with a header of this many bytes.
constexpr std::uintmax_t kHeaderBytes = 100;

// SQLite takes an empty file for an empty database, and a one-byte file too
// (its unix layer reports that size as 0), and writes a new database over
// either without a word. The game never leaves a shorter file than a header
// behind, save an empty one whose content is still in its journal, and one
// whose making was cut short: the rollback journal of its first write (the one
// that turns on the WAL journal) lies beside it, and nothing was stored yet.
std::optional<std::string> TooShort(const std::filesystem::path& file) {
    if (!FileExists(file)) {
        return std::nullopt;
    }
    const std::uintmax_t size = SizeOf(file);
    if (size == 0) {
        const bool journalled =
            SizeOf(file.string() + "-wal") != 0 || FileExists(file.string() + "-journal");
        return journalled ? std::nullopt : std::optional<std::string>("the file is empty");
    }
    if (size < kHeaderBytes) {
        return "the file is too short to be a database (" + std::to_string(size) +
               (size == 1 ? " byte)" : " bytes)");
    }
    return std::nullopt;
}

std::string QuotedKeys(const std::set<std::string, std::less<>>& keys) {
    std::string text;
    for (const auto& key : keys) {
        text += (text.empty() ? "\"" : ", \"") + key + "\"";
    }
    return text;
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// A new database is made in memory and written whole under its name, as any
// save is: SQLite would make the file empty and fill it with its first write,
// and a first start killed in between would leave an empty file, which later
// starts cannot tell from settings that were lost.
// Where the folder is missing or reached through a link, nothing is written:
// opening the database then fails and says why.
void MakeNewDatabase(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code fault;
    if (FileExists(file) || !DirectoryExists(folder) ||
        std::filesystem::canonical(folder, fault) != folder || fault) {
        return;
    }
    sqlite3* memory = nullptr;
    int code =
        sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(memory, kCreateTable, nullptr, nullptr, nullptr);
    }
    sqlite3_int64 size = 0;
    unsigned char* bytes =
        code == SQLITE_OK ? sqlite3_serialize(memory, "main", &size, 0) : nullptr;
    if (bytes != nullptr) {
        WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes),
                                                   static_cast<std::size_t>(size)));
    }
    sqlite3_free(bytes);
    sqlite3_close(memory);
}

// Owns one prepared statement for the length of a scope. A failed prepare is kept in m_code and
// comes out of the first Step, so callers check one result for both. Finalizing the null statement
// left by such a failure does nothing.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        m_code = sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW or SQLITE_DONE on success, the failure code otherwise.
    int Step() { return m_code == SQLITE_OK ? sqlite3_step(m_statement) : m_code; }
    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_code;
};

}  // namespace

std::vector<std::filesystem::path> PreferenceStore::Files(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    return {file, file.string() + "-wal", file.string() + "-shm"};
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& folder) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    const std::vector<std::filesystem::path> files = Files(folder);
    const std::filesystem::path& file = files.front();
    store->m_file = file;
    if (auto problem = NotAFile(files)) {
        store->m_openError = *problem;
        Debug::LogError("cannot open the preference store: " + *problem);
        return store;
    }
    // The journal files there now hold what the player had; the ones a
    // connection makes to read the database are its own.
    std::vector<bool> found;
    for (const auto& companion : files) {
        found.push_back(FileExists(companion));
    }
    std::string error;
    bool corrupt = false;
    if (auto fault = TooShort(file)) {
        error = *fault;
        corrupt = true;
    } else {
        MakeNewDatabase(file);
        if (store->Connect(file, &error, &corrupt)) {
            return store;
        }
    }
    store->Disconnect();
    if (corrupt) {
        Quarantine(file, error);
        // The journal and its index belong to the damaged file; replaying
        // them into a fresh database would bring the damage back.
        for (std::size_t i = 1; i < files.size(); ++i) {
            if (found[i]) {
                Quarantine(files[i], "belongs to the unreadable " + file.string());
            } else {
                std::error_code ignored;
                std::filesystem::remove(files[i], ignored);
            }
        }
        MakeNewDatabase(file);
        if (store->Connect(file, &error, &corrupt)) {
            return store;
        }
        store->Disconnect();
    }
    store->m_openError = file.string() + ": " + error;
    Debug::LogError("cannot open the preference store " + file.string() + ": " + error +
                    "; settings last for this run only");
    return store;
}

PreferenceStore::~PreferenceStore() {
    Disconnect();
}

bool PreferenceStore::Connect(const std::filesystem::path& file, std::string* error,
                              bool* corrupt) {
    *corrupt = false;
    // The folder is resolved at start, so no link is on the path that the
    // game checked; SQLite is held to that path.
    int code = sqlite3_open_v2(
        file.c_str(), &m_database,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    auto damaged = [&](std::string reason) {
        *error = std::move(reason);
        *corrupt = true;
        // Closing would copy the journal into the damaged file, which is to
        // be moved aside as it was found.
        sqlite3_db_config(m_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return false;
    };
    auto failed = [&](int failure) {
        if (m_database == nullptr) {
            *error = sqlite3_errstr(failure);
            return false;
        }
        if (IsCorruption(failure)) {
            return damaged(FailureCause(m_database, failure));
        }
        *error = FailureCause(m_database, failure);
        return false;
    };
    if (code != SQLITE_OK) {
        return failed(m_database != nullptr ? sqlite3_extended_errcode(m_database) : code);
    }
    sqlite3_extended_result_codes(m_database, 1);
    // Another tool (a backup, the sqlite3 shell) may hold the file briefly.
    sqlite3_busy_timeout(m_database, 1000);

    // A valid database of another program is as unusable as a damaged one;
    // both are found out before anything (the journal mode) is changed.
    {
        Statement tables(m_database,
                         "SELECT count(*), count(CASE WHEN name = 'preferences' THEN 1 END) "
                         "FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        if ((code = tables.Step()) != SQLITE_ROW) {
            return failed(code);
        }
        if (sqlite3_column_int(tables.get(), 0) > 0 && sqlite3_column_int(tables.get(), 1) == 0) {
            return damaged("it is a database of another program (no table \"preferences\")");
        }
    }
    {
        Statement columns(m_database,
                          "SELECT group_concat(name, ',') FROM pragma_table_info('preferences')");
        if ((code = columns.Step()) != SQLITE_ROW) {
            return failed(code);
        }
        const auto* names = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        if (names != nullptr && std::string_view(names) != "key,type,value") {
            return damaged(std::string("it is a database of another program (its table "
                                       "\"preferences\" has the columns ") +
                           names + ", not key,type,value)");
        }
    }
    {
        // quick_check would pass an index whose entries no longer match the
        // rows; the database is small enough for the full check.
        Statement check(m_database, "PRAGMA integrity_check(1)");
        if ((code = check.Step()) != SQLITE_ROW) {
            return failed(code);
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            // The verdict comes on several lines; a log line is one.
            std::string text = verdict != nullptr ? verdict : "no answer";
            std::replace(text.begin(), text.end(), '\n', ' ');
            return damaged("integrity check failed: " + text);
        }
    }

    Statement journal(m_database, "PRAGMA journal_mode=WAL");
    if ((code = journal.Step()) != SQLITE_ROW) {
        return failed(code);
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode == nullptr || std::string_view(mode) != "wal") {
        Debug::LogWarning("the preference store " + file.string() +
                          " cannot use a WAL journal here; using the default journal");
    }
    if ((code = sqlite3_exec(m_database, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return failed(code);
    }

    if ((code = sqlite3_exec(m_database, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(code);
    }

    Statement load(m_database, "SELECT key, type, value FROM preferences");
    while ((code = load.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = load.get();
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        switch (sqlite3_column_int(row, 1)) {
            case static_cast<int>(PreferenceType::Int):
                m_values[key] = sqlite3_column_int(row, 2);
                break;
            case static_cast<int>(PreferenceType::Float):
                // SQLite stores a NaN as NULL, which would read back as 0.0.
                m_values[key] = sqlite3_column_type(row, 2) == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(row, 2));
                break;
            case static_cast<int>(PreferenceType::String): {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                m_values[key] = std::string(text != nullptr ? text : "",
                                            static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
                break;
            }
            default:
                Debug::LogWarning("preference \"" + key + "\" has an unknown type; ignored");
                break;
        }
    }
    if (code != SQLITE_DONE) {
        return failed(code);
    }

    code = sqlite3_prepare_v3(m_database,
                              "INSERT INTO preferences(key, type, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                              "value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
    if (code != SQLITE_OK) {
        return failed(code);
    }
    return true;
}

// Can be called with nothing open, as SQLite ignores null in both calls. The upsert goes first,
// because sqlite3_close refuses a connection that still has statements. Keys in m_unsaved are
// dropped and not written, so an open batch must be ended before the store is destroyed.
void PreferenceStore::Disconnect() {
    sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    sqlite3_close(m_database);
    m_database = nullptr;
    m_values.clear();
    m_unsaved.clear();
}

// The value is in m_values before any write is tried, so the getters return it even when saving
// fails.
void PreferenceStore::Store(std::string_view key, Value value) {
    auto found = m_values.find(key);
    if (found != m_values.end()) {
        found->second = std::move(value);
    } else {
        found = m_values.emplace(std::string(key), std::move(value)).first;
    }
    if (m_database == nullptr) {
        return;  // said once, when the store opened
    }
    // Keys are noted, not values: a key set three times in a batch is written once, with its last
    // value.
    m_unsaved.insert(found->first);
    if (m_batchDepth == 0) {
        Flush();
    }
}

// Batches nest: after two BeginBatch calls the first EndBatch brings the depth from 2 to 1 and
// writes nothing, and the second brings it to 0 and flushes.
void PreferenceStore::BeginBatch() {
    ++m_batchDepth;
}

bool PreferenceStore::EndBatch() {
    if (m_batchDepth > 0 && --m_batchDepth == 0) {
        return Flush();
    }
    return true;
}

bool PreferenceStore::Flush() {
    if (m_database == nullptr || m_unsaved.empty()) {
        return true;
    }
    int code = sqlite3_exec(m_database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto key = m_unsaved.begin(); code == SQLITE_OK && key != m_unsaved.end(); ++key) {
        const Value& stored = m_values.find(*key)->second;
        sqlite3_bind_text(m_upsert, 1, TextPointer(*key), static_cast<int>(key->size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(stored.index()));
        if (const int* number = std::get_if<int>(&stored)) {
            sqlite3_bind_int(m_upsert, 3, *number);
        } else if (const float* real = std::get_if<float>(&stored)) {
            sqlite3_bind_double(m_upsert, 3, static_cast<double>(*real));
        } else {
            const std::string& text = std::get<std::string>(stored);
            sqlite3_bind_text(m_upsert, 3, TextPointer(text), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
        code = sqlite3_step(m_upsert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(m_database);
        sqlite3_reset(m_upsert);
        sqlite3_clear_bindings(m_upsert);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_exec(m_database, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        const std::string cause = FailureCause(m_database, code);
        if (!sqlite3_get_autocommit(m_database)) {
            sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        const std::string line = std::string(m_unsaved.size() == 1 ? "cannot save preference "
                                                                   : "cannot save preferences ") +
                                 QuotedKeys(m_unsaved) + ": " + cause;
        Debug::LogError(line);
        StorageStatus::ReportFailed(m_file.string(), cause, line);
        return false;
    }
    m_unsaved.clear();
    StorageStatus::ReportSaved(m_file.string());
    CountDurableWrite();
    return true;
}

// A missing key and a key of another type both give 0, with no conversion: a stored 2.0f is not
// read as 2. TypeOf tells these cases apart, and the other getters follow the same rule.
int PreferenceStore::GetInt(std::string_view key) const {
    auto found = m_values.find(key);
    if (found == m_values.end()) {
        return 0;
    }
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : 0;
}

float PreferenceStore::GetFloat(std::string_view key) const {
    auto found = m_values.find(key);
    if (found == m_values.end()) {
        return 0.0f;
    }
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const {
    auto found = m_values.find(key);
    if (found == m_values.end()) {
        return {};
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::optional<PreferenceType> PreferenceStore::TypeOf(std::string_view key) const {
    auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    // The variant's index is the type number, the same one Flush stores.
    return static_cast<PreferenceType>(found->second.index());
}

}  // namespace engine::storage
