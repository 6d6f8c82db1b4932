// paint_icon FOLDER SIDE...: writes the application's icon (content::PaintApplicationIcon) as
// FOLDER/<SIDE>x<SIDE>/apps/com.kestrova.game.png for each SIDE, the desktop's icon theme layout.
// Run at build time, so the installed icons are the game's own pictures, never files kept in
// the repository.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/generated_sprites.h"
#include "engine/render/render_module.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: paint_icon FOLDER SIDE...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int side = 0;
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), side);
        if (fault != std::errc{} || end != text.data() + text.size() || side < 16 || side > 1024) {
            std::fprintf(stderr, "paint_icon: %s is not a side from 16 to 1024\n", argv[i]);
            return 2;
        }
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path apps = folder / size / "apps";
        std::error_code error;
        std::filesystem::create_directories(apps, error);
        const engine::render::Picture icon = content::PaintApplicationIcon(side);
        if (error ||
            !engine::render::WritePng(apps / "com.kestrova.game.png", icon.size, icon.rgba)) {
            std::fprintf(stderr, "paint_icon: cannot write %s\n", (apps / "").c_str());
            return 1;
        }
    }
    return 0;
}
