/*
 * Checks the game's translations from three sides: which language is chosen, whether the catalogue
 * files are complete and current, and whether the settings screen switches at once. The catalogue
 * tests compare each translation with the English template, and the template with the text of the
 * game's own sources, so a changed string shows up as stale or missing. Language::Configure sets
 * the catalogue folder and the system's locales for the whole process, so tests that change them
 * put back the shipped folder with no locales before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/text/TextCatalogue.h"
#include "game/settings/Language.h"
#include "tests/game/menus/GameFixture.h"
#include "tests/support/RunGame.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
const fs::path kLocale = CURBSIDE_SOURCE_DIR "/content/locale";
const std::string kSettings = "MainMenuCanvas/SettingsPanel/Card/";

// Collects each "{...}" with its braces, so "{0} of {1}" gives "{0}" and "{1}". Being a set, it
// ignores order and repeats, which lets a translation move its placeholders. A brace that is never
// closed adds nothing.
std::set<std::string> Placeholders(const std::string& s) {
  std::set<std::string> found;
  for (std::size_t open = s.find('{'); open != std::string::npos; open = s.find('{', open + 1))
    if (std::size_t close = s.find('}', open); close != std::string::npos)
      found.insert(s.substr(open, close - open + 1));
  return found;
}

// Every text the game can put on screen, from its sources: what a catalogue entry must still be found in.
std::string Sources() {
  std::string all;
  for (const char* dir : {"game", "engine"})
    for (auto& file : fs::recursive_directory_iterator(fs::path(CURBSIDE_SOURCE_DIR) / dir)) {
      if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
      std::ifstream in(file.path());
      // Files are joined with nothing between them, as the text is only searched for substrings.
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
  return all;
}

TEST(Language, ThePlayersChoiceThenTheSystemsLocalesThenEnglish) {
  struct Case {
    std::string choice;
    std::vector<std::string> system;
    std::string language;
  };
  const Case cases[] = {
      {"pl", {"de_DE"}, "pl"},    {"", {"de_DE"}, "de"},
      {"", {"pt-BR"}, "pt_BR"},   {"", {"pt_PT.UTF-8"}, "pt_BR"},        // the one Portuguese shipped
      {"", {"fr_CA@euro"}, "fr"}, {"", {"ja_JP", "it_IT", "de"}, "it"},  // the first shipped one
      {"", {"ja"}, "en"},         {"", {}, "en"},
      {"xx", {"es_MX"}, "es"},  // a stored choice that is not shipped reads as none
  };
  for (const Case& c : cases) {
    Language::Configure(kLocale, c.system);
    EXPECT_EQ(Language::Resolve(c.choice), c.language) << c.choice << " / " << c.system.size();
  }
  // The last case's locales would otherwise stay in force for the tests that follow.
  Language::Configure(kLocale, {});
}

// Each shipped catalogue has exactly the template's texts, each translated (or marked "# same" where
// the English is right), keeping its placeholders, with the plural forms its language needs.
TEST(Language, EveryCatalogueTranslatesEveryTextOfTheTemplateAndNothingElse) {
  Language::Configure(kLocale, {});
  const cs::PoFile pot = cs::PoFile::Load(Language::CatalogueFile("en").string());
  // An empty or unreadable template would let the loops below pass without checking much.
  ASSERT_GT(pot.entries.size(), 150u);
  for (const Language::Option& option : Language::Options()) {
    const std::string code = option.code;
    // The empty code is the option that follows the system and has no catalogue of its own;
    // English is the template itself.
    if (code.empty() || code == "en") continue;
    SCOPED_TRACE(code);
    const cs::PoFile po = cs::PoFile::Load(Language::CatalogueFile(code).string());
    EXPECT_EQ(po.HeaderField("Language"), code);
    EXPECT_EQ(po.HeaderField("Plural-Forms"), cs::TextCatalogue::PluralFormsHeader(code));
    // Polish has three plural forms, and the other shipped languages are held to two.
    const std::size_t forms = code == "pl" ? 3 : 2;
    std::set<std::string> ids;
    for (const cs::PoEntry& e : po.entries) {
      ids.insert(e.msgid);
      SCOPED_TRACE(e.msgid);
      // Both the singular and the plural must match, so a text that gained or lost its plural
      // counts as stale.
      bool known = std::any_of(pot.entries.begin(), pot.entries.end(), [&](const cs::PoEntry& t) {
        return t.msgid == e.msgid && t.msgidPlural == e.msgidPlural;
      });
      EXPECT_TRUE(known) << "stale: not in the template";
      EXPECT_TRUE(std::find(e.flags.begin(), e.flags.end(), "fuzzy") == e.flags.end()) << "fuzzy";
      EXPECT_EQ(e.msgstr.size(), e.msgidPlural.empty() ? 1u : forms);
      const bool same = std::find(e.comments.begin(), e.comments.end(), "same") != e.comments.end();
      for (const std::string& s : e.msgstr) {
        EXPECT_FALSE(s.empty()) << "untranslated";
        // This works in both directions: a text equal to the English needs the mark, and a marked
        // text must be equal to it.
        EXPECT_EQ(s == e.msgid, same)
            << "equal to the English without \"# same\", or marked so and not: " << s;
        EXPECT_EQ(Placeholders(s), Placeholders(e.msgid)) << s;
      }
    }
    // The loop above finds entries the template lacks; this one finds template texts the catalogue
    // lacks.
    for (const cs::PoEntry& t : pot.entries) EXPECT_TRUE(ids.count(t.msgid)) << "missing: " << t.msgid;
  }
}

// A template text the sources no longer contain is stale: each literal piece around its placeholders
// must still be in the code (a whole text as a quoted string).
TEST(Language, EveryTemplateTextIsStillInTheGame) {
  Language::Configure(kLocale, {});
  const std::string sources = Sources();
  // The parsed text holds a real newline where the source holds a backslash and an n. Stepping by
  // 2 moves past the replacement just written.
  auto escaped = [](std::string s) {
    for (std::size_t at = 0; (at = s.find('\n', at)) != std::string::npos; at += 2) s.replace(at, 1, "\\n");
    return s;
  };
  for (const cs::PoEntry& t : cs::PoFile::Load(Language::CatalogueFile("en").string()).entries) {
    if (Placeholders(t.msgid).empty()) {
      // The quotes keep a short text from matching inside a longer one: "PLAY" is not found in
      // "PLAYER".
      EXPECT_NE(sources.find('"' + escaped(t.msgid) + '"'), std::string::npos) << "stale: " << t.msgid;
      continue;
    }
    std::string rest = t.msgid;
    // Cuts the text at its placeholders: "Level {n} done" gives "Level " and then " done". With no
    // brace left, open is npos, so substr takes the whole remainder and rest becomes empty, which
    // ends the loop.
    for (std::size_t open; (open = rest.find('{')) != std::string::npos || !rest.empty();) {
      std::string piece = rest.substr(0, open);
      rest = open == std::string::npos ? "" : rest.substr(rest.find('}', open) + 1);
      // A piece of one character, such as a colon between two placeholders, would be found almost
      // anywhere and proves nothing.
      if (piece.size() > 1) EXPECT_NE(sources.find(piece), std::string::npos) << "stale: " << t.msgid;
    }
  }
}

TEST(Language, DebiansToolsAcceptEveryCatalogue) {
  if (cs::test::RunCommand("command -v msgfmt").exitCode != 0)
    GTEST_SKIP() << "gettext's msgfmt is not installed";
  for (auto& file : fs::directory_iterator(kLocale)) {
    // msgfmt reports on the error stream, so it is merged into the output for the check on
    // warnings below.
    auto run = cs::test::RunCommand("msgfmt --check -o /dev/null '" + file.path().string() + "' 2>&1");
    EXPECT_EQ(run.exitCode, 0) << file.path() << "\n" << run.out;
    EXPECT_EQ(run.out, "") << file.path();  // no warnings either
  }
}

class LanguageSetting : public GameFixture {};

// Eight clicks make the full round: from the system's language through en, de, fr, es, pt_BR, it
// and pl, then back to the system's. Each click must change the stored preference and the live
// catalogue together.
TEST_F(LanguageSetting, TheButtonStepsThroughTheLanguagesAndTheScreenSpeaksEachAtOnce) {
  StartToMenu();
  Click("MainMenuCanvas/MainMenuPanel/SettingsButton");
  auto* catalogue = cs::TextCatalogue::Instance();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(TextOf(kSettings + "LanguageButton/Label"), "SYSTEM");
  EXPECT_EQ(catalogue->language(), "en");  // the tests' system names no language
  EXPECT_EQ(catalogue->Translate("SETTINGS"), "SETTINGS");
  Click(kSettings + "LanguageButton");
  EXPECT_EQ(cs::PlayerPrefs::GetString("Language"), "en");
  Click(kSettings + "LanguageButton");
  EXPECT_EQ(cs::PlayerPrefs::GetString("Language"), "de");
  EXPECT_EQ(TextOf(kSettings + "LanguageButton/Label"), "DEUTSCH");
  EXPECT_EQ(TextOf(kSettings + "Title"), "SETTINGS");  // labels keep the source; drawing translates
  EXPECT_EQ(catalogue->Translate("SETTINGS"), "OPTIONEN");
  for (const char* next : {"fr", "es", "pt_BR", "it", "pl"}) {
    Click(kSettings + "LanguageButton");
    EXPECT_EQ(cs::PlayerPrefs::GetString("Language"), next);
    EXPECT_EQ(catalogue->language(), next);
  }
  EXPECT_EQ(catalogue->Translate("SYSTEM"), "SYSTEMOWY");
  Click(kSettings + "LanguageButton");
  // Following the system is stored as no preference at all, not as a value of its own.
  EXPECT_FALSE(cs::PlayerPrefs::HasKey("Language"));  // back to the system's
  EXPECT_EQ(catalogue->language(), "en");
}

TEST_F(LanguageSetting, TheStoredLanguageIsSpokenFromTheStartAndABrokenCatalogueFallsBackToEnglish) {
  cs::PlayerPrefs::SetString("Language", "it");
  // The preference has to be set first, because installing the game is what reads it here.
  Install();
  EXPECT_EQ(cs::TextCatalogue::Instance()->Translate("PLAY"), "GIOCA");

  cs::test::TempDir locale("locale");
  fs::copy(kLocale / "curbside.pot", locale.path() / "curbside.pot");
  std::ofstream(locale.path() / "it.po") << "msgid \"PLAY\"\nbroken\n";
  cs::LogCapture log;
  Language::Configure(locale.path(), {});
  Language::Apply();
  EXPECT_EQ(cs::TextCatalogue::Instance()->language(), "en");
  EXPECT_EQ(cs::TextCatalogue::Instance()->Translate("PLAY"), "PLAY");
  EXPECT_TRUE(log.Contains("it.po:2: unexpected line; the game speaks English"));
  // The setting outlives this test, and the temporary folder does not.
  Language::Configure(kLocale, {});
}

}  // namespace
}  // namespace game::test
