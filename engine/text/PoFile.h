#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace cs {

// A translation catalogue in the portable-object text form that translators and gettext's tools
// work on. Read here directly rather than through libintl: the web build has no libintl, and the
// game needs its entries (patterns, plural forms) rather than a lookup keyed by the C locale.
struct PoEntry {
  std::string msgid;
  std::string msgidPlural;            // empty unless the entry has plural forms
  std::vector<std::string> msgstr;    // one, or one per plural form
  std::vector<std::string> flags;     // from "#," lines: "fuzzy", ...
  std::vector<std::string> comments;  // translator comments ("# ..."), without the "# "
  int line = 0;                       // where the entry starts, for messages
};

struct PoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PoFile {
  std::vector<PoEntry> entries;  // the header (empty msgid) left out
  std::string header;            // the header's msgstr

  // Throws PoError naming `name` and the line on anything malformed.
  static PoFile Parse(const std::string& text, const std::string& name);
  static PoFile Load(const std::string& path);
  // A header field such as "Plural-Forms", or "" when absent.
  std::string HeaderField(const std::string& field) const;
};

}  // namespace cs
