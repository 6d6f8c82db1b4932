#include "tests/support/damaged_settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

namespace {

// The first column of the first row `sql` gives, as text.
std::string Ask(const std::filesystem::path& database, const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    std::string answer;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return answer;
}

}  // namespace

void DamageSettingsIndex(const std::filesystem::path& database) {
    const std::size_t pageSize = std::stoul(Ask(database, "PRAGMA page_size"));
    const std::size_t root = std::stoul(
        Ask(database,
            "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_preferences_1'"));
    std::string bytes;
    {
        std::ifstream in(database, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t page = (root - 1) * pageSize;
    ASSERT_LE(page + pageSize, bytes.size());
    const std::size_t key = bytes.substr(page, pageSize).find("TotalCoins");
    ASSERT_NE(key, std::string::npos) << "no TotalCoins in the index";
    // "TotalCoinz" sorts where "TotalCoins" did among the game's keys: the index is still in
    // order, and wrong only in what it says.
    bytes[page + key + 9] = 'z';
    std::ofstream(database, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(Ask(database, "PRAGMA quick_check"), "ok");
}

}  // namespace testing_support
