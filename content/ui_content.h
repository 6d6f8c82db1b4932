#pragma once
// The UI's content: the style sheet, the texts and every screen file
// (content/data/ui, content/data/strings), read and checked together, with the
// texts of the run's language. content::Install loads it for the run; until it
// has, the same files in English serve (tests build screens without it).
//
// Each engine context takes its texts (engine::Texts) and the resources the
// packages ask for by name (the toast, the advert overlay, the spawn-by-ID
// panel) from UseUi().

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/screen_file.h"
#include "content/ui_styles.h"
#include "engine/core/texts.h"

namespace content {

struct UiContent {
    std::string language;
    UiStyles styles;
    engine::TextTable english;                               // every key
    engine::TextTable texts;                                 // in the language
    std::map<std::string, ScreenFile, std::less<>> screens;  // by name: "hud"
};

// Reads everything, the player's copies from KESTROVA_CONTENT_DIR first; the message
// naming the file and the member, or nullopt.
std::optional<std::string> LoadUi(std::string_view language, UiContent& ui);

// English, the pseudo-language, or a language with a strings file (the player's or built in).
bool HasLanguage(std::string_view language);

// Loads the UI content for the run and uses it in the current engine.
std::optional<std::string> InstallUi(std::string_view language);
// Puts the UI content's texts and resources into the current engine.
void UseUi();

const UiContent& Ui();
const ScreenFile& ScreenOf(std::string_view screen);  // asserts that there is one

}  // namespace content
