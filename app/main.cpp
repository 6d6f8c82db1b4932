// kestrova: the game's entry point.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    CLI::App cli{"Kestrova - hunt as a wild animal in an open 3D world", "kestrova"};
    bool headless = false;
    std::string dataDir;
    std::uint64_t seed = 0;
    cli.add_flag("--headless", headless, "run without a window, with a fixed time step");
    cli.add_option("--data-dir", dataDir, "folder for saves, settings and the log");
    cli.add_option("--seed", seed, "seed of the random generator");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    engine::Debug::Log("Kestrova starting");
    return 0;
}
