#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cs {

class Engine;
class GameObject;

// Plays automation commands against a running engine, one per line, printing one line per `get`
// and nothing for an `expect` that holds.
// The commands are documented in docs/automation.md; games add their own with AddCommand.
class ScriptRunner {
 public:
  // A handler gets the words after the command name and the rest of the line after the first
  // word; it prints what it reads to `out` and returns an error text when it fails.
  using Handler = std::function<std::optional<std::string>(const std::vector<std::string>& words,
                                                           const std::string& rest, std::ostream& out)>;

  ScriptRunner(Engine& engine, std::ostream& out);

  void AddCommand(const std::string& name, Handler handler);
  void AddGetter(const std::string& what, Handler handler);  // `get WHAT ...`

  // Runs one line; a failing command prints "error: ..." and is remembered. Within Run the error
  // names the script line: "error: line 12: ...".
  void Execute(const std::string& line);
  // Runs every line of the stream until its end or `quit`; returns the exit code (1 after any error).
  // A script that checked anything logs how many of its expectations held.
  // A line longer than kMaxLineBytes stops the script with an error.
  int Run(std::istream& in);
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  // How the commands run one frame: the engine's fixed headless step unless set; a windowed run
  // sets its frame loop's frame, so waits pass on the real clock.
  void SetFrameStep(std::function<void()> step) { frameStep_ = std::move(step); }
  void StepFrame();
  // Runs frames until `seconds` of the engine's real time have passed.
  void RunFor(double seconds);

  bool failed() const { return failed_; }
  bool quit() const { return quit_; }

  // Object lookup shared by the commands: names joined by '/' from a root, or the first active
  // object with a bare name.
  GameObject* Resolve(const std::string& path) const;

  // The text after the first `n` words of `line`, less the one blank that separates them.
  static std::string RestAfter(const std::string& line, std::size_t n);
  // An object path that runs to the end of the line, so object names may hold spaces.
  static std::string PathArgument(const std::string& rest);

  // Script numbers, bounded so that no line can run for ever: a count of frames is a whole number
  // from 0 to kMaxFrames, a duration a finite number of seconds from 0 to kMaxSeconds.
  static constexpr long kMaxFrames = 10'000'000;
  static constexpr double kMaxSeconds = 24 * 3600;
  static std::optional<long> ParseCount(const std::string& word);
  static std::optional<double> ParseSeconds(const std::string& word);

 private:
  enum class LineRead { Line, End, TooLong };
  static LineRead ReadLine(std::istream& in, std::string& line);
  std::optional<std::string> Dispatch(const std::string& line);
  std::optional<std::string> Get(const std::vector<std::string>& words, const std::string& rest,
                                 std::ostream& out);
  std::optional<std::string> Expect(const std::string& rest);
  void PrintTree(const GameObject& object, int depth) const;

  Engine& engine_;
  std::ostream& out_;
  std::map<std::string, Handler> commands_;
  std::map<std::string, Handler> getters_;
  std::function<void()> frameStep_;
  bool failed_ = false;
  bool quit_ = false;
  long line_ = 0;                    // the line Run is on, named by its errors; 0 outside Run
  int expectations_ = 0, held_ = 0;  // in this Run, for the closing log line
};

}  // namespace cs
