/*
 * Fetches a remote XML document and copies chosen element texts into PlayerPrefs. The download
 * routine waits for the request, then hands the text to Apply, which parses it and passes two sets
 * of nodes, ids first, to one storing function driven by tables of element and key. Values are
 * written one at a time as they are read, not as one transaction.
 */
#include "game/ads/LoadXML.h"

#include <pugixml.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/OutsideXml.h"

using namespace cs;

namespace game {

namespace {

// (element, store key), in the order they are stored.
const std::pair<const char*, const char*> kIds[] = {
    {"AdmobBanner", "AdmobBannerID"},
    {"AdmobInterstitials", "AdmobInterstitials"},
    {"Heyzap", "Heyzap"},
    {"Unity", "Unity"},
    {"Analytics", "Analytics"},
};
const std::pair<const char*, const char*> kSettings[] = {
    {"Banner", "Banner"}, {"OnPlay", "OnPlay"}, {"Pause", "Pause"},
    {"Home", "Home"},     {"Replay", "Replay"}, {"Exit", "Exit"},
};

// With no matching group the loop does not run and the result is true. With several groups, a
// later one overwrites the keys of an earlier one.
template <std::size_t N>
bool Store(const pugi::xpath_node_set& nodes, const std::pair<const char*, const char*> (&keys)[N]) {
  for (const pugi::xpath_node& group : nodes) {
    for (auto [element, key] : keys) {
      pugi::xml_node child = group.node().child(element);
      if (!child) {
        Log::Error(std::string("LoadXML: ") + group.node().name() + " has no " + element + " element");
        // A group without Unity, for example, has by now stored its first three ids and leaves the
        // keys Unity and Analytics as they were.
        return false;
      }
      std::string value = InnerText(child);
      // Too long a value costs only its own key: 512 bytes are accepted, 513 are skipped, and the
      // loop goes on.
      if (value.size() > LoadXML::kMaxValueBytes) {
        Log::Error(std::string("LoadXML: ") + element + " holds " + std::to_string(value.size()) +
                   " bytes, more than " + std::to_string(LoadXML::kMaxValueBytes) + "; " + key +
                   " keeps its value");
        continue;
      }
      Log::Debug(std::string(element) + " = " + value);
      PlayerPrefs::SetString(key, value);
    }
  }
  return true;
}

}  // namespace

bool LoadXML::ProcessIDS(const pugi::xpath_node_set& nodes) {
  return Store(nodes, kIds);
}

bool LoadXML::ProcessAdsSettings(const pugi::xpath_node_set& nodes) {
  return Store(nodes, kSettings);
}

Routine LoadXML::Download() {
  if (url.empty()) {
    Log::Info("LoadXML: no remote settings address is configured; keeping the stored values");
    co_return;
  }
  auto request = WebRequest::Get(url, {}, limits);
  auto downloaded = Until([request] { return request->isDone(); });
  co_await downloaded;
  if (!request->error().empty()) {
    // The level's own "error:" marks it; a second marker in the text would print it twice.
    Log::Error("LoadXML: the remote ad settings could not be downloaded from " + url + " (" +
               request->error() + "); keeping the stored values");
    co_return;
  }
  std::string text = request->text();
  Log::Debug("Loaded following XML " + text);
  Apply(text);
}

void LoadXML::Apply(const std::string& text) {
  pugi::xml_document doc;
  if (std::string error; !ParseOutsideXml(text, doc, error)) {
    Log::Error("LoadXML: " + error + "; keeping the stored values");
    return;
  }
  // A missing id element also keeps the ad settings from being read, while a document with no
  // AdID_Android group passes on to them.
  if (!ProcessIDS(doc.select_nodes("AdsData/AdID_Android"))) return;
  ProcessAdsSettings(doc.select_nodes("AdsData/AdSettings"));
}

}  // namespace game
