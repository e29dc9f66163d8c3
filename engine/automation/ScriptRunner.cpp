/*
 * Turns lines of text into calls on a running engine and writes answers and errors to one output
 * stream. Run reads lines with ReadLine and hands them to Execute, which prints whatever error
 * Dispatch returns; Dispatch picks a handler by the first word. Get does the same one level down
 * for the things that can be read, and Expect runs Get into a buffer of its own and compares the
 * text. Handlers report failure by returning a text, and Execute alone turns that into output and
 * the failed_ flag behind the exit code.
 */
#include "engine/automation/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace cs {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// The whole word must be digits: from_chars stops at the first character it can't use, so "12x"
// leaves `end` short of the word's end and is refused. A number too big for a long comes back as
// an error code, and 10000001 parses but is over kMaxFrames.
std::optional<long> ScriptRunner::ParseCount(const std::string& word) {
  long n = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size() || n < 0 || n > kMaxFrames) return std::nullopt;
  return n;
}

std::optional<double> ScriptRunner::ParseSeconds(const std::string& word) {
  // inf and nan come out as numbers and are refused here.
  auto s = NumberText::ParseDouble(word);
  // Written as a negated range because every comparison with nan is false; `*s < 0 || *s >
  // kMaxSeconds` would let nan through.
  if (!s || !(*s >= 0 && *s <= kMaxSeconds)) return std::nullopt;
  return s;
}

std::string ScriptRunner::PathArgument(const std::string& rest) {
  // Trims both ends and keeps the blanks inside: "  Lot/Red Car " gives "Lot/Red Car". Once a
  // first character is found a last one exists too, so the length below can't underflow.
  std::size_t first = rest.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
}

// Each round skips blanks, then one word. For "get active  A B" and n = 1, pos stops at 3, the
// blank after "get", and the result is "active  A B" with its double blank kept. A line that ends
// before the n-th blank gives an empty text.
std::string ScriptRunner::RestAfter(const std::string& line, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  return pos + 1 <= line.size() ? line.substr(pos + 1) : "";
}

// The built-in handlers capture `this`, so they work only while this runner stays alive at the
// same address.
ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
  AddCommand("frames", [this](auto& w, auto&, auto&) -> std::optional<std::string> {
    std::optional<long> n = w.size() == 1 ? ParseCount(w[0]) : std::nullopt;
    if (!n) return "usage: frames N (a whole number from 0 to " + std::to_string(kMaxFrames) + ")";
    for (long i = 0; i < *n && !engine_.quitRequested(); ++i) StepFrame();
    return std::nullopt;
  });
  AddCommand("wait", [this](auto& w, auto&, auto&) -> std::optional<std::string> {
    std::optional<double> s = w.size() == 1 ? ParseSeconds(w[0]) : std::nullopt;
    if (!s) return "usage: wait SECONDS (from 0 to " + std::to_string(long(kMaxSeconds)) + ")";
    RunFor(*s);
    return std::nullopt;
  });
  AddCommand("load", [this](auto& w, auto&, auto&) -> std::optional<std::string> {
    if (w.size() != 1) return "usage: load SCENE";
    // Checked here because Engine::LoadScene only logs an unknown name, and the script would carry
    // on as if the load had worked.
    if (engine_.BuildIndexOf(w[0]) < 0) return "no scene named " + w[0];
    engine_.LoadScene(w[0]);
    StepFrame();  // the change happens at the end of a frame
    return std::nullopt;
  });
  AddCommand("tree", [this](auto& w, auto&, auto&) -> std::optional<std::string> {
    if (w.size() > 1) return "usage: tree [PATH]";
    if (w.empty()) {
      // The engine visits children as well as roots, and PrintTree descends by itself, so objects
      // with a parent are passed over or they would be printed again.
      engine_.ForEachObject([&](GameObject& o) {
        if (!o.parent()) PrintTree(o, 0);
      });
      return std::nullopt;
    }
    GameObject* o = Resolve(w[0]);
    if (!o) return "no object " + w[0];
    PrintTree(*o, 0);
    return std::nullopt;
  });
  AddCommand("quit", [this](auto& w, auto&, auto&) -> std::optional<std::string> {
    if (!w.empty()) return "usage: quit";
    quit_ = true;
    return std::nullopt;
  });
  AddCommand("get", [this](auto& w, auto& rest, auto& out) { return Get(w, rest, out); });
  AddCommand("expect", [this](auto&, auto& rest, auto&) { return Expect(rest); });

  AddGetter("scene", [this](auto& w, auto&, auto& out) -> std::optional<std::string> {
    if (!w.empty()) return "usage: get scene";
    out << engine_.ActiveScene().name() << "\n";
    return std::nullopt;
  });
  AddGetter("timescale", [this](auto& w, auto&, auto& out) -> std::optional<std::string> {
    if (!w.empty()) return "usage: get timescale";
    // Printed as the stream formats a float, so a scale of 1.0 reads "1" and `expect get timescale
    // == 1.0` does not hold, while `>= 1.0` does.
    out << engine_.clock().timeScale << "\n";
    return std::nullopt;
  });
  AddGetter("active", [this](auto&, auto& rest, auto& out) -> std::optional<std::string> {
    std::string path = PathArgument(rest);
    if (path.empty()) return "usage: get active PATH";
    // A misspelt path must not read as a hidden object.
    GameObject* o = Resolve(path);
    if (!o) return "no object " + path;
    out << (o->activeInHierarchy() ? "true" : "false") << "\n";
    return std::nullopt;
  });
  // Whether anything is at the path at all, for objects that are built only when needed.
  AddGetter("exists", [this](auto&, auto& rest, auto& out) -> std::optional<std::string> {
    std::string path = PathArgument(rest);
    if (path.empty()) return "usage: get exists PATH";
    out << (Resolve(path) ? "true" : "false") << "\n";
    return std::nullopt;
  });
}

void ScriptRunner::StepFrame() {
  if (frameStep_)
    frameStep_();
  else
    engine_.Step();
}

void ScriptRunner::RunFor(double seconds) {
  // The small slack stops a sum of frame times that lands a hair under the target from costing one
  // more frame. With 0 seconds the end is already past and no frame runs.
  double end = engine_.clock().unscaledTime + seconds - 1e-9;
  while (engine_.clock().unscaledTime < end && !engine_.quitRequested()) StepFrame();
}

void ScriptRunner::AddCommand(const std::string& name, Handler handler) {
  // Adding a name again replaces its handler, built-in ones included.
  commands_[name] = std::move(handler);
}

void ScriptRunner::AddGetter(const std::string& what, Handler handler) {
  getters_[what] = std::move(handler);
}

GameObject* ScriptRunner::Resolve(const std::string& path) const {
  return engine_.FindPath(path);
}

// Strips WHAT so a getter sees its arguments as a command does: from `get active Lot/Red Car` this
// receives "active Lot/Red Car" and the getter receives "Lot/Red Car".
std::optional<std::string> ScriptRunner::Get(const std::vector<std::string>& words, const std::string& rest,
                                             std::ostream& out) {
  if (words.empty()) return "usage: get WHAT ...";
  auto it = getters_.find(words[0]);
  if (it == getters_.end()) return "unknown get: " + words[0];
  std::vector<std::string> args(words.begin() + 1, words.end());
  return it->second(args, RestAfter(rest, 1), out);
}

// `expect get WHAT ... OP ANSWER`: the line the `get` prints, held against ANSWER. The first word
// that is an operator ends the query, so paths may hold spaces and answers anything at all.
std::optional<std::string> ScriptRunner::Expect(const std::string& rest) {
  // Counted before anything is parsed, so a malformed expectation also counts as one that did not
  // hold.
  ++expectations_;
  static const std::vector<std::string> kOperators = {"==", "!=", "<", "<=", ">", ">="};
  const std::string usage = "usage: expect get WHAT ... == TEXT (or != TEXT, or <, <=, >, >= NUMBER)";
  std::string op;
  std::size_t opStart = 0, opEnd = 0;
  for (std::size_t pos = 0; (pos = rest.find_first_not_of(" \t", pos)) != std::string::npos;) {
    // The last word has no blank after it; the npos found then is cut down to the length of the
    // text.
    std::size_t end = std::min(rest.find_first_of(" \t", pos), rest.size());
    std::string word = rest.substr(pos, end - pos);
    if (std::find(kOperators.begin(), kOperators.end(), word) != kOperators.end()) {
      op = word;
      opStart = pos;
      opEnd = end;
      break;
    }
    pos = end;
  }
  // Without an operator opStart is still 0, so the query comes out empty and the usage text is
  // returned.
  std::string query = PathArgument(rest.substr(0, opStart));
  auto words = Words(query);
  if (op.empty() || words.empty() || words[0] != "get") return usage;
  // The answer is the rest of the line after the blank that follows the operator, kept as it is.
  std::string answer = opEnd < rest.size() ? rest.substr(opEnd + 1) : "";
  // Set only for the ordering operators, and before the query runs, so a bad bound is reported
  // without reading anything. An infinite bound is refused too: every finite number would pass `<
  // inf`.
  std::optional<double> bound;
  if (op != "==" && op != "!=" &&
      (!(bound = NumberText::ParseDouble(PathArgument(answer))) || !std::isfinite(*bound)))
    return usage + ": " + op + " takes a number, not \"" + answer + "\"";

  std::ostringstream printed;
  if (auto error =
          Get(std::vector<std::string>(words.begin() + 1, words.end()), RestAfter(query, 1), printed))
    return query + ": " + *error;
  std::string got = printed.str();
  if (!got.empty() && got.back() == '\n') got.pop_back();

  bool holds;
  if (op == "==" || op == "!=") {
    // For `!=` the right side is false, so the expectation holds exactly when the texts differ.
    holds = (got == answer) == (op == "==");
  } else {
    // A printed text that is not a number fails every ordering test and is shown in the message as
    // it was printed.
    std::optional<double> value = NumberText::ParseDouble(got);
    holds = value && (op == "<"    ? *value < *bound
                      : op == "<=" ? *value <= *bound
                      : op == ">"  ? *value > *bound
                                   : *value >= *bound);
    answer = PathArgument(answer);
  }
  if (holds) {
    ++held_;
    return std::nullopt;
  }
  std::string expected = op == "==" || op == "!=" ? "\"" + answer + "\"" : answer;
  return query + " printed \"" + got + "\", expected " + op + " " + expected;
}

std::optional<std::string> ScriptRunner::Dispatch(const std::string& line) {
  auto words = Words(line);
  // Words never yields an empty word, so the first character exists. Blank lines and comment lines
  // succeed without doing anything.
  if (words.empty() || words[0][0] == '#') return std::nullopt;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return "unknown command: " + words[0];
  std::vector<std::string> args(words.begin() + 1, words.end());
  return it->second(args, RestAfter(line, 1), out_);
}

void ScriptRunner::Execute(const std::string& line) {
  if (auto error = Dispatch(line)) {
    out_ << "error: " << (line_ > 0 ? "line " + std::to_string(line_) + ": " : "") << *error << "\n";
    failed_ = true;
  }
  out_.flush();
}

// Only the expectation counts start afresh. failed_ is kept, so an error from an earlier Execute
// also makes the exit code 1.
int ScriptRunner::Run(std::istream& in) {
  expectations_ = held_ = 0;
  std::string line;
  for (long number = 1; !quit_ && !engine_.quitRequested(); ++number) {
    LineRead read = ReadLine(in, line);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      // Whatever follows cannot be trusted to start a command, and a stream without line ends
      // (a device, say) would never end: the script stops here.
      out_ << "error: line " << number << " is longer than the limit of " << kMaxLineBytes
           << " bytes; the script stops\n";
      out_.flush();
      failed_ = true;
      break;
    }
    // Scripts with CRLF line ends would otherwise leave a '\r' on the answer of an `expect ...
    // ==`, which Expect compares untrimmed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line_ = number;
    Execute(line);
  }
  line_ = 0;
  // A passing script prints nothing: this says that it did check something.
  if (expectations_ > 0)
    Log::Info("script: " + std::to_string(held_) + " of " + std::to_string(expectations_) +
              " expectations held");
  return failed_ ? 1 : 0;
}

// Takes one character at a time so that `line` can't grow past the limit. A last line without '\n'
// is still returned as a line, and the call after it reports the end.
ScriptRunner::LineRead ScriptRunner::ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    // The line end is tested first, so a line of exactly kMaxLineBytes passes and one byte more is
    // too long.
    if (line.size() == kMaxLineBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

void ScriptRunner::PrintTree(const GameObject& object, int depth) const {
  out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name();
  if (!object.activeSelf()) out_ << " [inactive]";
  if (object.tag() != "Untagged") out_ << " (" << object.tag() << ")";
  out_ << "\n";
  for (auto& c : object.children()) PrintTree(*c, depth + 1);
}

}  // namespace cs
