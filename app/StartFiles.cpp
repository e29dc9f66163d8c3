#include "app/StartFiles.h"

#include <filesystem>
#include <iostream>

#include "app/Options.h"
#include "engine/prefs/OutputFile.h"

namespace cs {

bool OpenStartFiles(const Options& options, StartFiles& files, std::string& error) {
  if (options.script == "-") {
    files.script = &std::cin;
  } else if (!options.script.empty()) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script. A FIFO
    // is a fair way to feed one, so it is read like a file.
    std::error_code ec;
    if (std::filesystem::is_directory(options.script, ec)) {
      error = "cannot read the script " + options.script + ": it is a folder";
      return false;
    }
    files.scriptFile.open(options.script);
    if (!files.scriptFile) {
      error = "cannot read the script " + options.script;
      return false;
    }
    files.script = &files.scriptFile;
  }
  std::string why;
  if (!options.screenshot.empty() && !CanReplaceFile(options.screenshot, why)) {
    error = "the screenshot cannot be written to '" + options.screenshot + "': " + why;
    return false;
  }
  if (!options.frameStats.empty() && !files.frameStats.Open(options.frameStats, why)) {
    error = "the frame statistics cannot be written to '" + options.frameStats + "': " + why;
    return false;
  }
  return true;
}

}  // namespace cs
