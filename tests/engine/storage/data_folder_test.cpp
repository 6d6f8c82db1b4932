#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/log.h"
#include "engine/platform/app_data_folder.h"
#include "engine/storage/atomic_file.h"
#include "tests/support/odd_entries.h"
#include "tests/support/temp_dir.h"

namespace engine::storage {
namespace {

// Sets the variables for one test and puts the old values back afterwards.
class Environment {
public:
    void Set(const char* name, const char* value) {
        // Just the first Set of a name saves its value; a second would otherwise store the test's
        // own value as the old one. The text is copied because setenv may make the pointer from
        // getenv stale.
        if (!m_saved.contains(name)) {
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // Null removes the variable, while an empty string keeps it set but empty; the cases below
        // cover both.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : m_saved) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(DataFolder, FirstGivenSourceWins) {
    struct Case {
        std::optional<std::string> cli;
        const char* kestrova;
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"/d/cli", "/d/env", "/d/xdg", "/home/p", "/d/cli"},
        {"/d/cli/", nullptr, nullptr, nullptr, "/d/cli"},
        {"relative", nullptr, nullptr, nullptr, "relative"},
        {std::nullopt, "/d/env", "/d/xdg", "/home/p", "/d/env"},
        {"", "/d/env//", nullptr, nullptr, "/d/env"},
        {std::nullopt, "", "/d/xdg", "/home/p", "/d/xdg/kestrova"},
        {std::nullopt, nullptr, "/d/xdg/", "/home/p", "/d/xdg/kestrova"},
        {std::nullopt, nullptr, "", "/home/p", "/home/p/.local/share/kestrova"},
        {std::nullopt, nullptr, nullptr, "/", "/.local/share/kestrova"},
        {std::nullopt, nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected->string() : "none");
        Environment environment;
        environment.Set("KESTROVA_DATA_DIR", c.kestrova);
        environment.Set("XDG_DATA_HOME", c.xdg);
        environment.Set("HOME", c.home);
        LogCapture log;
        EXPECT_EQ(ResolveDataFolder(c.cli, platform::AppDataFolder("kestrova")), c.expected);
        EXPECT_EQ(log.Lines().size(), c.expected ? 0u : 1u);
    }
}

TEST(DataFolder, CreatesNestedFoldersAndTellsFilesFromFolders) {
    testing_support::TempDir dir;
    const auto nested = dir.path() / "SaveSystemData/CharactersData";
    EXPECT_FALSE(DirectoryExists(nested));
    EXPECT_TRUE(CreateDirectories(nested));
    EXPECT_TRUE(CreateDirectories(nested));  // already there
    EXPECT_TRUE(DirectoryExists(nested));
    EXPECT_FALSE(FileExists(nested));

    const auto file = dir.path() / "saveload.json";
    ASSERT_TRUE(WriteFileAtomically(file, "{}"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(DirectoryExists(file));

    LogCapture log;
    // A regular file stands where a parent folder would be needed, so creation must fail.
    EXPECT_FALSE(CreateDirectories(file / "below"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(
        log.Lines()[0].text.starts_with("cannot create folder " + (file / "below").string()));
}

// What stands in the place is named as it is; where a link points is never looked at.
TEST(DataFolder, OddEntryNamesWhatIsNotAFileOrFolderOfItsOwn) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "kept.json";
    const fs::path folder = dir.path() / "kept";
    ASSERT_TRUE(WriteFileAtomically(file, "{}"));
    fs::create_directory(folder);
    const fs::path at = dir.path() / "place";
    const struct {
        const char* name;
        std::function<bool()> make;  // false: cannot be made here (a device, but by root)
        std::optional<std::string> asFile, asFolder;
    } cases[] = {
        {"nothing", [] { return true; }, std::nullopt, std::nullopt},
        {"a file", [&] { return WriteFileAtomically(at, ""); }, std::nullopt, "a file"},
        {"a folder", [&] { return fs::create_directory(at); }, "a directory", std::nullopt},
        {"a named pipe", [&] { return testing_support::MakeNamedPipe(at); }, "a named pipe",
         "a named pipe"},
        {"a socket", [&] { return testing_support::MakeSocket(at); }, "a socket", "a socket"},
        {"a device", [&] { return testing_support::MakeDevice(at); }, "a device", "a device"},
        {"a link to a file",
         [&] {
             fs::create_symlink(file, at);
             return true;
         },
         "a symbolic link to " + file.string(), "a symbolic link to " + file.string()},
        {"a link to a folder",
         [&] {
             fs::create_directory_symlink(folder, at);
             return true;
         },
         "a symbolic link to " + folder.string(), "a symbolic link to " + folder.string()},
        {"a link to nothing",
         [&] {
             fs::create_symlink("missing", at);
             return true;
         },
         "a symbolic link to missing", "a symbolic link to missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(at);
        if (!c.make()) {
            EXPECT_STREQ(c.name, "a device") << "cannot be made here";
            continue;
        }
        EXPECT_EQ(OddEntry(at), c.asFile);
        EXPECT_EQ(OddEntry(at, EntryKind::Folder), c.asFolder);
    }
}

}  // namespace
}  // namespace engine::storage
