/*
 * Runs source texts through a TextCatalogue set to a language and compares what the player would
 * read. SetLanguage comes first, since it supplies both the entries and the language whose number
 * format and plural rule apply. Translate looks for an entry or a pattern such as "LEVEL {1}",
 * then translates or formats what filled the placeholders. Covers asks the related question of
 * whether a text has entries for all its words. PluralForm is static and needs only a language
 * code.
 */
#include <gtest/gtest.h>

#include "engine/text/TextCatalogue.h"

namespace cs {
namespace {

// Puts an empty header in front, so the text must not bring its own: the parser refuses a second
// one. The header names no plural rule, so the forms chosen below follow from the language code
// given to SetLanguage. Lines in a parse error count the three lines added here.
PoFile Catalogue(const std::string& text) {
  return PoFile::Parse("msgid \"\"\nmsgstr \"\"\n\n" + text, "test.po");
}

// Some entries compete on purpose: "LEVEL {1}" also fits "LEVEL COMPLETE", and "{1} %" differs
// from "{1}%" by one space. Their translations differ, so a result shows which entry was used.
const char* kPolish = R"(
msgid "LEVEL {1}"
msgstr "POZIOM {1}"
msgid "LEVEL COMPLETE"
msgstr "POZIOM UKOŃCZONY"
msgid "PRESS THE NEW {1} FOR {2}"
msgstr "{2}: NACIŚNIJ {1}"
msgid "KEY"
msgstr "KLAWISZ"
msgid "STEER LEFT"
msgstr "W LEWO"
msgid "{1} %"
msgstr "{1}%"
msgid "{1}%"
msgstr "{1} proc."
msgid "CAMERA"
msgstr "KAMERA"
msgid "PAUSE"
msgstr "PAUZA"
msgid "EARNS {1} COINS"
msgid_plural "EARNS {1} COINS"
msgstr[0] "DAJE {1} MONETĘ"
msgstr[1] "DAJE {1} MONETY"
msgstr[2] "DAJE {1} MONET"
msgid "Untranslated {1}"
msgstr ""
)";

TEST(TextCatalogue, TranslatesWholeTextsPatternsAndTheirFilledInWords) {
  TextCatalogue catalogue;
  catalogue.SetLanguage("pl", Catalogue(kPolish));
  const std::pair<const char*, const char*> cases[] = {
      {"LEVEL COMPLETE", "POZIOM UKOŃCZONY"},  // a whole text wins over the pattern it also matches
      {"LEVEL 7", "POZIOM 7"},
      {"PRESS THE NEW KEY FOR STEER LEFT", "W LEWO: NACIŚNIJ KLAWISZ"},  // words move and translate
      {"12.5 %", "12,5%"},                                               // numbers in the language's way
      {"80%", "80 proc."},                                               // "{1} %" does not take "80%"
      {"12345", "12\u00a0345"},
      {"1234", "1234"},                                            // Polish groups from five digits
      {"C  CAMERA      ESC  PAUSE", "C  KAMERA      ESC  PAUZA"},  // pieces: ESC is unknown, kept
      {"01 : 23", "01 : 23"},
      {"Untranslated 5", "Untranslated 5"},  // an empty translation reads as the source
      {"No such text", "No such text"},
  };
  for (auto [source, shown] : cases) EXPECT_EQ(catalogue.Translate(source), shown) << source;
}

TEST(TextCatalogue, PicksThePluralFormByTheNumberInTheText) {
  TextCatalogue catalogue;
  catalogue.SetLanguage("pl", Catalogue(kPolish));
  // Polish has three forms: 1 takes the first, 2 and 24 the second, the others here the third. The
  // last digit is not enough: 12 and 112 end in 2 but take the third form, as numbers ending in 12
  // to 14 do.
  const std::pair<const char*, const char*> cases[] = {
      {"EARNS 1 COINS", "DAJE 1 MONETĘ"},   {"EARNS 2 COINS", "DAJE 2 MONETY"},
      {"EARNS 24 COINS", "DAJE 24 MONETY"}, {"EARNS 5 COINS", "DAJE 5 MONET"},
      {"EARNS 12 COINS", "DAJE 12 MONET"},  {"EARNS 112 COINS", "DAJE 112 MONET"},
      {"EARNS 0 COINS", "DAJE 0 MONET"},    {"EARNS 12000 COINS", "DAJE 12\u00a0000 MONET"},
  };
  for (auto [source, shown] : cases) EXPECT_EQ(catalogue.Translate(source), shown) << source;
  // The template serves English: empty plural forms read as the source's singular or plural.
  catalogue.SetLanguage("en", Catalogue("msgid \"{1} COIN\"\nmsgid_plural \"{1} COINS\"\n"
                                        "msgstr[0] \"\"\nmsgstr[1] \"\"\n"));
  EXPECT_EQ(catalogue.Translate("1 COIN"), "1 COIN");
  // The msgid is the singular, so that is the pattern the source text matches even for 3000. The
  // number then picks form 1, which is empty, and the msgid_plural stands in with the number
  // grouped.
  EXPECT_EQ(catalogue.Translate("3000 COIN"), "3,000 COINS");
}

TEST(TextCatalogue, FormatsNumbersAndChoosesPluralsForEachLanguage) {
  struct Case {
    const char* language;
    const char* thousands;  // 1234567.5
    const char* four;       // 1234
    // Indexes of the plural form, as in msgstr[0], for the numbers 1, 0 and 22. French puts 0 with
    // the singular, while Polish gives 0 its third form and 22 its second.
    int formsOf1, formsOf0, formsOf22;
  };
  const Case cases[] = {
      {"en", "1,234,567.5", "1,234", 0, 1, 1},
      {"de", "1.234.567,5", "1.234", 0, 1, 1},
      {"fr", "1\u202f234\u202f567,5", "1\u202f234", 0, 0, 1},
      {"es", "1.234.567,5", "1234", 0, 1, 1},
      {"pt_BR", "1.234.567,5", "1.234", 0, 1, 1},
      {"it", "1.234.567,5", "1.234", 0, 1, 1},
      {"pl", "1\u00a0234\u00a0567,5", "1234", 0, 2, 1},
  };
  TextCatalogue catalogue;
  for (const Case& c : cases) {
    // No entries are needed: number format and plural form depend on the language code alone.
    catalogue.SetLanguage(c.language, {});
    EXPECT_EQ(catalogue.FormatNumber("1234567.5"), c.thousands) << c.language;
    EXPECT_EQ(catalogue.FormatNumber("1234"), c.four) << c.language;
    // Three digits get no group mark, and the minus sign does not count as a digit.
    EXPECT_EQ(catalogue.FormatNumber("-512"), "-512") << c.language;
    EXPECT_EQ(catalogue.FormatNumber("1.2.3"), "1.2.3") << c.language;  // not a number: untouched
    EXPECT_EQ(TextCatalogue::PluralForm(c.language, 1), c.formsOf1) << c.language;
    EXPECT_EQ(TextCatalogue::PluralForm(c.language, 0), c.formsOf0) << c.language;
    EXPECT_EQ(TextCatalogue::PluralForm(c.language, 22), c.formsOf22) << c.language;
  }
}

TEST(TextCatalogue, CoversOnlyTextsWhoseEveryWordHasAnEntry) {
  TextCatalogue catalogue;
  catalogue.SetLanguage("pl", Catalogue(kPolish));
  // "R", "+800" and "00 : 15" have no entries yet count as covered, and so does "Untranslated 2",
  // whose entry exists but is empty.
  for (const char* known : {"LEVEL 3", "PRESS THE NEW KEY FOR STEER LEFT", "C  CAMERA      R  PAUSE", "R",
                            "+800", "00 : 15", "Untranslated 2"})
    EXPECT_TRUE(catalogue.Covers(known)) << known;
  // "LEVEL SELECT" fits "LEVEL {1}", but SELECT has no entry of its own. The same goes for PEDAL
  // in the longer pattern and for ESC among the pieces, so one unknown word is enough to fail the
  // whole text.
  for (const char* unknown :
       {"LEVEL SELECT", "PRESS THE NEW PEDAL FOR STEER LEFT", "C  CAMERA      ESC  PAUSE", "Hello"})
    EXPECT_FALSE(catalogue.Covers(unknown)) << unknown;
}

}  // namespace
}  // namespace cs
