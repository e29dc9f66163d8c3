#pragma once
#include <string>
#include <vector>

namespace cs {

// The user's preferred locales as a desktop's environment names them, most wanted first, each
// without its character set or modifier ("de_DE", "pt_BR", "en"): the list LANGUAGE gives, then
// the locale of messages (LC_ALL, else LC_MESSAGES, else LANG). As with gettext, a "C" or "POSIX"
// locale of messages asks for the untranslated texts, whatever LANGUAGE says: then it is empty.
std::vector<std::string> EnvironmentLocales();

}  // namespace cs
