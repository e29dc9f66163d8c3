/*
 * Turns the command line into an Options value or a one-line error. getopt_long splits the words,
 * Apply checks each value with the strict number parsers and stores it, and ParseOptions then
 * refuses stray words and options that contradict --headless. The first error ends the parse and
 * drops the partly filled Options, so the caller gets a complete result or none. The codes, the
 * long-option table, Apply's cases and the usage text describe the same options and must change
 * together.
 */
#include "app/Options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace cs {
namespace {

// A whole number written one way only: decimal digits, no sign, no space, no leading zero.
bool ParseWhole(std::string_view s, unsigned long long max, unsigned long long& out) {
  // "0" passes but "007" does not. Twenty digits are as many as the largest 64-bit number has.
  if (s.empty() || s.size() > 20 || (s.size() > 1 && s[0] == '0')) return false;
  unsigned long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    unsigned digit = unsigned(c - '0');
    // Tested before multiplying, so v can never overflow or pass max. With max 1000 and v 100, a
    // next digit 0 gives the bound 100 and is taken, while a 1 gives 99 and is refused. max must
    // be at least 9, or max - digit would wrap around.
    if (v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

// Both bounds must be zero or more, since they are compared as unsigned numbers. On failure out
// keeps its old value.
bool ParseInt(std::string_view s, int& out, int min, int max) {
  unsigned long long v = 0;
  if (!ParseWhole(s, static_cast<unsigned long long>(max), v) || v < static_cast<unsigned long long>(min))
    return false;
  out = static_cast<int>(v);
  return true;
}

// A decimal fraction such as 0.75 or 1: digits, then at most one point and more digits.
bool ParseDecimal(std::string_view s, double& out) {
  std::size_t point = s.find('.');
  std::string_view whole = s.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  // True for an empty text too, which is why emptiness is tested separately below: ".5" and "1."
  // are both refused.
  auto digits = [](std::string_view d) {
    return d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (whole.empty() || !digits(whole) ||
      (point != std::string_view::npos && (fraction.empty() || !digits(fraction))))
    return false;
  // strtod alone would also take "1e3", "inf" or leading spaces; the digit checks above have ruled
  // those out. The copy gives it the terminating zero that a string_view lacks.
  out = std::strtod(std::string(s).c_str(), nullptr);
  return true;
}

// Numbered from 1000 to stay clear of the character codes getopt_long also returns: 'h', ':' and
// '?'.
enum Code {
  kHeadless = 1000,
  kVersion,
  kFullscreen,
  kWindowed,
  kNoVsync,
  kAutoplay,
  kDebugLog,
  kLaunchTrace,
  kScript,
  kDataDir,
  kContent,
  kScreenshot,
  kFrameStats,
  kFpsCap,
  kRenderScale,
  kFrames,
  kSize,
  kSeed,
  kAds,
};

// With a null third field getopt_long returns the fourth as the option's code. The row of zeros
// ends the table and must stay last.
constexpr option kLongOptions[] = {
    {"headless", no_argument, nullptr, kHeadless},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"windowed", no_argument, nullptr, kWindowed},
    {"no-vsync", no_argument, nullptr, kNoVsync},
    {"autoplay", no_argument, nullptr, kAutoplay},
    {"debug-log", no_argument, nullptr, kDebugLog},
    {"launch-trace", no_argument, nullptr, kLaunchTrace},
    {"script", required_argument, nullptr, kScript},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"content", required_argument, nullptr, kContent},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {"frame-stats", required_argument, nullptr, kFrameStats},
    {"fps-cap", required_argument, nullptr, kFpsCap},
    {"render-scale", required_argument, nullptr, kRenderScale},
    {"frames", required_argument, nullptr, kFrames},
    {"size", required_argument, nullptr, kSize},
    {"seed", required_argument, nullptr, kSeed},
    {"ads", required_argument, nullptr, kAds},
    {nullptr, 0, nullptr, 0},
};

// The option's value; the error when it has none that fits.
std::optional<std::string> Apply(int code, std::string_view v, Options& o) {
  switch (code) {
    case 'h':
      o.help = true;
      break;
    case kHeadless:
      o.headless = true;
      break;
    case kVersion:
      o.version = true;
      break;
    // Either one marks the mode as given, so --windowed also overrides a remembered fullscreen
    // window. When both are given, the later one wins.
    case kFullscreen:
    case kWindowed:
      o.fullscreen = code == kFullscreen;
      o.fullscreenGiven = true;
      break;
    case kNoVsync:
      o.vsync = false;
      break;
    case kAutoplay:
      o.autoplay = true;
      break;
    case kDebugLog:
      o.debugLog = true;
      break;
    case kLaunchTrace:
      o.launchTrace = true;
      break;
    case kScript:
    case kDataDir:
    case kContent:
    case kScreenshot:
    case kFrameStats: {
      const char* name = code == kScript       ? "--script"
                         : code == kDataDir    ? "--data-dir"
                         : code == kContent    ? "--content"
                         : code == kScreenshot ? "--screenshot"
                                               : "--frame-stats";
      // "--script=" arrives here with an empty value. Stored as it is, it would look as if the
      // option had not been given at all.
      if (v.empty()) return std::string(name) + " needs a path, not an empty one";
      (code == kScript       ? o.script
       : code == kDataDir    ? o.dataDir
       : code == kContent    ? o.contentDir
       : code == kScreenshot ? o.screenshot
                             : o.frameStats) = v;
      break;
    }
    case kFpsCap:
      if (!ParseInt(v, o.fpsCap, 0, 1000))
        return std::string("--fps-cap needs a number of frames a second from 0 to 1000");
      break;
    // Zero stands for automatic and the negative default for the saved setting, so a typed number
    // must never become either: "0" parses but falls below 0.5 and is refused.
    case kRenderScale: {
      double f = 0;
      if (v == "auto")
        o.renderScale = 0.0f;
      else if (ParseDecimal(v, f) && f >= 0.5 && f <= 1.0)
        o.renderScale = static_cast<float>(f);
      else
        return std::string("--render-scale takes a decimal scale from 0.5 to 1 (such as 0.75), or auto");
      break;
    }
    case kFrames:
      if (!ParseInt(v, o.frames, 1, 100000)) return std::string("--frames needs a number from 1 to 100000");
      break;
    // Split at the first 'x': "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for
    // the height, which is not a whole number.
    case kSize: {
      std::size_t x = v.find('x');
      if (x == std::string_view::npos || !ParseInt(v.substr(0, x), o.width, 1, kMaxWindowSide) ||
          !ParseInt(v.substr(x + 1), o.height, 1, kMaxWindowSide))
        return "--size needs WxH, such as 1280x720, each side at most " + std::to_string(kMaxWindowSide);
      o.sizeGiven = true;
      break;
    }
    // Parsed without ParseInt, because the upper half of the 32-bit range does not fit an int.
    case kSeed: {
      unsigned long long n = 0;
      if (!ParseWhole(v, 0xFFFFFFFFull, n))
        return std::string("--seed needs a whole number from 0 to 4294967295");
      o.seed = static_cast<std::uint32_t>(n);
      break;
    }
    case kAds:
      if (v != "on" && v != "off") return std::string("--ads takes on or off");
      o.ads = v == "on";
      break;
  }
  return std::nullopt;
}

}  // namespace

// One string literal with static lifetime, not to be freed. The defaults it mentions are typed by
// hand and have to follow the initial values in Options.
const char* UsageText() {
  return "usage: curbside [options]\n"
         "  --headless            run without a window (fixed 1/60 s frames, as fast as possible); needs "
         "--script\n"
         "  --script FILE         run automation commands from FILE ('-' reads standard input; a pipe\n"
         "                        may feed them)\n"
         "  --data-dir DIR        keep saves and logs in DIR\n"
         "  --content DIR         read game data from DIR\n"
         "  --fullscreen          start in fullscreen\n"
         "  --windowed            start in a window (the default)\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --no-vsync            do not wait for the display's refresh\n"
         "  --fps-cap N           without vsync, at most N frames a second (default 144, 0: no cap)\n"
         "  --render-scale F|auto draw the 3D view at F (0.5 to 1, such as 0.75) of the window's\n"
         "                        resolution, or pick the scale that holds 60 frames a second (the default)\n"
         "  --frame-stats FILE    write each drawn frame's time as CSV; the log gets a summary at exit\n"
         "  --screenshot FILE     render --frames N frames (default 1), save a PNG and quit\n"
         "  --frames N            frames to render before the screenshot\n"
         "  --autoplay            a bot drives the car\n"
         "  --seed N              seed the random generator with N (0 to 4294967295)\n"
         "  --ads off             run with no ads at all\n"
         "  --debug-log           also log the debug lines\n"
         "  --launch-trace        print the time of each start-up step; quit once the menu is drawn\n"
         "  --help, --version\n"
         "Values are written one way: numbers in decimal digits without a sign, space or leading zero.\n"
         "An option's value may follow it (--size 800x600) or be joined by '=' (--size=800x600);\n"
         "'--' ends the options.\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  optind = 0;  // GNU getopt starts afresh, so a second parse sees the whole command line
  opterr = 0;  // its messages are ours, one line each
  for (;;) {
    // The leading ':' makes a missing value come back as ':' instead of '?', so the two mistakes
    // get different messages. "h" allows -h as the short form of --help.
    int code = getopt_long(argc, argv, ":h", kLongOptions, nullptr);
    if (code == -1) break;
    std::string given = argv[optind - 1];
    if (code == '?') {
      error = optopt ? "unknown option -" + std::string(1, char(optopt)) : "unknown option " + given;
      return std::nullopt;
    }
    if (code == ':') {
      error = given.substr(0, given.find('=')) + " needs a value";
      return std::nullopt;
    }
    // optarg is null for an option that takes no value, and a string_view must not be built from a
    // null pointer.
    if (auto wrong = Apply(code, optarg ? optarg : "", o)) {
      error = *wrong;
      return std::nullopt;
    }
  }
  // GNU getopt moves words that are not options behind the others, so a stray word is found here
  // wherever it stood, as is anything after "--".
  if (optind < argc) {
    error = "unexpected argument '" + std::string(argv[optind]) + "'";
    return std::nullopt;
  }
  // Without a script a headless run has nothing to do and no way to end; without a window there
  // is nothing to take a screenshot of, nor frames worth timing.
  if (o.headless && o.script.empty() && !o.help && !o.version) {
    error = "--headless needs --script FILE (or --script - to read commands from standard input)";
    return std::nullopt;
  }
  // The clashes are checked after the loop so that the order of the options does not matter:
  // "--screenshot a.png --headless" is refused just like the reverse.
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot draws a window, so it cannot be used with --headless";
    return std::nullopt;
  }
  if (o.headless && !o.frameStats.empty()) {
    error = "--frame-stats times a window's frames, so it cannot be used with --headless";
    return std::nullopt;
  }
  if (o.headless && o.launchTrace) {
    error = "--launch-trace times a window's start, so it cannot be used with --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace cs
