/*
 * Works out the game's language and loads its catalogue into the engine's text system. Configure
 * has to come before Apply, since the locale folder and the list of system locales both start out
 * empty. Choose stores or clears the player's pick and then applies it, and Resolve turns that
 * pick, or failing it the system locales, into a language that has an option.
 */
#include "game/settings/Language.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/TextCatalogue.h"

namespace game {

std::filesystem::path Language::localeDir_;
std::vector<std::string> Language::systemLocales_;

const std::vector<Language::Option>& Language::Options() {
  static const std::vector<Option> options = {
      {"", "SYSTEM"},     {"en", "ENGLISH"}, {"de", "DEUTSCH"},
      {"fr", "FRANÇAIS"}, {"es", "ESPAÑOL"}, {"pt_BR", "PORTUGUÊS (BRASIL)"},
      {"it", "ITALIANO"}, {"pl", "POLSKI"},
  };
  return options;
}

void Language::Configure(std::filesystem::path localeDir, std::vector<std::string> systemLocales) {
  localeDir_ = std::move(localeDir);
  systemLocales_ = std::move(systemLocales);
}

std::string Language::Choice() {
  return cs::PlayerPrefs::GetString(pref, "");
}

std::size_t Language::ChoiceIndex() {
  const std::string choice = Choice();
  const auto& o = Options();
  // Index 0 is SYSTEM, so the search starts at 1, and a saved code without an option shows as
  // SYSTEM too.
  for (std::size_t i = 1; i < o.size(); ++i)
    if (choice == o[i].code) return i;
  return 0;
}

std::string Language::Resolve(const std::string& choice) {
  auto shipped = [](const std::string& code) {
    const auto& o = Options();
    // Skips the SYSTEM entry, whose empty code would otherwise match an empty choice and end the
    // search there.
    return std::any_of(o.begin() + 1, o.end(), [&](const Option& x) { return code == x.code; });
  };
  if (shipped(choice)) return choice;
  // Locales are tried in order. "de-AT.UTF-8" becomes "de_AT", which has no option, so its base
  // "de" is taken; "pt-PT" ends as "pt_BR".
  for (std::string locale : systemLocales_) {
    // "pt-BR.UTF-8" and "pt_BR@euro" name the same language as "pt_BR".
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::replace(locale.begin(), locale.end(), '-', '_');
    if (shipped(locale)) return locale;
    const std::string base = locale.substr(0, locale.find('_'));
    if (shipped(base)) return base;
    if (base == "pt") return "pt_BR";  // the one Portuguese the game speaks
  }
  return "en";
}

void Language::Choose(const std::string& choice) {
  if (choice.empty())
    cs::PlayerPrefs::DeleteKey(pref);
  else
    cs::PlayerPrefs::SetString(pref, choice);
  Apply();
}

std::filesystem::path Language::CatalogueFile(const std::string& code) {
  return localeDir_ / (code == "en" ? "curbside.pot" : code + ".po");
}

void Language::Apply() {
  auto* catalogue = cs::TextCatalogue::Instance();
  if (!catalogue) return;
  std::string code = Resolve(Choice());
  try {
    catalogue->SetLanguage(code, cs::PoFile::Load(CatalogueFile(code).string()));
  } catch (const cs::PoError& e) {
    cs::Log::Error(std::string("language: ") + e.what() + "; the game speaks English");
    // A catalogue that fails to load gives way to the English one, and if that fails as well,
    // English is set with an empty one.
    try {
      catalogue->SetLanguage("en", cs::PoFile::Load(CatalogueFile("en").string()));
    } catch (const cs::PoError& english) {
      cs::Log::Error(std::string("language: ") + english.what());
      catalogue->SetLanguage("en", {});
    }
  }
  cs::Log::Info("language: " + catalogue->language());
}

}  // namespace game
