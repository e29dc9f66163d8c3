#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace game {

// The language the game speaks: the player's choice, stored as the preference "Language" ("de",
// "pt_BR"; absent means the system's), else the first of the system's preferred locales that the
// game ships, else English. The catalogues are content/locale/<code>.po; English is their template.
class Language {
 public:
  Language() = delete;

  static constexpr const char* pref = "Language";

  struct Option {
    const char* code;  // "" for the system's language
    const char* name;  // in its own language, as a player looks for it
  };
  // The choices in the order the settings screen steps through them.
  static const std::vector<Option>& Options();

  // Where the catalogues are and what the system prefers ("de_AT", "pt-BR", "en"), most wanted first.
  static void Configure(std::filesystem::path localeDir, std::vector<std::string> systemLocales);
  // The stored choice, or "" for the system's.
  static std::string Choice();
  // Where the stored choice stands in Options(); 0 (the system's) for none or one not shipped.
  static std::size_t ChoiceIndex();
  // The shipped language `choice` names, else the system's; always a code of Options().
  static std::string Resolve(const std::string& choice);
  // Stores `choice` ("" clears the preference) and applies it.
  static void Choose(const std::string& choice);
  // Loads the resolved language's catalogue into the engine's; a catalogue that cannot be read
  // leaves English and says why in the log.
  static void Apply();
  static std::filesystem::path CatalogueFile(const std::string& code);

 private:
  static std::filesystem::path localeDir_;
  static std::vector<std::string> systemLocales_;
};

}  // namespace game
