/*
 * Builds the list of preferred locales from environment variables, treating an unset variable and
 * an empty one alike.
 */
#include "engine/text/EnvironmentLocales.h"

#include <cstdlib>
#include <sstream>

namespace cs {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "de_DE.UTF-8" and "sr_RS@latin" name the locales "de_DE" and "sr_RS".
std::string WithoutCharsetOrModifier(const std::string& locale) {
  return locale.substr(0, locale.find_first_of(".@"));
}

}  // namespace

std::vector<std::string> EnvironmentLocales() {
  std::string messages = Variable("LC_ALL");
  if (messages.empty()) messages = Variable("LC_MESSAGES");
  if (messages.empty()) messages = Variable("LANG");
  // Stripped before the test below, so "C.UTF-8" counts as "C".
  messages = WithoutCharsetOrModifier(messages);
  if (messages == "C" || messages == "POSIX") return {};
  std::vector<std::string> locales;
  std::istringstream list(Variable("LANGUAGE"));
  // LANGUAGE "de_DE.UTF-8:en" with only LANG "pt_BR.UTF-8" beside it gives de_DE, en, pt_BR; empty
  // items are dropped, repeats are kept.
  for (std::string locale; std::getline(list, locale, ':');)
    if (!(locale = WithoutCharsetOrModifier(locale)).empty()) locales.push_back(locale);
  if (!messages.empty()) locales.push_back(messages);
  return locales;
}

}  // namespace cs
