/*
 * Turns the command line into an Options value in one left-to-right pass, then rejects
 * combinations that cannot work together. An option that takes a value pulls in the next argument
 * through a small lambda, and a failure at any point returns nullopt with a message in error,
 * which main prints above the usage text. A repeated option overwrites the earlier one, so the
 * last wins. The combination checks wait until the loop ends, so the order of the options does not
 * matter to them.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cs {
namespace {
// Accepts a whole decimal number from 1 to max and leaves out untouched otherwise. Text after the
// digits fails, as in "12a", and so does an empty string, where end stays at s. A number too big
// for a long comes back from strtol clamped to the type's limit, which the range test then
// refuses.
bool ParseInt(const char* s, int& out, long max = 100000) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || v <= 0 || v > max) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

const char* UsageText() {
  return "usage: curbside [options]\n"
         "  --headless            run without a window (fixed 1/60 s frames, as fast as possible); needs "
         "--script\n"
         "  --script FILE         run automation commands from FILE ('-' reads standard input)\n"
         "  --data-dir DIR        keep saves and logs in DIR\n"
         "  --content DIR         read game data from DIR\n"
         "  --fullscreen          start in fullscreen\n"
         "  --windowed            start in a window (the default)\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --no-vsync            do not wait for the display's refresh\n"
         "  --fps-cap N           without vsync, at most N frames a second (default 144, 0: no cap)\n"
         "  --render-scale F|auto draw the 3D view at F (0.5 to 1) of the window's resolution, or pick\n"
         "                        the scale that holds 60 frames a second (the default)\n"
         "  --frame-stats FILE    write each frame's time as CSV; the log gets a summary at exit\n"
         "  --screenshot FILE     render --frames N frames (default 1), save a PNG and quit\n"
         "  --frames N            frames to render before the screenshot\n"
         "  --autoplay            a bot drives the car\n"
         "  --seed N              seed the random generator with N (0 to 4294967295)\n"
         "  --ads off             run with no ads at all\n"
         "  --debug-log           also log the debug lines\n"
         "  --launch-trace        print the time of each start-up step; quit once the menu is drawn\n"
         "  --help, --version\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i onto the value, so the loop's own increment then passes it. The next argument is
    // taken whatever it looks like: "--script --headless" makes "--headless" the script's path.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      o.fullscreenGiven = true;
    } else if (a == "--windowed") {
      o.fullscreen = false;
      o.fullscreenGiven = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--debug-log") {
      o.debugLog = true;
    } else if (a == "--launch-trace") {
      o.launchTrace = true;
    } else if (a == "--script" || a == "--data-dir" || a == "--content" || a == "--screenshot" ||
               a == "--frame-stats") {
      const char* v = value("a path");
      if (!v) return std::nullopt;
      // An empty script or screenshot field stands for an option that was not given, so an empty
      // path would be silently ignored.
      if (!*v) {
        error = a + " needs a path, not an empty one";
        return std::nullopt;
      }
      (a == "--script"        ? o.script
       : a == "--data-dir"    ? o.dataDir
       : a == "--content"     ? o.contentDir
       : a == "--frame-stats" ? o.frameStats
                              : o.screenshot) = v;
    } else if (a == "--fps-cap") {
      const char* v = value("a number");
      if (!v) return std::nullopt;
      // ParseInt refuses zero, so the value that means no cap is matched first.
      if (std::strcmp(v, "0") == 0) {
        o.fpsCap = 0;
      } else if (!ParseInt(v, o.fpsCap) || o.fpsCap > 1000) {
        error = "--fps-cap needs a number of frames a second from 0 to 1000";
        return std::nullopt;
      }
    } else if (a == "--render-scale") {
      const char* v = value("a scale from 0.5 to 1, or auto");
      if (!v) return std::nullopt;
      char* end = nullptr;
      double f = std::strtod(v, &end);
      // strtod reads nothing from "auto", which would fail the number test, so the word is matched
      // first and stored as 0. The range test also turns away "nan", since its comparisons are
      // false.
      if (std::strcmp(v, "auto") == 0) {
        o.renderScale = 0.0f;
      } else if (end != v && *end == '\0' && f >= 0.5 && f <= 1.0) {
        o.renderScale = static_cast<float>(f);
      } else {
        error = "--render-scale takes a scale from 0.5 to 1, or auto";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      const char* v = value("a number");
      if (!v || !ParseInt(v, o.frames)) {
        // A null v means the lambda has already written its own message, which must not be
        // replaced.
        if (v) error = "--frames needs a positive number";
        return std::nullopt;
      }
    } else if (a == "--size") {
      const char* v = value("WxH");
      if (!v) return std::nullopt;
      const char* x = std::strchr(v, 'x');
      // For "1280x720", w becomes "1280" and x + 1 points at "720". ParseInt then refuses a
      // missing side, as in "1280x", and a second x, as in "1280x720x2".
      std::string w = x ? std::string(v, x) : std::string();
      if (!x || !ParseInt(w.c_str(), o.width, kMaxWindowSide) || !ParseInt(x + 1, o.height, kMaxWindowSide)) {
        error = "--size needs WxH, such as 1280x720, each side at most " + std::to_string(kMaxWindowSide);
        return std::nullopt;
      }
      o.sizeGiven = true;
    } else if (a == "--seed") {
      const char* v = value("a number");
      if (!v) return std::nullopt;
      char* end = nullptr;
      // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
      // reject a good number.
      errno = 0;
      unsigned long long n = std::strtoull(v, &end, 10);
      // strtoull accepts a minus sign and wraps the result, so a leading sign is tested for
      // separately. 4294967296 parses without overflow but is one past the 32-bit limit.
      if (end == v || *end != '\0' || *v == '-' || errno == ERANGE || n > 0xFFFFFFFFull) {
        error = "--seed needs a whole number from 0 to 4294967295";
        return std::nullopt;
      }
      o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--ads") {
      const char* v = value("on or off");
      if (!v) return std::nullopt;
      if (std::strcmp(v, "off") == 0) {
        o.ads = false;
      } else if (std::strcmp(v, "on") == 0) {
        o.ads = true;
      } else {
        error = "--ads takes on or off";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Without a script a headless run has nothing to do and no way to end; without a window there
  // is nothing to take a screenshot of.
  if (o.headless && o.script.empty() && !o.help && !o.version) {
    error = "--headless needs --script FILE (or --script - to read commands from standard input)";
    return std::nullopt;
  }
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot draws a window, so it cannot be used with --headless";
    return std::nullopt;
  }
  if (o.headless && o.launchTrace) {
    error = "--launch-trace times a window's start, so it cannot be used with --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace cs
