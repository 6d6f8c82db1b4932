// The UI's content as the game ships it: the style sheet, the texts and every screen file load
// and pass their checks, in English and in the pseudo-language.

#include "content/ui_content.h"

#include <gtest/gtest.h>

#include "content/screen_contracts.h"

namespace {

TEST(UiContentTest, TheShippedScreensAndTextsAreValid) {
    for (const char* language : {"en", "pseudo"}) {
        SCOPED_TRACE(language);
        content::UiContent ui;
        ASSERT_EQ(content::LoadUi(language, ui), std::nullopt);
        EXPECT_EQ(ui.screens.size(), content::ScreenContracts().size());
        EXPECT_EQ(ui.texts.size(), ui.english.size());
    }
}

}  // namespace
