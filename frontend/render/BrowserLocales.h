#pragma once
#include <string>
#include <vector>

namespace cs {

// The browser's language list, most wanted first ("de_DE", "pt_BR", "en"); empty when it has none.
// A desktop reads its environment instead (engine/text/EnvironmentLocales.h).
std::vector<std::string> BrowserLocales();

}  // namespace cs
