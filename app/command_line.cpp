#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <ostream>

#include "app/build_info.h"
#include "content/showcase_scene.h"
#include "engine/core/quality_settings.h"
#include "engine/render/render_devices.h"

namespace app {
namespace {

// The stock number checks would read "-1" as a huge seed and saturate out-of-range values.
std::string CheckSeed(std::string& text) {
    // Reading into an unsigned type makes from_chars reject a minus sign, and comparing the end
    // pointer rejects trailing text such as "12x". ParseCommandLine relies on both when it
    // converts the seed again.
    std::uint64_t seed = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || fault != std::errc{} || end != text.data() + text.size()) {
        return "the seed must be a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::uint64_t>::max());
    }
    return {};
}

// A count of frames or missions. The stock range check would call "abc" a value out of range.
CLI::Validator CountFrom1To(int most) {
    // The limit is captured by value because the validator outlives this call.
    return CLI::Validator(
        [most](std::string& text) -> std::string {
            long long value = 0;
            auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
            const std::string range = "a whole number from 1 to " + std::to_string(most);
            // The error code is left for the next check on purpose: a number with too many digits
            // is still read to its end, so it is reported as out of range and not as something
            // other than a number.
            if (text.empty() || end != text.data() + text.size()) {
                double real = 0.0;
                auto [realEnd, realFault] =
                    std::from_chars(text.data(), text.data() + text.size(), real);
                // The second parse only picks the wording: "2.5" is "not a whole number", while
                // "abc" is "not a number".
                bool isNumber = !text.empty() && realFault == std::errc{} &&
                                realEnd == text.data() + text.size();
                return "\"" + text + "\" is not a " + (isNumber ? "whole " : "") + "number; give " +
                       range;
            }
            if (fault != std::errc{} || value < 1 || value > most) {
                return text + " is out of range; give " + range;
            }
            return {};
        },
        "");
}

std::string CheckFolder(std::string& text) {
    return text.empty() ? "the folder name is empty" : std::string{};
}

std::string CheckFile(std::string& text) {
    return text.empty() ? "the file name is empty" : std::string{};
}

std::string CheckShowcase(std::string& text) {
    return content::ShowcaseModel(text)
               ? std::string{}
               : "unknown animal \"" + text + "\"; one of " + content::ShowcaseKinds();
}

std::string CheckGait(std::string& text) {
    return content::IsShowcaseGait(text)
               ? std::string{}
               : "unknown gait \"" + text + "\"; one of idle, walk, trot, gallop, bound";
}

// A language code names a file of the content's strings folder, so it is a name, never a path.
std::string CheckLanguage(std::string& text) {
    const bool name = !text.empty() && text.size() <= 16 &&
                      text.find_first_not_of(
                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                          "0123456789_-") == std::string::npos;
    return name ? std::string{}
                : "\"" + text + "\" is not a language code (letters, digits, \"-\" and \"_\")";
}

std::string CheckRenderer(std::string& text) {
    return engine::render::FindRenderDeviceKind(text)
               ? std::string{}
               : "unknown renderer \"" + text + "\"; one of " + engine::render::RenderDeviceNames();
}

std::string CheckControl(std::string& text) {
    return text == "-" ? std::string{} : "only \"-\" (standard input and output) is supported";
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CLI::App cli{"Kestrova - hunt as a wild animal in an open 3D world", "kestrova"};
    CommandLine options;
    std::string control;
    std::string seed;
    constexpr int kMostFrames = std::numeric_limits<int>::max();

    cli.add_flag("--headless", options.headless, "run without a window, 1/60 s per frame");
    cli.add_option("--data-dir", options.dataDir, "folder for saves, settings and the log")
        ->check(CLI::Validator(CheckFolder, ""))
        ->type_name("DIR");
    auto* seedOption = cli.add_option("--seed", seed, "seed of the random generator")
                           ->check(CLI::Validator(CheckSeed, ""))
                           ->type_name("N");
    auto* controlOption =
        cli.add_option("--control", control,
                       "\"-\": read one JSON command per line from standard input, "
                       "reply on standard output")
            ->check(CLI::Validator(CheckControl, ""))
            ->type_name("-");
    // Under the control protocol frames run only when a command asks, so nothing else may
    // run them.
    auto* autoplay =
        cli.add_option("--autoplay", options.autoplay,
                       "a bot plays N missions from the main menu and prints a summary")
            ->check(CountFrom1To(kMostFrames))
            ->excludes(controlOption)
            ->type_name("N");
    auto* frames = cli.add_option("--frames", options.frames, "run N frames, then quit")
                       ->check(CountFrom1To(kMostFrames))
                       ->excludes(controlOption)
                       ->type_name("N");
    cli.add_flag("--verbose", options.verbose,
                 "show every log line on the terminal, not only warnings and errors");
    cli.add_option("--language", options.language,
                   "the texts' language for this run: en, or pseudo, a longer accented test "
                   "language (without it, the language chosen in the settings, en at first)")
        ->check(CLI::Validator(CheckLanguage, ""))
        ->type_name("CODE");
    cli.add_option("--screenshot", options.screenshot, "save a PNG after --frames N and exit")
        ->needs(frames)
        ->type_name("FILE");
    auto* record = cli.add_option("--record", options.record,
                                  "write the run's inputs to FILE as it goes, to be replayed")
                       ->check(CLI::Validator(CheckFile, ""))
                       ->type_name("FILE");
    // A replay's run is the recording's: its seed, its inputs, its end.
    auto* replay = cli.add_option("--replay", options.replay,
                                  "play a recording back and check that it ends the same")
                       ->check(CLI::Validator(CheckFile, ""))
                       ->excludes(controlOption)
                       ->excludes(seedOption)
                       ->excludes(autoplay)
                       ->excludes(record)
                       ->type_name("FILE");
    cli.add_flag("--replay-window", options.replayWindow,
                 "show the replay in a window (with --screenshot FILE --frames N, save frame N)")
        ->needs(replay);
    bool version = false;
    cli.add_flag("--version", version,
                 "print the version, the commit, the content's hash and the libraries' versions");
    cli.add_option("--quality", options.quality,
                   "draw at graphics level N for this run (0 low, 1 medium, 2 high); the stored "
                   "choice stays as it is")
        ->check(CLI::Range(0, engine::QualitySettings::kLevelCount - 1))
        ->type_name("N");
    std::string showcase;
    auto* showcaseOption =
        cli.add_option("--showcase", showcase,
                       "show one animal of KIND alone on a plain ground, from the side")
            ->check(CLI::Validator(CheckShowcase, ""))
            ->excludes(controlOption)
            ->type_name("KIND");
    cli.add_option("--showcase-gait", options.showcaseGait,
                   "the showcase's animal goes in this gait in place (idle, walk, trot, gallop, "
                   "bound)")
        ->check(CLI::Validator(CheckGait, ""))
        ->needs(showcaseOption)
        ->type_name("NAME");
    cli.add_option("--renderer", options.renderer,
                   "the render device a window draws with: " + engine::render::RenderDeviceNames() +
                       " (OpenGL ES 3.0, as on phones)")
        ->check(CLI::Validator(CheckRenderer, ""))
        ->type_name("NAME");
    cli.add_flag("--touch-only", options.touchOnly,
                 "touch is the only input, as on a phone: the pointer is hidden, the keyboard "
                 "and the mouse are ignored");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "kestrova: " << e.what() << "\n\n" << cli.help();
        return {std::nullopt, 2};
    }
    if (version) {
        out << VersionReport();
        return {std::nullopt, 0};
    }
    options.control = !control.empty();
    options.arguments.assign(argv + 1, argv + argc);
    if (!showcase.empty()) {
        options.showcase = content::ShowcaseModel(showcase);
    }
    if (!seed.empty()) {
        options.seed = std::stoull(seed);
    }
    return {options, 0};
}

}  // namespace app
