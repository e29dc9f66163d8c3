#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/text/EnvironmentLocales.h"

namespace cs {
namespace {

// Sets (or unsets) an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(EnvironmentLocales, LanguagesListThenTheLocaleOfMessages) {
  struct Case {
    std::optional<std::string> language, all, messages, lang;
    std::vector<std::string> locales;
  };
  const std::nullopt_t unset = std::nullopt;
  const Case cases[] = {
      {unset, unset, unset, unset, {}},
      {unset, unset, unset, "de_DE.UTF-8", {"de_DE"}},
      {unset, unset, unset, "sr_RS@latin", {"sr_RS"}},
      {"fr_FR:de", unset, unset, "en_US.UTF-8", {"fr_FR", "de", "en_US"}},
      {"fr::it.UTF-8", unset, unset, "pl", {"fr", "it", "pl"}},
      {"", unset, unset, "es", {"es"}},
      {"it", "", "", "", {"it"}},
      // LC_ALL over LC_MESSAGES over LANG; an empty one counts as unset.
      {unset, "pl_PL.UTF-8", "fr_FR", "de_DE", {"pl_PL"}},
      {unset, "", "fr_FR", "de_DE", {"fr_FR"}},
      // The untranslated texts were asked for: LANGUAGE is not read.
      {"de", unset, unset, "C", {}},
      {"de", "POSIX", unset, "fr_FR", {}},
      {"de", unset, unset, "C.UTF-8", {}},
  };
  for (const Case& c : cases) {
    ScopedEnv language("LANGUAGE", c.language), all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages),
        lang("LANG", c.lang);
    EXPECT_EQ(EnvironmentLocales(), c.locales)
        << c.language.value_or("-") << " " << c.all.value_or("-") << " " << c.messages.value_or("-") << " "
        << c.lang.value_or("-");
  }
}

}  // namespace
}  // namespace cs
