/*
 * Chooses the interface's font file. With fontconfig, FindUiFont asks Match for DejaVu Sans
 * itself, then for whatever stands in for sans-serif, and throws when neither gives a file. Under
 * Emscripten the paths are fixed and nothing is searched.
 */
#include "frontend/render/FontFinder.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"

namespace cs {

#ifdef __EMSCRIPTEN__
// A page has no font folders to search: it carries its own DejaVu Sans, packed with the content.
std::string FindUiFont(bool bold, FcConfig*) {
  return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
}
// No search was started, so there is nothing to let go.
void ReleaseFontSearch() {}
#else
namespace {

// The file of fontconfig's best match for `family`, when it is an outline font that exists and,
// with `exact`, is of that family; empty otherwise.
std::string Match(FcConfig* config, const char* family, bool bold, bool exact) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Applies the configuration's rules, then fills in what the pattern leaves open; FcFontMatch
  // expects both to be done first.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcChar8* found = nullptr;
    FcBool outline = FcFalse;
    // Fontconfig answers with the nearest font it has, even when the family is missing, so only
    // comparing names shows whether it was found.
    bool sameFamily = FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                      FcStrCmpIgnoreCase(found, reinterpret_cast<const FcChar8*>(family)) == 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetBool(match, FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
        (sameFamily || !exact)) {
      // The path belongs to `match`, so it is copied before that is destroyed.
      std::error_code ec;
      if (std::filesystem::is_regular_file(reinterpret_cast<const char*>(path), ec))
        file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  return file;
}

}  // namespace

std::string FindUiFont(bool bold, FcConfig* config) {
  // Only the current configuration needs starting; a caller's own is used as it is.
  if (!config && !FcInit()) throw std::runtime_error("fontconfig cannot start, so no font can be found");
  std::string file = Match(config, "DejaVu Sans", bold, true);
  if (file.empty()) {
    file = Match(config, "sans-serif", bold, false);
    if (!file.empty()) Log::Info("fonts: DejaVu Sans is not installed; using " + file);
  }
  if (file.empty())
    throw std::runtime_error(
        "no sans-serif font was found through fontconfig; install one (Debian's fonts-dejavu-core, for "
        "example)");
  return file;
}

void ReleaseFontSearch() {
  // Drops the current configuration, so pointers into it must not be used afterwards.
  FcFini();
}

#endif

}  // namespace cs
