/*
 * Turns English screen texts into the chosen language. SetLanguage copies a catalogue and indexes
 * it as whole texts and patterns. Translate looks in its cache and otherwise calls Resolve, which
 * tries an exact entry, a number, the patterns and then the separate pieces, calling itself for
 * captures and pieces. Covers takes the same path without building the text, so the check follows
 * the rules of the display. The index points into the copied catalogue, so its entries may change
 * only through SetLanguage.
 */
#include "engine/text/TextCatalogue.h"

#include <cctype>
#include <cstdlib>

namespace cs {

TextCatalogue* TextCatalogue::instance_ = nullptr;

namespace {

// Takes an optional minus, digits and one point with a digit on each side: "-0.5" passes; ".5",
// "5." and "1,000" do not.
bool IsNumber(const std::string& s) {
  std::size_t i = s.starts_with('-') ? 1 : 0, digits = 0, point = std::string::npos;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (std::isdigit(static_cast<unsigned char>(s[j])))
      ++digits;
    else if (s[j] == '.' && point == std::string::npos && j > i && j + 1 < s.size())
      point = j;
    else
      return false;
  }
  return digits > 0;
}

// A letter of a script the game could be written in; signs such as "★" or "—" are not.
bool IsLetter(char32_t c) {
  if (c < 0x80) return std::isalpha(static_cast<int>(c));
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c < 0x2000) ||
         (c >= 0x3040 && c < 0xA000) || (c >= 0xAC00 && c < 0xD800);
}

// A text with no two letters in a row (a time, a lone key letter, "+", stars) says nothing to translate.
bool HasWords(const std::string& s) {
  int run = 0;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // In UTF-8 the lead byte tells how many continuation bytes follow; the bounds test below
    // covers a text cut inside a character.
    int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra ? b & (0x3F >> extra) : b;
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    run = IsLetter(c) ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

// Splits at line breaks and at runs of two or more spaces, keeping the separators, so that pieces
// and separators alternate: piece, separator, piece, ...
std::vector<std::string> Split(const std::string& s) {
  // One empty piece at the start and after each separator keeps separators at odd indexes, even
  // when the text begins or ends with one: "A  B" gives "A", "  ", "B".
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < s.size();) {
    std::size_t run = 0;
    while (i + run < s.size() && s[i + run] == ' ') ++run;
    if (s[i] == '\n' || run >= 2) {
      std::size_t end = i;
      while (end < s.size() && (s[end] == ' ' || s[end] == '\n')) ++end;
      parts.push_back(s.substr(i, end - i));
      parts.emplace_back();
      i = end;
    } else {
      parts.back() += s[i++];
    }
  }
  return parts;
}

struct NumberStyle {
  const char* group;
  const char* decimal;
  int minimumGrouping;  // digits above the first group before grouping starts
};

NumberStyle StyleOf(const std::string& language) {
  const std::string base = language.substr(0, 2);
  if (base == "en") return {",", ".", 1};
  if (base == "fr") return {"\u202f", ",", 1};
  if (base == "pl") return {"\u00a0", ",", 2};
  if (base == "es") return {".", ",", 2};
  return {".", ",", 1};  // de, it, pt
}

}  // namespace

TextCatalogue::TextCatalogue() {
  // A catalogue built while another is registered neither replaces it nor takes over when that one
  // goes.
  if (!instance_) instance_ = this;
}

TextCatalogue::~TextCatalogue() {
  if (instance_ == this) instance_ = nullptr;
}

void TextCatalogue::SetLanguage(const std::string& language, const PoFile& catalogue) {
  language_ = language;
  // Copied before indexing, because exact_ and patterns_ keep pointers into these entries.
  catalogue_ = catalogue;
  exact_.clear();
  patterns_.clear();
  shown_.clear();
  for (const PoEntry& entry : catalogue_.entries) {
    Pattern p;
    p.entry = &entry;
    const std::string& id = entry.msgid;
    std::size_t from = 0;
    // "LEVEL {1}" becomes the pieces "LEVEL " and "" around slot 1: one piece more than slots,
    // which Match relies on. Braces round anything but digits stay literal text.
    for (std::size_t open = id.find('{'); open != std::string::npos; open = id.find('{', open + 1)) {
      std::size_t close = id.find('}', open);
      if (close == std::string::npos || close == open + 1) break;
      const std::string number = id.substr(open + 1, close - open - 1);
      if (number.find_first_not_of("0123456789") != std::string::npos) continue;
      p.pieces.push_back(id.substr(from, open - from));
      p.slots.push_back(std::atoi(number.c_str()));
      from = close + 1;
    }
    if (p.slots.empty()) {
      exact_[id] = &entry;
    } else {
      p.pieces.push_back(id.substr(from));
      patterns_.push_back(std::move(p));
    }
  }
}

const std::string& TextCatalogue::Translate(const std::string& source) {
  if (auto it = shown_.find(source); it != shown_.end()) return it->second;
  // Clearing also destroys strings returned earlier, so a returned reference must not be kept
  // across another call.
  if (shown_.size() > 4096) shown_.clear();  // counters and clocks make new texts every second
  std::string out;
  Resolve(source, Need::Translate, &out, 0);
  return shown_.emplace(source, std::move(out)).first->second;
}

bool TextCatalogue::Covers(const std::string& source) const {
  return Resolve(source, Need::Cover, nullptr, 0);
}

// Whether every word of `source` has an entry; `out`, when given, gets the best translation there
// is, pieces without an entry left as they are.
bool TextCatalogue::Resolve(const std::string& source, Need need, std::string* out, int depth) const {
  auto give = [&](std::string text, bool covered) {
    if (out) *out = std::move(text);
    return covered;
  };
  if (auto it = exact_.find(source); it != exact_.end()) return give(Chosen(*it->second, {}), true);
  if (IsNumber(source)) return give(FormatNumber(source), true);
  // Bounds the recursion through captures and pieces; at depth 3 a text is no longer matched to
  // patterns or split.
  if (depth < 3) {
    std::vector<std::string> captures;
    for (const Pattern& pattern : patterns_) {
      if (!Match(pattern, source, captures)) continue;
      std::vector<std::string> filled(captures.size());
      bool all = true;
      // A pattern counts only if its captures resolve as well; otherwise the next one is tried.
      for (std::size_t i = 0; all && i < captures.size(); ++i)
        all = Resolve(captures[i], need, out ? &filled[i] : nullptr, depth + 1);
      // The plural form is picked from the raw captures: 12345 already formatted as "12.345" would
      // read as 12.
      if (all) return give(out ? Fill(Chosen(*pattern.entry, captures), filled) : "", true);
    }
    if (std::vector<std::string> parts = Split(source); parts.size() > 1) {
      std::string joined, piece;
      bool all = true;
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i % 2 == 1 || parts[i].empty()) {
          joined += parts[i];
          continue;
        }
        // Resolve stands before `&& all` so that pieces after an uncovered one still get
        // translated.
        all = Resolve(parts[i], need, out ? &piece : nullptr, depth + 1) && all;
        if (out) joined += piece;
        if (!all && !out) return false;
      }
      return give(joined, all);
    }
  }
  // Nothing matched: the text stays as it is and counts as covered only if it holds no words, as
  // with "+".
  return give(source, !HasWords(source));
}

bool TextCatalogue::Match(const Pattern& pattern, const std::string& s,
                          std::vector<std::string>& captures) const {
  captures.assign(pattern.slots.size(), "");
  if (!s.starts_with(pattern.pieces[0])) return false;
  std::size_t at = pattern.pieces[0].size();
  for (std::size_t i = 0; i < pattern.slots.size(); ++i) {
    const std::string& next = pattern.pieces[i + 1];
    std::size_t end;
    // An inner capture ends at the first occurrence of the next piece, while the last one runs up
    // to the closing piece at the text's end; both hold at least one character. "{1} / {2}" on "3
    // / 10" gives "3" and "10".
    if (i + 1 == pattern.slots.size()) {
      if (s.size() < at + 1 + next.size() || !s.ends_with(next)) return false;
      end = s.size() - next.size();
    } else {
      end = s.find(next, at + 1);
      if (end == std::string::npos) return false;
    }
    // Slot 0 wraps to a huge value here, so the one test refuses it along with numbers above the
    // slot count.
    const std::size_t slot = static_cast<std::size_t>(pattern.slots[i] - 1);
    if (slot >= captures.size()) return false;
    // A capture is a value, never the spaces beside it: "{1}%" does not take "0 %".
    captures[slot] = s.substr(at, end - at);
    if (captures[slot].front() == ' ' || captures[slot].back() == ' ') return false;
    at = end + next.size();
  }
  return true;
}

std::string TextCatalogue::Fill(const std::string& translation,
                                const std::vector<std::string>& captures) const {
  std::string out;
  for (std::size_t i = 0; i < translation.size(); ++i) {
    std::size_t close = translation[i] == '{' ? translation.find('}', i) : std::string::npos;
    // Slots are looked up by number, so a translation may reorder or repeat them; braces that name
    // no capture are copied as they stand.
    if (close != std::string::npos && close > i + 1) {
      const std::string number = translation.substr(i + 1, close - i - 1);
      std::size_t slot = static_cast<std::size_t>(std::atoi(number.c_str()));
      if (number.find_first_not_of("0123456789") == std::string::npos && slot >= 1 &&
          slot <= captures.size()) {
        out += captures[slot - 1];
        i = close;
        continue;
      }
    }
    out += translation[i];
  }
  return out;
}

const std::string& TextCatalogue::Chosen(const PoEntry& entry,
                                         const std::vector<std::string>& captures) const {
  if (entry.msgidPlural.empty())
    return entry.msgstr.empty() || entry.msgstr[0].empty() ? entry.msgid : entry.msgstr[0];
  // The first capture that is a number chooses the form; without one, n stays 0.
  long n = 0;
  for (const std::string& c : captures)
    if (IsNumber(c)) {
      n = std::atol(c.c_str());
      break;
    }
  const std::size_t form = static_cast<std::size_t>(PluralForm(language_, n));
  if (form < entry.msgstr.size() && !entry.msgstr[form].empty()) return entry.msgstr[form];
  // With no translated form the text is English, so the English rule for the singular applies.
  return n == 1 ? entry.msgid : entry.msgidPlural;
}

std::string TextCatalogue::FormatNumber(const std::string& number) const {
  if (!IsNumber(number)) return number;
  const NumberStyle style = StyleOf(language_);
  const bool negative = number.starts_with('-');
  const std::size_t point = number.find('.');
  std::string whole = number.substr(
      negative ? 1 : 0, point == std::string::npos ? std::string::npos : point - (negative ? 1 : 0));
  std::string grouped;
  // A minimum of 1 groups from four digits, a minimum of 2 from five: "1234" becomes "1.234" in
  // German and stays "1234" in Polish.
  const bool group = whole.size() > static_cast<std::size_t>(2 + style.minimumGrouping);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (group && i > 0 && (whole.size() - i) % 3 == 0) grouped += style.group;
    grouped += whole[i];
  }
  std::string out = (negative ? "-" : "") + grouped;
  if (point != std::string::npos) out += style.decimal + number.substr(point + 1);
  return out;
}

// In Polish 1 gives form 0, 2 and 22 give 1, 5 and 12 give 2. PluralFormsHeader states the same
// rules as text, so the two must change together.
int TextCatalogue::PluralForm(const std::string& language, long n) {
  const std::string base = language.substr(0, 2);
  if (base == "fr") return n > 1 ? 1 : 0;
  if (base == "pl") {
    if (n == 1) return 0;
    return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
  }
  return n != 1 ? 1 : 0;
}

std::string TextCatalogue::PluralFormsHeader(const std::string& language) {
  const std::string base = language.substr(0, 2);
  if (base == "fr") return "nplurals=2; plural=(n > 1);";
  if (base == "pl")
    return "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
  return "nplurals=2; plural=(n != 1);";
}

}  // namespace cs
