/*
 * Reads a PO catalogue line by line into entries, throwing PoError at the first line or entry it
 * rejects. Parse fills one pending entry as its keyword lines arrive, while `target` points at the
 * string that further quoted lines extend. Nothing in the format marks an entry's end, so `finish`
 * checks and stores the pending one once a later line, or the end of the text, shows that it is
 * complete.
 */
#include "engine/text/PoFile.h"

#include <fstream>
#include <sstream>

namespace cs {
namespace {

// The quoted string at the start of `rest`, unescaped; throws on a missing quote or bad escape.
std::string Quoted(const std::string& rest, const std::string& where) {
  std::size_t i = rest.find_first_not_of(" \t");
  if (i == std::string::npos || rest[i] != '"') throw PoError(where + ": expected a quoted string");
  std::string out;
  for (++i; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '"') {
      if (rest.find_first_not_of(" \t\r", i + 1) != std::string::npos)
        throw PoError(where + ": text after the closing quote");
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end leaves the loop and is reported as a missing closing quote.
    if (++i == rest.size()) break;
    switch (rest[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        throw PoError(where + ": unknown escape \\" + std::string(1, rest[i]));
    }
  }
  throw PoError(where + ": the string has no closing quote");
}

}  // namespace

PoFile PoFile::Parse(const std::string& text, const std::string& name) {
  PoFile file;
  PoEntry entry;
  std::string* target = nullptr;  // the string that continuation lines extend
  bool seenId = false, headerDone = false;
  auto finish = [&] {
    // An empty msgid is the header's, so it cannot stand for "no entry yet". Flags and comments
    // read ahead of a msgid stay in `entry` for it.
    if (!seenId) return;
    if (entry.msgstr.empty())
      throw PoError(name + ":" + std::to_string(entry.line) + ": entry without msgstr");
    // Decided only here, since `msgid ""` may also open a long id continued on the next lines.
    if (entry.msgid.empty()) {
      if (headerDone) throw PoError(name + ":" + std::to_string(entry.line) + ": a second header");
      file.header = entry.msgstr[0];
      headerDone = true;
    } else {
      for (const PoEntry& e : file.entries)
        if (e.msgid == entry.msgid)
          throw PoError(name + ":" + std::to_string(entry.line) + ": \"" + entry.msgid + "\" appears twice");
      file.entries.push_back(std::move(entry));
    }
    entry = PoEntry{};
    seenId = false;
    target = nullptr;
  };

  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = name + ":" + std::to_string(number);
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    std::string_view l(line.c_str() + start);
    if (l[0] == '#') {
      // Comments stand above their entry, so one that follows a msgstr belongs to the next entry;
      // one between msgid and msgstr stays with the current.
      if (seenId && !entry.msgstr.empty()) finish();
      if (l.starts_with("#,")) {
        std::istringstream flags{std::string(l.substr(2))};
        for (std::string f; std::getline(flags, f, ',');) {
          f.erase(0, f.find_first_not_of(' '));
          f.erase(f.find_last_not_of(' ') + 1);
          if (!f.empty()) entry.flags.push_back(f);
        }
      } else if (l.size() == 1 || l[1] == ' ') {
        entry.comments.emplace_back(l.size() > 2 ? l.substr(2) : "");
      }
      // Other kinds, such as "#:" and "#~", add nothing, though they still close a finished entry.
      continue;
    }
    // The blank required after the word keeps "msgid" from matching "msgid_plural" and "msgstr"
    // from matching "msgstr[0]".
    auto keyword = [&](std::string_view word) {
      return l.starts_with(word) && l.size() > word.size() &&
             (l[word.size()] == ' ' || l[word.size()] == '\t');
    };
    if (l[0] == '"') {
      if (!target) throw PoError(where + ": a string outside an entry");
      *target += Quoted(std::string(l), where);
    } else if (keyword("msgid")) {
      if (seenId) finish();
      seenId = true;
      entry.line = number;
      entry.msgid = Quoted(std::string(l.substr(5)), where);
      target = &entry.msgid;
    } else if (keyword("msgid_plural")) {
      if (!seenId || !entry.msgstr.empty()) throw PoError(where + ": msgid_plural out of place");
      entry.msgidPlural = Quoted(std::string(l.substr(12)), where);
      target = &entry.msgidPlural;
    } else if (keyword("msgstr")) {
      if (!seenId || !entry.msgstr.empty() || !entry.msgidPlural.empty())
        throw PoError(where + ": msgstr out of place");
      entry.msgstr.push_back(Quoted(std::string(l.substr(6)), where));
      // Points into the vector, so it is set anew after each push_back, which may move the
      // strings.
      target = &entry.msgstr.back();
    } else if (l.starts_with("msgstr[")) {
      // The index must equal the number of forms already stored: after msgstr[0] comes msgstr[1].
      std::size_t close = l.find(']');
      if (!seenId || entry.msgidPlural.empty() || close == std::string_view::npos ||
          l.substr(7, close - 7) != std::to_string(entry.msgstr.size()))
        throw PoError(where + ": plural msgstr out of place or out of order");
      entry.msgstr.push_back(Quoted(std::string(l.substr(close + 1)), where));
      target = &entry.msgstr.back();
    } else if (keyword("msgctxt")) {
      throw PoError(where + ": message contexts are not used by this game");
    } else {
      throw PoError(where + ": unexpected line");
    }
  }
  // No line follows the last entry to close it.
  finish();
  return file;
}

PoFile PoFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PoError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

// Parsing has turned the header's \n escapes into line breaks, so each field is a line; the first
// with that name, case included, is taken.
std::string PoFile::HeaderField(const std::string& field) const {
  std::istringstream in(header);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(field + ":")) {
      std::string value = line.substr(field.size() + 1);
      value.erase(0, value.find_first_not_of(' '));
      return value;
    }
  return "";
}

}  // namespace cs
