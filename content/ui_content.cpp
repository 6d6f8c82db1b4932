#include "content/ui_content.h"

#include <memory>

#include "content/content_files.h"
#include "content/screen_builder.h"
#include "content/screen_contracts.h"
#include "content/screen_loader.h"
#include "content/strings.h"
#include "engine/core/assert.h"
#include "engine/core/resources.h"

namespace content {
namespace {

std::unique_ptr<UiContent>& Installed() {
    static std::unique_ptr<UiContent> ui;
    return ui;
}

// The resources the packages and the game's components ask for, by the name they ask.
struct Resource {
    const char* name;
    const char* screen;
};
constexpr Resource kResources[] = {
    {"Toast", "toast"},
    {"AdvertOverlay", "advert_overlay"},
    {"Vorn UI", "spawn_id_panel"},
};

}  // namespace

std::optional<std::string> LoadUi(std::string_view language, UiContent& ui) {
    UiContent read;
    read.language = std::string(language);
    std::string error;
    const auto styles = ReadContentFile("ui/styles.json", &error);
    if (!styles) {
        return error;
    }
    if (auto fault = LoadStyles(styles->text, styles->label, read.styles)) {
        return fault;
    }
    const auto english = ReadContentFile("strings/" + std::string(kEnglish) + ".json", &error);
    if (!english) {
        return error;
    }
    if (auto fault = LoadStrings(english->text, english->label, read.english)) {
        return fault;
    }
    if (language == kEnglish) {
        read.texts = read.english;
    } else if (language == kPseudoLanguage) {
        read.texts = PseudoTexts(read.english);
    } else {
        const auto translation =
            ReadContentFile("strings/" + std::string(language) + ".json", &error);
        if (!translation) {
            return "no texts in the language \"" + std::string(language) + "\" (" + error + ")";
        }
        if (auto fault = LoadStrings(translation->text, translation->label, read.texts)) {
            return fault;
        }
        if (auto fault = CheckTranslation(read.english, read.texts, translation->label)) {
            return fault;
        }
    }
    for (const ScreenContract& contract : ScreenContracts()) {
        const auto file = ReadContentFile("ui/" + contract.name + ".json", &error);
        if (!file) {
            return error;
        }
        ScreenFile screen;
        if (auto fault =
                LoadScreen(file->text, file->label, contract, read.styles, read.english, screen)) {
            return fault;
        }
        read.screens.emplace(contract.name, std::move(screen));
    }
    ui = std::move(read);
    return std::nullopt;
}

bool HasLanguage(std::string_view language) {
    std::string error;
    return language == kEnglish || language == kPseudoLanguage ||
           ReadContentFile("strings/" + std::string(language) + ".json", &error).has_value();
}

std::optional<std::string> InstallUi(std::string_view language) {
    auto ui = std::make_unique<UiContent>();
    if (auto error = LoadUi(language, *ui)) {
        return error;
    }
    Installed() = std::move(ui);
    UseUi();
    return std::nullopt;
}

const UiContent& Ui() {
    if (!Installed()) {
        // The game's own files are valid: the content tests load them.
        auto builtIn = std::make_unique<UiContent>();
        const auto error = LoadUi(kEnglish, *builtIn);
        KESTROVA_ASSERT(!error, "the built-in UI content is invalid");
        Installed() = std::move(builtIn);
    }
    return *Installed();
}

void UseUi() {
    engine::Texts::Use(Ui().texts);
    for (const Resource& resource : kResources) {
        engine::Resources::Register(resource.name,
                                    [screen = resource.screen]() -> engine::GameObject& {
                                        return BuildScreen(screen, {}).root();
                                    });
    }
}

const ScreenFile& ScreenOf(std::string_view screen) {
    const auto& screens = Ui().screens;
    const auto found = screens.find(screen);
    KESTROVA_ASSERT(found != screens.end(), "no screen file of that name");
    return found->second;
}

}  // namespace content
