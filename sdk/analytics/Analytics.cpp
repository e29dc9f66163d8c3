/*
 * Looks the analytics system up through the engine on each call, so no stale pointer is kept.
 */
#include "sdk/analytics/Analytics.h"

#include "engine/core/Engine.h"

namespace cs {

Analytics* Analytics::Current() {
  auto* engine = Engine::Instance();
  return engine ? engine->GetSystem<Analytics>() : nullptr;
}

}  // namespace cs
