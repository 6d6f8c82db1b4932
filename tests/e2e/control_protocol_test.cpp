// The control protocol as a tool sees it: bad input is refused with a reason, changes nothing
// and leaves the session working.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

namespace e2e {
namespace {

// One session takes every bad line in turn. It is first stepped to frame 3, and after each refusal
// a probe reads the frame again, so a line that ran frames or broke the session shows up at its
// own row.
TEST(ControlProtocol, BadInputIsRefusedAndChangesNothing) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    // A step of zero frames runs nothing but still replies with the frame counter, so it can be
    // sent after every case without disturbing the next.
    const std::string probe = R"({"op":"step","frames":0})";
    ASSERT_EQ(game.Request(R"({"op":"step","frames":3})")["frame"], 3);

    // The error has only to contain the text in says, so a row can pin the part that matters and
    // leave the rest of the wording free.
    struct Case {
        std::string line;
        std::string says;  // part of the error
    };
    // The rows go from text that does not parse, through a wrong shape or op, to bad arguments of
    // known ops. Some lines have two faults and so fix the order of the checks: set_slider on
    // NoSuchObject without a value must report the missing value, and only with a value given does
    // the path fail to match.
    const std::vector<Case> cases{
        {"not json", "not JSON"},
        {R"({"op":"step","frames":3)", "not JSON"},
        {"[1, 2]", "JSON object"},
        {R"("state")", "JSON object"},
        {"{}", "\"op\""},
        {R"({"op":5})", "\"op\""},
        {R"({"op":"fly"})", "unknown op \"fly\""},
        {"{\"op\":\"\xff\"}", "not JSON"},
        {R"({"op":"step"})", "missing \"frames\""},
        {R"({"op":"step","frames":-1})", "frames must be an integer from 0"},
        {R"({"op":"step","frames":1.5})", "frames must be an integer"},
        {R"({"op":"step","frames":"3"})", "frames must be an integer"},
        {R"({"op":"step","frames":true})", "frames must be an integer"},
        {R"({"op":"step","frames":100000000000})", "frames must be an integer"},
        {R"({"op":"step","frames":18446744073709551615})", "frames must be an integer"},
        {R"({"op":"wait","seconds":-0.5})", "seconds must be a number"},
        {R"({"op":"wait","seconds":"1"})", "seconds must be a number"},
        {R"({"op":"wait","seconds":1e300})", "seconds must be a number"},
        {R"({"op":"key","key":"w"})", "missing \"down\""},
        {R"({"op":"key","key":"w","down":1})", "down must be true or false"},
        {R"({"op":"key","key":"hyperspace","down":true})",
         "unknown key \"hyperspace\"; known: escape, space, "},
        {R"({"op":"key","down":true})", "missing \"key\""},
        {R"({"op":"click"})", "missing \"path\""},
        {R"({"op":"click","path":7})", "path must be a text"},
        {R"({"op":"click","path":""})", "path is empty"},
        {R"({"op":"click","path":"a//b"})", "empty name"},
        {R"({"op":"click","path":"NoSuchObject"})", "nothing matches \"NoSuchObject\""},
        {R"({"op":"ui","path":"NoSuchObject/Either"})", "nothing matches"},
        {R"({"op":"set_slider","path":"NoSuchObject"})", "missing \"value\""},
        {R"({"op":"set_slider","path":"NoSuchObject","value":0.5})", "nothing matches"},
        {R"({"op":"pointer","x":1,"y":2})", "missing \"down\""},
        {R"({"op":"pointer","x":"1","y":2,"down":true})", "x must be a number"},
        {R"({"op":"pointer","x":1,"y":1e9,"down":true})", "y must be a number"},
        {R"({"op":"kill","kind":"Zebra"})", "kill: not in the gameplay scene"},
        {R"({"op":"hurt_player","amount":5})", "hurt_player: not in the gameplay scene"},
        {R"({"op":"ads","network":"a","fill":true,"result":"completed"})", "ads: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Json reply = game.Request(c.line);
        EXPECT_EQ(reply["ok"], false);
        // This must stop the test on failure, since get<std::string> on a reply without an error
        // text would throw.
        ASSERT_TRUE(reply["error"].is_string());
        EXPECT_NE(reply["error"].get<std::string>().find(c.says), std::string::npos)
            << reply["error"];
        EXPECT_EQ(game.Request(probe)["frame"], 3) << "a refused command ran frames";
    }

    // Blank lines get no reply: the next reply belongs to the next command.
    ASSERT_TRUE(game.Send(""));
    ASSERT_TRUE(game.Send("  \t"));
    // Had either blank line been answered, that answer would be read here in place of the step's.
    // Frame 5 is the 3 from the start plus these 2.
    Json stepped = game.Request(R"({"op":"step","frames":2})");
    EXPECT_EQ(stepped["ok"], true);
    EXPECT_EQ(stepped["frame"], 5);

    // A line far too long is refused as a whole, and the session goes on.
    Json tooLong = game.Request(R"({"op":"state","pad":")" + std::string(2 << 20, 'x') + "\"}");
    // The line carries 2 << 20 bytes of padding, 2 MiB. It must give one reply as a whole: if its
    // tail were taken for further commands, their replies would come before the probe's and the
    // frame check below would read the wrong one.
    EXPECT_EQ(tooLong["ok"], false);
    EXPECT_EQ(game.Request(probe)["frame"], 5);
}

TEST(ControlProtocol, GoodCommandsReply) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    Json waited = game.Request(R"({"op":"wait","seconds":0.5})");
    // Half a second is 30 frames, so one frame lasts 1/60 second. The frame count is exact, while
    // the time is compared with a tolerance.
    EXPECT_EQ(waited["frame"], 30);
    EXPECT_NEAR(waited["time"].get<double>(), 0.5, 1e-4);
    const Json ok = Json::parse(R"({"ok": true})");
    // The whole reply is compared, so an extra member beside ok would fail the test too.
    EXPECT_EQ(game.Request(R"({"op":"key","key":"escape","down":true})"), ok);
    EXPECT_EQ(game.Request(R"({"op":"key","key":"escape","down":false})"), ok);

    // Reading the log empties it: this call takes the start-up lines, and the same request
    // straight afterwards must return an empty array. Another logs request put before this one
    // would take away the line expected first.
    Json logs = game.Request(R"({"op":"logs"})");
    ASSERT_TRUE(logs["logs"].is_array());
    ASSERT_FALSE(logs["logs"].empty()) << "the start-up lines";
    EXPECT_EQ(logs["logs"][0], Json::parse(R"({"level": "info", "text": "Seed 1"})"));
    EXPECT_EQ(game.Request(R"({"op":"logs"})")["logs"], Json::array()) << "only new lines";
    // The menu music, looping at the volume the first run stored.
    const Json sounds = game.Request(R"({"op":"sounds"})")["sounds"];
    ASSERT_EQ(sounds.size(), 1u) << sounds;
    EXPECT_EQ(sounds[0]["clip"], "music/menu");
    EXPECT_EQ(sounds[0]["source"], "Music");
    EXPECT_EQ(sounds[0]["volume"], 1.0);
    EXPECT_EQ(sounds[0]["loop"], true);

    Json ui = game.Request(R"({"op":"ui","path":"GameManager"})");
    EXPECT_EQ(ui,
              Json::parse(R"({"ok": true, "path": "GameManager", "active": true, "widgets": []})"));
    EXPECT_EQ(game.Request(R"({"op":"pointer","x":10,"y":20.5,"down":true})"), ok);
    EXPECT_EQ(game.Request(R"({"op":"pointer","x":10,"y":20.5,"down":false})"), ok);
    // The object exists, as the ui reply above shows, but it has no widget to click. This is a
    // different refusal from a path that matches nothing, and its error must name the object that
    // was found.
    Json click = game.Request(R"({"op":"click","path":"GameManager"})");
    EXPECT_EQ(click["ok"], false);
    EXPECT_NE(click["error"].get<std::string>().find("GameManager"), std::string::npos)
        << "names the candidate: " << click["error"];
}

// Nothing runs before the first command: the scene and every part that lives in a scene read
// as null, and the objects op lists nothing yet.
TEST(ControlProtocol, BeforeTheFirstFrameStateShowsWhatIsNotRunningAsNull) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    Json state = game.Request(R"({"op":"state"})");
    // Asking for the state must not itself run a frame, so the counter is still 0 here and the
    // checks below see the game before its first step.
    EXPECT_EQ(state["frame"], 0);
    for (const char* member : {"scene", "screens", "coins", "diamonds", "navigator", "mission",
                               "player", "creatures", "windows"}) {
        EXPECT_TRUE(state[member].is_null()) << member << ": " << state[member];
    }
    EXPECT_TRUE(state["catalogue"].is_array()) << "content is installed before the first frame";
    EXPECT_EQ(game.Request(R"({"op":"objects"})")["objects"], Json::array());

    // One frame is enough to turn the scene from null into Splash. The menu request then runs on
    // from there, and the scene must have changed by the time it replies.
    game.Request(R"({"op":"step","frames":1})");
    EXPECT_EQ(game.Request(R"({"op":"state"})")["scene"], "Splash");
    game.Request(kStepToMenu);
    EXPECT_EQ(game.Request(R"({"op":"state"})")["scene"], "MainMenu");
    // With a path the objects op lists just what matches it, here a single object. The size is
    // asserted first because the lines below index the first entry.
    Json objects = game.Request(R"({"op":"objects","path":"GameManager"})")["objects"];
    ASSERT_EQ(objects.size(), 1u) << objects;
    EXPECT_EQ(objects[0]["path"], "GameManager");
    EXPECT_EQ(objects[0]["active"], true);
    EXPECT_EQ(objects[0]["components"][0], "Transform");
}

// A standard stream the caller closed must not become the first file the game opens: replies
// or log lines would be written into the data folder.
TEST(ControlProtocol, AClosedStandardStreamWritesIntoNoFile) {
    // Each stream is closed in a run of its own with a fresh folder, so a failure points at one
    // descriptor.
    for (int closed : {STDOUT_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE(closed);
        testing_support::TempDir dir;
        // The data goes into a subfolder, which keeps the test's own stderr file out of the folder
        // the game writes to.
        const auto data = dir.path() / "data";
        KestrovaProcess game(KestrovaProcess::ControlArgs(data), dir.path() / "stderr", {},
                             {closed});
        // Send is used and not Request, because with standard output closed there is no reply to
        // read back.
        ASSERT_TRUE(game.Send(R"({"op":"step","frames":3})"));
        ASSERT_TRUE(game.Send(R"({"op":"quit"})"));
        game.CloseInput();
        EXPECT_EQ(game.WaitExit(), 0);
        // A newly opened file gets the lowest free descriptor, so with 1 or 2 closed the first
        // file opened could take that number and receive the replies or log lines. The lock file
        // is expected to hold nothing, so a single byte in it gives such a mix-up away.
        EXPECT_EQ(std::filesystem::file_size(data / "kestrova.lock"), 0u);
    }
}

}  // namespace
}  // namespace e2e
