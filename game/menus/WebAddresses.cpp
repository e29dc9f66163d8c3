/*
 * Reads the outside web addresses from the content config and builds store links from them. Load
 * parses config.json and passes its "urls" section to FromJson, which checks every address and
 * account name as it copies it. AppPage and DeveloperPage then join the stored base address, a
 * fixed path and an id escaped by EncodeQueryValue.
 */
#include "game/menus/WebAddresses.h"

#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "game/content/JsonFields.h"

namespace game {

namespace {

std::string Https(const JsonFields& f, const char* field, const std::string& value) {
  if (value.rfind("https://", 0) != 0 || value.size() <= 8) f.Fail(field, "must be an https address");
  if (value.find_first_of(" \t\r\n\"<>") != std::string::npos)
    f.Fail(field, "must not contain blanks or quotes");
  return value;
}

}  // namespace

std::string EncodeQueryValue(const std::string& value) {
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Holds '%', two hex digits and the terminating null. Because c is unsigned, byte 0xE9
      // prints as "%E9" instead of a sign-extended value; a space becomes "%20".
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

std::string WebAddresses::AppPage() const {
  return store + "/store/apps/details?id=" + EncodeQueryValue(cs::Application::identifier);
}

std::string WebAddresses::DeveloperPage(std::size_t account) const {
  if (account >= developerAccounts.size()) return "";
  return store + "/store/apps/developer?id=" + EncodeQueryValue(developerAccounts[account]);
}

WebAddresses WebAddresses::FromJson(const nlohmann::json& urls, const std::string& file) {
  JsonFields f(file, "urls", urls);
  WebAddresses a;
  a.store = Https(f, "store", f.String("store"));
  while (!a.store.empty() && a.store.back() == '/') a.store.pop_back();
  a.privacyPolicy = Https(f, "privacyPolicy", f.String("privacyPolicy"));
  const nlohmann::json& accounts = f.Raw("developerAccounts");
  if (!accounts.is_array() || accounts.empty())
    f.Fail("developerAccounts", "must be a list of account names");
  for (const auto& name : accounts) {
    if (!name.is_string() || name.get<std::string>().empty())
      f.Fail("developerAccounts", "every account name must be a non-empty string");
    a.developerAccounts.push_back(name.get<std::string>());
  }
  const nlohmann::json& pages = f.Raw("policyPages");
  if (!pages.is_object()) f.Fail("policyPages", "must map page names to addresses");
  // Page names are keys of a nested object, so they get their own field reader, labelled with the
  // nested section.
  JsonFields pageFields(file, "urls, policyPages", pages);
  for (const auto& [name, value] : pages.items())
    a.policyPages[name] = Https(pageFields, name.c_str(), pageFields.String(name.c_str()));
  return a;
}

WebAddresses WebAddresses::Load(const std::filesystem::path& contentDir) {
  std::string file = (contentDir / "config.json").string();
  nlohmann::json config = ReadContentFile(file);
  if (!config.is_object() || !config.contains("urls")) throw ContentError(file + ": no \"urls\" section");
  return FromJson(config["urls"], file);
}

}  // namespace game
