/*
 * Checks the application-wide settings, the record of opened links and the launch of an external
 * opener process. Each test builds an Engine before its first Application call, and a LogCapture
 * is created ahead of the calls whose messages it checks.
 */
#include "engine/core/application.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

TEST(Application, SettingsAndDataPath) {
    Engine engine;
    EXPECT_EQ(Application::identifier(), "com.kestrova.game");
    EXPECT_EQ(Application::persistentDataPath(), "");
    Application::SetPersistentDataPath("/tmp/data");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/data");
    EXPECT_FALSE(Application::isQuitting());
}

TEST(Application, OpenUrlRecordsLinksAndRefusesOnesWithoutScheme) {
    Engine engine;
    LogCapture capture;
    Application::OpenURL("market://details?id=com.kestrova.game");
    Application::OpenURL("--help");
    Application::OpenURL("");
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{"market://details?id=com.kestrova.game"}));
    EXPECT_TRUE(capture.Contains("OpenURL refused a link without a scheme: --help"));
}

TEST(Application, OpenerGetsTheLinkAsItsOneArgument) {
    testing_support::TempDir dir;
    const auto script = dir.path() / "opener.sh";
    const auto out = dir.path() / "args";
    {
        std::ofstream s(script);
        // The script writes its argument count and its first argument as "count|argument". A link
        // split at its space would give a count above 1, and one expanded by a shell would come
        // back changed.
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Engine engine;
    const std::string url = "https://example.org/a b;$(touch x)&c";
    const int pid = Application::LaunchOpener(script.string(), url);
    ASSERT_GT(pid, 0);
    int status = 0;
    // Waits for the child to exit, so the script has finished writing its output before it is
    // read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_EQ(text.str(), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));

    LogCapture capture;
    EXPECT_EQ(Application::LaunchOpener((dir.path() / "missing").string(), url), -1);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
