#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

// The outside web pages the menus open, from the "urls" section of content/config.json.
struct WebAddresses {
  std::string store;                               // the app store's web address, without a path
  std::string privacyPolicy;                       // the publisher's own privacy page
  std::vector<std::string> developerAccounts;      // the publisher's store accounts, in order
  std::map<std::string, std::string> policyPages;  // privacy pages by page name (see PolicyUI)

  // The store page of this app and a developer page of account `n` (0-based; empty when none).
  std::string AppPage() const;
  std::string DeveloperPage(std::size_t account) const;

  // Every address must be https; failures are ContentErrors naming the file and the field.
  static WebAddresses FromJson(const nlohmann::json& urls, const std::string& file);
  static WebAddresses Load(const std::filesystem::path& contentDir);
};

// Escapes a query value so it cannot add parameters or end the address.
std::string EncodeQueryValue(const std::string& value);

}  // namespace game
