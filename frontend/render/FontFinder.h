#pragma once
#include <string>

typedef struct _FcConfig FcConfig;

namespace cs {

// The interface's font file, regular or bold, found through fontconfig: DejaVu Sans when it is
// installed, else the sans-serif font fontconfig prefers. Throws std::runtime_error saying so when
// there is none. `config` is fontconfig's current configuration when null.
std::string FindUiFont(bool bold, FcConfig* config = nullptr);
// Lets fontconfig's configuration and caches go once the fonts are found: nothing else in the
// game asks it anything, and a later FindUiFont starts it again.
void ReleaseFontSearch();

}  // namespace cs
