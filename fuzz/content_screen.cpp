// Modders' screen files are read from KESTROVA_CONTENT_DIR/ui. Any text must be accepted or
// refused with a message naming the file; an accepted one has every object the game's code
// binds, of its kind, once, and its repeated objects' names hold the element's number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/screen_loader.h"
#include "content/ui_content.h"
#include "engine/core/log.h"

namespace {

bool Repeats(const content::ScreenNode& node) {
    if ((node.name.find("{i}") != std::string::npos) != node.repeat.has_value()) {
        return false;
    }
    for (const content::ScreenNode& child : node.children) {
        if (!Repeats(child)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const content::UiContent& ui = content::Ui();
    const content::ScreenContract& contract = content::ContractOf("map_screen");
    content::ScreenFile screen;
    const auto error =
        content::LoadScreen(text, "ui/map_screen.json", contract, ui.styles, ui.english, screen);
    if (error) {
        if (!error->starts_with("ui/map_screen.json: ") || !screen.label.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const content::ScreenPart& part : contract.parts) {
        if (content::NodesAt(screen.root, part.path).size() != 1) {
            std::abort();
        }
    }
    if (!screen.root.canvas || !Repeats(screen.root)) {
        std::abort();
    }
    return 0;
}
