// --screenshot renders real frames into a window nobody sees (SDL's offscreen
// driver on mesa) and saves the last one, with each render device (desktop
// OpenGL 3.3 and OpenGL ES 3.0). No golden images: driver updates change
// pixels, so the checks are the picture's size and that it shows something.

#include <gtest/gtest.h>

#include <fstream>
#include <glm/glm.hpp>
#include <map>
#include <memory>

#include "content/embedded_content.h"
#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace e2e {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

std::optional<Picture> ReadPng(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) {
        return std::nullopt;
    }
    p.rgb.assign(data,
                 data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// Mean over the channels of each channel's variance: a cleared or black frame is near 0.
double ColourVariance(const Picture& p) {
    double total = 0.0;
    for (int c = 0; c < 3; ++c) {
        double sum = 0.0;
        double squares = 0.0;
        const std::size_t pixels = p.rgb.size() / 3;
        for (std::size_t i = 0; i < pixels; ++i) {
            const double v = p.rgb[i * 3 + static_cast<std::size_t>(c)];
            sum += v;
            squares += v * v;
        }
        const double mean = sum / static_cast<double>(pixels);
        total += squares / static_cast<double>(pixels) - mean * mean;
    }
    return total / 3.0;
}

// Mean colour of rows [from, to) as fractions of the height, from the top.
glm::vec3 PixelAt(const Picture& p, int x, int y) {  // y from the top
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                            static_cast<std::size_t>(x)) *
                           3;
    return {p.rgb[at], p.rgb[at + 1], p.rgb[at + 2]};
}

glm::vec3 MeanOfRows(const Picture& p, double from, double to) {
    glm::dvec3 sum(0.0);
    std::size_t count = 0;
    for (int y = static_cast<int>(from * p.height); y < static_cast<int>(to * p.height); ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                 static_cast<std::size_t>(x)) *
                3;
            sum += glm::dvec3(p.rgb[at], p.rgb[at + 1], p.rgb[at + 2]);
            ++count;
        }
    }
    return glm::vec3(sum / static_cast<double>(count));
}

// Where the main menu's accept button sits, from the bottom left, as a headless run (which lays
// out the same 1280x720 screen as a first window) reports it.
glm::ivec2 AcceptButtonCentre() {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    game.Request(kStepToMenu);
    const Json reply = game.Request(R"({"op":"ui","path":"btnAccept"})");
    const Json rect = reply.value("widgets", Json::array()).at(0).value("rect", Json::array());
    EXPECT_EQ(rect.size(), 4u) << reply.dump();
    if (rect.size() != 4) {
        return {0, 0};
    }
    return {static_cast<int>(rect[0].get<float>() + rect[2].get<float>() / 2),
            static_cast<int>(rect[1].get<float>() + rect[3].get<float>() / 2)};
}

// Each drawing test runs once per render device, named by its --renderer.
class ScreenshotOnEachDevice : public testing::TestWithParam<std::string> {};

std::string DeviceName(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

TEST_P(ScreenshotOnEachDevice, MainMenuIsDrawnAtTheWindowsSize) {
    struct Case {
        const char* name;
        const char* file;                      // in the data folder
        std::optional<std::string> placement;  // its content
        int width;
        int height;
    };
    const Case cases[] = {
        {"first start", "", std::nullopt, 1280, 720},
        {"the settings' resolution", "settings.json",
         R"({"window": {"mode": "windowed", "width": 800, "height": 450, "vsync": false}})", 800,
         450},
        {"an older version's remembered size", "window.json",
         R"({"width": 640, "height": 360, "fullscreen": false})", 640, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        if (c.placement) {
            std::ofstream(dir.path() / c.file) << *c.placement;
        }
        const auto shot = dir.path() / "menu.png";
        // The GL driver's own allocations are freed with the library it unloads, which the leak
        // checker cannot tell from ours; the renderer's code is leak-checked in process.
        Finished run = RunToEnd(
            {"--data-dir", dir.path().string(), "--seed", "1", "--renderer", GetParam(),
             "--screenshot", shot.string(), "--frames", std::to_string(kFramesToMenu)},
            dir.path() / "stderr", {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
        if (run.exitCode == 1 &&
            run.errorOutput.find("cannot open a window") != std::string::npos) {
            GTEST_SKIP() << "no OpenGL without a display on this machine (SDL offscreen driver): "
                         << run.errorOutput;
        }
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
        auto picture = ReadPng(shot);
        ASSERT_TRUE(picture) << "no readable PNG at " << shot;
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
        EXPECT_GT(ColourVariance(*picture), 50.0) << "the frame is blank";
        // The right way up: blue sky along the top, sunlit savanna along the bottom.
        const glm::vec3 sky = MeanOfRows(*picture, 0.0, 0.1);
        const glm::vec3 ground = MeanOfRows(*picture, 0.9, 1.0);
        EXPECT_GT(sky.b, sky.r);
        EXPECT_GT(ground.r, ground.b);
        if (c.width == 1280) {
            // The privacy notice's accept button, where the UI lays it out, shows the buttons'
            // orange.
            const glm::ivec2 centre = AcceptButtonCentre();
            const glm::vec3 accept = PixelAt(*picture, centre.x, c.height - centre.y);
            EXPECT_GT(accept.r, 180.0f);
            EXPECT_GT(accept.r, accept.g + 40.0f);
            EXPECT_GT(accept.g, accept.b + 40.0f);
        }
    }
}

// A control session in a real window on SDL's offscreen driver, drawn by the render device the
// test is given, stepped to the main menu; the test is skipped when this machine cannot open a
// window.
class ScreenshotInAWindow : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        game = std::make_unique<KestrovaProcess>(
            std::vector<std::string>{"--data-dir", dir.path().string(), "--seed", "1", "--renderer",
                                     GetParam(), "--control", "-"},
            dir.path() / "stderr",
            std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
        if (game->Request(kStepToMenu).is_object()) {
            return;
        }
        const std::string why = game->ErrorOutput();
        if (why.find("cannot open a window") != std::string::npos) {
            GTEST_SKIP() << "no OpenGL without a display on this machine: " << why;
        }
        FAIL() << why;
    }

    // Each line must be accepted.
    void Play(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            ASSERT_EQ(game->Request(line).value("ok", false), true) << line;
        }
    }
    // The widget's rectangle on the screen (x, y from the bottom left, width, height).
    Json RectOf(const std::string& path) {
        const Json reply = game->Request(R"({"op":"ui","path":")" + path + R"("})");
        Json rect = reply.value("widgets", Json::array()).at(0).value("rect", Json::array());
        EXPECT_EQ(rect.size(), 4u) << reply.dump();
        return rect;
    }
    // The screenshot is saved with the next frame.
    void Shoot(const std::filesystem::path& file) {
        const Json asked =
            game->Request(R"({"op":"screenshot","file":")" + file.string() + R"("})");
        ASSERT_EQ(asked.value("ok", false), true) << asked.dump();
        ASSERT_EQ(game->Request(R"({"op":"step","frames":1})").value("ok", false), true);
    }
    void Quit() {
        ASSERT_EQ(game->Request(R"({"op":"quit"})").value("saved", false), true);
        EXPECT_EQ(game->WaitExit(), 0);
    }

    testing_support::TempDir dir;
    std::unique_ptr<KestrovaProcess> game;
};

// A mission as the player sees it once the hunt begins: the animal on the map's ground under
// the sky, the HUD over it. Driven through the control protocol in a real (offscreen) window.
TEST_P(ScreenshotInAWindow, AMissionIsDrawnWithItsHud) {
    const auto shot = dir.path() / "hunt.png";
    Play({R"({"op":"click","path":"btnAccept"})", R"({"op":"load_scene","index":2})",
          R"({"op":"step","frames":5})", R"({"op":"click","path":"btnCloseBriefing"})",
          R"({"op":"step","frames":30})"});
    Shoot(shot);
    Quit();

    auto picture = ReadPng(shot);
    ASSERT_TRUE(picture) << "no readable PNG at " << shot;
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 720);
    EXPECT_GT(ColourVariance(*picture), 50.0) << "the frame is blank";
    // The HUD covers much of the top rows; the first mission's dawn sky is told from the ground
    // by being lighter and greyer.
    const glm::vec3 top = MeanOfRows(*picture, 0.0, 0.1);
    const glm::vec3 ground = MeanOfRows(*picture, 0.9, 1.0);
    EXPECT_GT(top.g, ground.g + 25.0f) << "no sky above the ground";
    EXPECT_GT(top.b - top.r, ground.b - ground.r) << "no sky above the ground";
    EXPECT_GT(ground.r, ground.b) << "no savanna along the bottom";
}

// Share of the pixels inside a UI rectangle (x, y from the bottom left, width, height) that are
// water blue.
double WaterShare(const Picture& p, const Json& rect) {
    const int x0 = static_cast<int>(rect[0].get<float>());
    const int y0 = static_cast<int>(rect[1].get<float>());
    const int w = static_cast<int>(rect[2].get<float>());
    const int h = static_cast<int>(rect[3].get<float>());
    std::size_t water = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const glm::vec3 c = PixelAt(p, x, p.height - 1 - y);
            water += c.b > c.r + 20.0f ? 1 : 0;
        }
    }
    return static_cast<double>(water) / static_cast<double>(w * h);
}

// The map list's buttons show their maps' pictures, painted when the list first opens: the
// savanna's dry ground with one waterhole, the delta's river.
TEST_P(ScreenshotInAWindow, TheMapListShowsEachMapsPicture) {
    const auto shot = dir.path() / "maps.png";
    Play({R"({"op":"click","path":"btnAccept"})", R"({"op":"step","frames":2})",
          R"({"op":"click","path":"btnPlay"})", R"({"op":"step","frames":2})",
          R"({"op":"click","path":"btnMaps"})", R"({"op":"step","frames":2})",
          R"({"op":"click","path":"btnMapList"})", R"({"op":"step","frames":2})"});
    const Json rects[] = {RectOf("MapButton0"), RectOf("MapButton1")};
    ASSERT_FALSE(HasFailure());
    Shoot(shot);
    Quit();

    auto picture = ReadPng(shot);
    ASSERT_TRUE(picture) << "no readable PNG at " << shot;
    EXPECT_LT(WaterShare(*picture, rects[0]), 0.05);
    EXPECT_GT(WaterShare(*picture, rects[1]), 0.1) << "the delta's river is missing";
    // Not a plain face: the savanna's picture is its yellows and greens.
    const int x = static_cast<int>(rects[0][0].get<float>() + rects[0][2].get<float>() * 0.3f);
    const int y = static_cast<int>(rects[0][1].get<float>() + rects[0][3].get<float>() * 0.6f);
    const glm::vec3 ground = PixelAt(*picture, x, picture->height - 1 - y);
    EXPECT_GT(ground.g, ground.b + 40.0f);
}

// Mean over the pixels and channels of how far two pictures differ, in a rectangle (x, y from
// the top).
double MeanDifference(const Picture& a, const Picture& b, glm::ivec2 from, glm::ivec2 to) {
    double sum = 0.0;
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            const glm::vec3 d = glm::abs(PixelAt(a, x, y) - PixelAt(b, x, y));
            sum += d.r + d.g + d.b;
        }
    }
    return sum / (3.0 * (to.x - from.x) * (to.y - from.y));
}

// The animal selection screen shows the animal itself between its arrows, in the open left of
// the panel: browsing to the next animal changes what stands there.
TEST_P(ScreenshotInAWindow, TheAnimalSelectionShowsTheAnimalBetweenItsArrows) {
    Play({R"({"op":"click","path":"btnAccept"})", R"({"op":"step","frames":2})",
          R"({"op":"click","path":"btnPlay"})", R"({"op":"step","frames":60})"});
    const Json arrows[] = {RectOf("btnLeft"), RectOf("btnRight")};
    ASSERT_FALSE(HasFailure());
    const std::filesystem::path shots[] = {dir.path() / "lion.png", dir.path() / "cheetah.png"};
    Shoot(shots[0]);
    Play({R"({"op":"click","path":"btnRight"})", R"({"op":"step","frames":5})"});
    Shoot(shots[1]);
    Quit();

    const auto lion = ReadPng(shots[0]);
    const auto cheetah = ReadPng(shots[1]);
    ASSERT_TRUE(lion && cheetah) << "no readable PNGs in " << dir.path();
    // Between the arrows' inner edges, level with them (rectangles from the bottom left).
    const int left = static_cast<int>(arrows[0][0].get<float>() + arrows[0][2].get<float>());
    const int right = static_cast<int>(arrows[1][0].get<float>());
    const int top =
        lion->height - static_cast<int>(arrows[0][1].get<float>() + arrows[0][3].get<float>());
    const int bottom = lion->height - static_cast<int>(arrows[0][1].get<float>());
    ASSERT_LT(left + 50, right) << "no room between the arrows";
    EXPECT_GT(MeanDifference(*lion, *cheetah, {left, top}, {right, bottom}), 8.0)
        << "the same picture between the arrows for the lion and the cheetah";
}

// A control session resizes the window: the next frames are drawn at the new size with the UI
// laid out on it, and the window opens at that size next time, as after a player's resize.
TEST_P(ScreenshotInAWindow, AResizedWindowIsDrawnAtItsNewSizeAndKeepsIt) {
    EXPECT_EQ(game->Request(R"({"op":"resize","width":960,"height":540})"),
              (Json{{"ok", true}, {"width", 960}, {"height", 540}}));
    Play({R"({"op":"step","frames":2})"});
    const Json accept = RectOf("btnAccept");
    ASSERT_FALSE(HasFailure());
    const auto shot = dir.path() / "resized.png";
    Shoot(shot);
    Quit();

    auto picture = ReadPng(shot);
    ASSERT_TRUE(picture) << "no readable PNG at " << shot;
    EXPECT_EQ(picture->width, 960);
    EXPECT_EQ(picture->height, 540);
    // The accept button's orange where the UI now lays it out (rectangles from the bottom left).
    const int x = static_cast<int>(accept[0].get<float>() + accept[2].get<float>() / 2);
    const int y = static_cast<int>(accept[1].get<float>() + accept[3].get<float>() / 2);
    const glm::vec3 colour = PixelAt(*picture, x, picture->height - 1 - y);
    EXPECT_GT(colour.r, 180.0f);
    EXPECT_GT(colour.r, colour.g + 40.0f);
    EXPECT_GT(colour.g, colour.b + 40.0f);
    std::ifstream settings(dir.path() / "settings.json");
    const Json kept = Json::parse(settings, nullptr, false);
    ASSERT_TRUE(kept.is_object() && kept.contains("window")) << kept.dump();
    EXPECT_EQ(kept["window"].value("width", 0), 960) << kept.dump();
    EXPECT_EQ(kept["window"].value("height", 0), 540) << kept.dump();
    EXPECT_EQ(kept["window"].value("mode", ""), "windowed") << kept.dump();
}

// One animal on a plain ground: the picture's edges show the ground and the sky, its middle the
// animal, which the plain ground's grey does not explain.
TEST_P(ScreenshotOnEachDevice, TheShowcaseShowsOneAnimalInTheMiddle) {
    testing_support::TempDir dir;
    const auto shot = dir.path() / "zebra.png";
    Finished run = RunToEnd(
        {"--data-dir", dir.path().string(), "--renderer", GetParam(), "--showcase", "zebra",
         "--showcase-gait", "walk", "--screenshot", shot.string(), "--frames", "20"},
        dir.path() / "stderr", {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
    if (run.exitCode == 1 && run.errorOutput.find("cannot open a window") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL without a display on this machine: " << run.errorOutput;
    }
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    auto picture = ReadPng(shot);
    ASSERT_TRUE(picture);
    const glm::vec3 ground = PixelAt(*picture, 4, picture->height - 4);
    const auto unlike = [&](int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec3 c = PixelAt(*picture, x, y);
                // Stripes are far darker or far lighter than the plain grey ground.
                count +=
                    glm::length(c - ground) > 60.0f &&
                    (y > picture->height / 2 || glm::length(c - PixelAt(*picture, x, 2)) > 60.0f);
            }
        }
        return static_cast<double>(count) / ((x1 - x0) * (y1 - y0));
    };
    const int w = picture->width;
    const int h = picture->height;
    EXPECT_GT(unlike(w / 3, 2 * w / 3, h / 4, 3 * h / 4), 0.3) << "no animal in the middle";
    EXPECT_LT(unlike(0, w / 20, 0, h), 0.05) << "something at the left edge";
}

// Mean over the pixels of how far two pictures of the same size differ, per channel, as a
// share of the channel's range.
glm::dvec3 MeanDifferencePerChannel(const Picture& a, const Picture& b) {
    glm::dvec3 sum(0.0);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            sum += glm::dvec3(glm::abs(PixelAt(a, x, y) - PixelAt(b, x, y)));
        }
    }
    return sum / (255.0 * a.width * a.height);
}

// Desktop OpenGL and OpenGL ES draw the same run alike: a headless run is recorded (the menu at
// the lowest quality, then a hunt at the highest: shadows, multisampling), and its replay in a
// window, where every frame lasts as it did in the recording, is drawn by each device. Not
// golden images: the two devices against each other.
TEST(Screenshot, BothDevicesDrawTheMenuAndAHuntAlike) {
    testing_support::TempDir dir;
    const auto recording = dir.path() / "run.kestrova-replay";
    // Each replay runs the whole recording in a sanitizer build on a software rasteriser: it is
    // kept short, the menu drawn at frame 12 and the hunt at the last frame.
    constexpr int kMenuFrame = 12;
    int huntFrame = 0;
    {
        std::vector<std::string> args = KestrovaProcess::ControlArgs(dir.path() / "recorded");
        args.insert(args.end(), {"--record", recording.string()});
        KestrovaProcess game(args, dir.path() / "recorded.err");
        for (const char* line :
             {R"({"op":"step","frames":10})", R"({"op":"click","path":"btnAccept"})",
              R"({"op":"step","frames":2})",  // the menu's frame is drawn in here
              R"({"op":"click","path":"btnPlay"})", R"({"op":"step","frames":1})",
              R"({"op":"click","path":"btnSettings"})", R"({"op":"step","frames":1})",
              R"({"op":"click","path":"btnNextQuality"})",
              R"({"op":"click","path":"btnNextQuality"})", R"({"op":"load_scene","index":2})",
              R"({"op":"step","frames":3})", R"({"op":"click","path":"btnCloseBriefing"})",
              R"({"op":"step","frames":12})"}) {
            ASSERT_EQ(game.Request(line).value("ok", false), true) << line;
        }
        const Json state = game.Request(R"({"op":"state"})");
        ASSERT_EQ(state.value("scene", ""), "Gameplay");
        ASSERT_EQ(state["prefs"].value("qualityseting", -1), 2);
        huntFrame = state.value("frame", 0);
        ASSERT_EQ(game.Request(R"({"op":"quit"})").value("saved", false), true);
        ASSERT_EQ(game.WaitExit(), 0);
    }
    std::map<std::string, std::vector<Picture>> shots;
    for (const std::string device : {"gl33", "gles3"}) {
        for (const int frame : {kMenuFrame, huntFrame}) {
            const auto shot = dir.path() / (device + "-" + std::to_string(frame) + ".png");
            const Finished run = RunToEnd(
                {"--replay", recording.string(), "--replay-window", "--renderer", device,
                 "--screenshot", shot.string(), "--frames", std::to_string(frame), "--verbose"},
                dir.path() / "replay.err",
                {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
            if (run.exitCode == 1 &&
                run.errorOutput.find("cannot open a window") != std::string::npos) {
                GTEST_SKIP() << "no " << device << " window on this machine: " << run.errorOutput;
            }
            ASSERT_EQ(run.exitCode, 0) << device << ": " << run.errorOutput;
            // Drawn by the device asked for, whatever the recorded run drew with.
            EXPECT_EQ(run.errorOutput.find("Drawing with OpenGL ES ") != std::string::npos,
                      device == "gles3")
                << device << ": " << run.errorOutput;
            EXPECT_EQ(run.errorOutput.find("graphics driver reported"), std::string::npos)
                << device << ": " << run.errorOutput;
            auto picture = ReadPng(shot);
            ASSERT_TRUE(picture) << "no readable PNG at " << shot;
            EXPECT_GT(ColourVariance(*picture), 50.0)
                << device << " frame " << frame << " is blank";
            shots[device].push_back(std::move(*picture));
        }
    }
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the menu" : "the hunt");
        const Picture& desktop = shots["gl33"][i];
        const Picture& embedded = shots["gles3"][i];
        ASSERT_EQ(desktop.width, embedded.width);
        ASSERT_EQ(desktop.height, embedded.height);
        const glm::dvec3 difference = MeanDifferencePerChannel(desktop, embedded);
        EXPECT_LT(difference.r, 0.02);
        EXPECT_LT(difference.g, 0.02);
        EXPECT_LT(difference.b, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenshotOnEachDevice, testing::Values("gl33", "gles3"),
                         DeviceName);
INSTANTIATE_TEST_SUITE_P(Devices, ScreenshotInAWindow, testing::Values("gl33", "gles3"),
                         DeviceName);

TEST(Screenshot, TheShowcaseRefusesAnUnknownAnimalOrGait) {
    testing_support::TempDir dir;
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--showcase", "unicorn"}, "unknown animal \"unicorn\""},
        {{"--showcase", "lion", "--showcase-gait", "hop"}, "unknown gait \"hop\""},
        {{"--showcase-gait", "walk"}, "--showcase"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--data-dir", dir.path().string(), "--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Finished run = RunToEnd(args, dir.path() / "stderr");
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_NE(run.errorOutput.find(c.says), std::string::npos) << run.errorOutput;
    }
}

TEST(Screenshot, AHeadlessRunRefusesIt) {
    testing_support::TempDir dir;
    KestrovaProcess game(KestrovaProcess::ControlArgs(dir.path()), dir.path() / "stderr");
    const Json reply = game.Request(R"({"op":"screenshot","file":"x.png"})");
    EXPECT_EQ(reply.value("ok", true), false);
    EXPECT_NE(reply.value("error", std::string()).find("headless"), std::string::npos);
}

// The first mission's hunt drawn at an hour of world.json (a content folder replaces the
// campaign), with the radar's rectangle; the same seed and mission give the same place.
std::optional<Picture> HuntAt(const std::string& time, const std::filesystem::path& dir,
                              Json& radar) {
    Json campaign = Json::parse(std::string(*content::EmbeddedText("campaign.json")));
    campaign["maps"][0]["missionGroups"][0]["missions"][0]["world"] = {{"time", time},
                                                                       {"weather", "clear"}};
    std::filesystem::create_directories(dir / "content");
    std::ofstream(dir / "content" / "campaign.json") << campaign.dump(2);
    KestrovaProcess game({"--data-dir", (dir / "data").string(), "--seed", "1", "--control", "-"},
                         dir / "stderr",
                         {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0",
                          "KESTROVA_CONTENT_DIR=" + (dir / "content").string()});
    const auto shot = dir / "hunt.png";
    const std::string_view lines[] = {kStepToMenu,
                                      R"({"op":"click","path":"btnAccept"})",
                                      R"({"op":"load_scene","index":2})",
                                      R"({"op":"step","frames":5})",
                                      R"({"op":"click","path":"btnCloseBriefing"})",
                                      R"({"op":"step","frames":30})"};
    for (const std::string_view line : lines) {
        const Json reply = game.Request(line);
        if (!reply.value("ok", false)) {
            ADD_FAILURE() << line << " -> " << reply.dump() << game.ErrorOutput();
            return std::nullopt;
        }
    }
    EXPECT_EQ(game.Request(R"({"op":"state"})")["world"]["weather"], "clear");
    radar = game.Request(R"({"op":"ui","path":"miniMap"})")
                .value("widgets", Json::array())
                .at(0)
                .value("rect", Json::array());
    game.Request(R"({"op":"screenshot","file":")" + shot.string() + R"("})");
    game.Request(R"({"op":"step","frames":1})");
    game.Request(R"({"op":"quit"})");
    game.WaitExit();
    return ReadPng(shot);
}

// The mean colour of the middle of a UI rectangle (x, y from the bottom left, width, height):
// its central two fifths each way.
glm::vec3 MeanOfMiddle(const Picture& p, const Json& rect) {
    glm::dvec3 sum(0.0);
    const int w = static_cast<int>(rect[2].get<float>() * 0.4f);
    const int h = static_cast<int>(rect[3].get<float>() * 0.4f);
    const int x0 = static_cast<int>(rect[0].get<float>() + rect[2].get<float>() * 0.3f);
    const int y0 = static_cast<int>(rect[1].get<float>() + rect[3].get<float>() * 0.3f);
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            sum += glm::dvec3(PixelAt(p, x, p.height - 1 - y));
        }
    }
    return glm::vec3(sum / static_cast<double>(std::max(w * h, 1)));
}

// The same place at noon and at night: the night is much darker (but not black), and the
// radar's disc, drawn over the world, reads the same in both.
TEST(ScreenshotOfTheWorld, NightIsDarkerThanNoonAndTheRadarReadsTheSame) {
    testing_support::TempDir dir;
    Json radars[2];
    const auto noon = HuntAt("day", dir.path() / "noon", radars[0]);
    const auto night = HuntAt("night", dir.path() / "night", radars[1]);
    ASSERT_TRUE(noon && night) << "no readable PNGs in " << dir.path();
    ASSERT_EQ(radars[0].size(), 4u);
    const auto brightness = [](glm::vec3 c) {
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    const float day = brightness(MeanOfRows(*noon, 0.0, 1.0));
    const float dark = brightness(MeanOfRows(*night, 0.0, 1.0));
    EXPECT_LT(dark, day * 0.6f) << "noon " << day << ", night " << dark;
    EXPECT_GT(dark, 8.0f) << "the night is black";
    EXPECT_GT(ColourVariance(*night), 20.0) << "nothing shows by moonlight";
    const glm::vec3 radarByDay = MeanOfMiddle(*noon, radars[0]);
    const glm::vec3 radarByNight = MeanOfMiddle(*night, radars[1]);
    EXPECT_LT(glm::length(radarByDay - radarByNight), 30.0f) << "the radar is darkened at night";
}

}  // namespace
}  // namespace e2e
