// The strings files: groups of texts by key, each text's places checked, a translation held to
// English's keys and places, and the pseudo-language made from English.

#include "content/strings.h"

#include <gtest/gtest.h>

#include "content/embedded_content.h"

namespace {

TEST(StringsTest, AFileIsGroupsOfTextsKeyedByTheirPath) {
    engine::TextTable strings;
    ASSERT_EQ(content::LoadStrings(
                  R"({"menu": {"play": "PLAY", "privacy": {"title": "Your privacy"}},
                      "hud": {"level": "LEVEL {level}"}})",
                  "strings/en.json", strings),
              std::nullopt);
    EXPECT_EQ(strings, (engine::TextTable{{"menu.play", "PLAY"},
                                          {"menu.privacy.title", "Your privacy"},
                                          {"hud.level", "LEVEL {level}"}}));
    EXPECT_EQ(content::PlacesOf("{value}/{total} and {value}"),
              (std::set<std::string>{"value", "total"}));
}

TEST(StringsTest, AFaultyFileNamesTheKeyAndChangesNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "strings/en.json: must be a JSON object"},
        {R"({"menu": {"play": 3}})",
         "strings/en.json: menu.play: must be a text or a group of texts"},
        {R"({"menu": {"pl ay": "PLAY"}})",
         "strings/en.json: menu.pl ay: a key is made of letters, digits and \"_\""},
        {R"({"hud": {"level": "LEVEL {level"}})",
         "strings/en.json: hud.level: a \"{\" that opens no place (places are \"{name}\")"},
        {R"({"hud": {"level": "LEVEL {the level}"}})",
         "strings/en.json: hud.level: a \"{\" that opens no place (places are \"{name}\")"},
        {R"({"hud": {"level": "LEVEL level}"}})",
         "strings/en.json: hud.level: a \"}\" that closes no place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextTable strings{{"kept", "as it was"}};
        EXPECT_EQ(content::LoadStrings(c.text, "strings/en.json", strings), c.message);
        EXPECT_EQ(strings.size(), 1u);
    }
}

TEST(StringsTest, ATranslationHasEnglishsKeysEachWithItsPlaces) {
    const engine::TextTable english{{"hud.level", "LEVEL {level}"}, {"menu.play", "PLAY"}};
    struct Case {
        engine::TextTable translation;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {{{"hud.level", "STUFE {level}"}, {"menu.play", "SPIELEN"}}, std::nullopt},
        {{{"hud.level", "STUFE {level}"}}, "strings/de.json: menu.play: missing (English has it)"},
        {{{"hud.level", "STUFE"}, {"menu.play", "SPIELEN"}},
         "strings/de.json: hud.level: its places differ from English \"LEVEL {level}\""},
        {{{"hud.level", "STUFE {level}"}, {"menu.play", "SPIELEN"}, {"menu.spiel", "SPIEL"}},
         "strings/de.json: menu.spiel: unknown key (English has none)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(content::CheckTranslation(english, c.translation, "strings/de.json"), c.message);
    }
}

TEST(StringsTest, ThePseudoLanguageIsLongerAndAccentedAndKeepsItsPlaces) {
    EXPECT_EQ(content::PseudoText("LEVEL {level}"), "[ĻÉÉVÉÉĻ {level}]");
    EXPECT_EQ(content::PseudoText("Play 2x"), "[Pļááýý 2x]");
    EXPECT_EQ(content::PseudoText(""), "[]");
    engine::TextTable english;
    ASSERT_EQ(content::LoadStrings(*content::EmbeddedText("strings/en.json"), "en", english),
              std::nullopt);
    const engine::TextTable pseudo = content::PseudoTexts(english);
    ASSERT_EQ(pseudo.size(), english.size());
    for (const auto& [key, text] : english) {
        SCOPED_TRACE(key);
        EXPECT_GT(pseudo.at(key).size(), text.size());
        EXPECT_EQ(content::PlacesOf(pseudo.at(key)), content::PlacesOf(text));
    }
    EXPECT_EQ(content::CheckTranslation(english, pseudo, "pseudo"), std::nullopt);
}

}  // namespace
