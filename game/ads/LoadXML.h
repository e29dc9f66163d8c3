#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"

namespace pugi {
class xpath_node_set;
}

namespace game {

// Once per start, copies the remote ad settings document into the preferences store, one key
// per element. A failed download or a broken document leaves every key as it was.
class LoadXML : public cs::Component {
 public:
  // Ids and addresses are short; a longer value is refused, so a hostile document cannot bloat
  // the store (and every save after it).
  static constexpr std::size_t kMaxValueBytes = 512;

  std::string url;  // the AdsData.xml address
  cs::WebLimits limits;

  void Start() override { StartRoutine(Download()); }

  // Stores the values of a downloaded document, as far as it can be read.
  void Apply(const std::string& text);
  // Each returns false when a group lacks one of its elements; processing stops there.
  bool ProcessIDS(const pugi::xpath_node_set& nodes);
  bool ProcessAdsSettings(const pugi::xpath_node_set& nodes);

 private:
  cs::Routine Download();
};

}  // namespace game
