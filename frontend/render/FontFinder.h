#pragma once
#include <string>

typedef struct _FcConfig FcConfig;

namespace cs {

// The interface's font file, regular or bold, found through fontconfig: DejaVu Sans when it is
// installed, else the sans-serif font fontconfig prefers. Throws std::runtime_error saying so when
// there is none. `config` is fontconfig's current configuration when null.
std::string FindUiFont(bool bold, FcConfig* config = nullptr);

}  // namespace cs
