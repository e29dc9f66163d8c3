#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/text/PoFile.h"

namespace cs {

// The words on screen in the player's language. Labels keep the game's English wording (so scripts
// and tests read one language); what is drawn goes through Translate(), at the one place text is
// laid out. An entry is either a whole text or a pattern: "LEVEL {1}" matches "LEVEL 7" and its
// translation "POZIOM {1}" gets the 7 back, formatted for the language. A text that neither matches
// is tried piece by piece, split at line breaks and at runs of spaces, so rows such as
// "C  CAMERA      ESC  PAUSE" translate through their words. Numbers are formatted for the
// language wherever they stand alone or fill a pattern.
class TextCatalogue : public EngineSystem {
 public:
  static TextCatalogue* Instance() { return instance_; }
  TextCatalogue();
  ~TextCatalogue() override;
  TextCatalogue(const TextCatalogue&) = delete;
  TextCatalogue& operator=(const TextCatalogue&) = delete;

  // `language` is a code such as "de" or "pt_BR"; entries with an empty translation read as their
  // English source, so the template itself serves English.
  void SetLanguage(const std::string& language, const PoFile& catalogue);
  const std::string& language() const { return language_; }

  const std::string& Translate(const std::string& source);
  // True when every word of `source` has an entry: what a check for untranslated text asks.
  bool Covers(const std::string& source) const;

  // "12345" or "-0.5" in the language's way ("12.345", "-0,5"); anything else unchanged.
  std::string FormatNumber(const std::string& number) const;
  // Which plural form the language uses for `n`, as its Plural-Forms header says.
  static int PluralForm(const std::string& language, long n);
  // The Plural-Forms header this catalogue reader assumes for `language`.
  static std::string PluralFormsHeader(const std::string& language);

 private:
  struct Pattern {
    std::vector<std::string> pieces;  // the literal text around the placeholders
    std::vector<int> slots;           // the placeholder numbers between the pieces, 1-based
    const PoEntry* entry = nullptr;
  };
  enum class Need { Translate, Cover };
  bool Resolve(const std::string& source, Need need, std::string* out, int depth) const;
  bool Match(const Pattern& pattern, const std::string& source, std::vector<std::string>& captures) const;
  std::string Fill(const std::string& translation, const std::vector<std::string>& captures) const;
  const std::string& Chosen(const PoEntry& entry, const std::vector<std::string>& captures) const;

  static TextCatalogue* instance_;
  std::string language_ = "en";
  PoFile catalogue_;
  std::unordered_map<std::string, const PoEntry*> exact_;
  std::vector<Pattern> patterns_;
  std::unordered_map<std::string, std::string> shown_;  // texts already translated, by source
};

}  // namespace cs
