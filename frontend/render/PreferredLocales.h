#pragma once
#include <string>
#include <vector>

namespace cs {

// The user's preferred locales, most wanted first ("de_DE", "pt_BR", "en"), as the desktop's
// environment or the browser's language list gives them; empty when none is known.
std::vector<std::string> PreferredLocales();

}  // namespace cs
