/*
 * Finds the service through the engine, and separately tracks the one made active.
 */
#include "sdk/gameservices/GameServices.h"

#include "engine/core/Engine.h"

namespace cs::gameservices {

GameServices* GameServices::active_ = nullptr;

GameServices::~GameServices() {
  // Destroying a service that is not the active one leaves the active one in place.
  if (active_ == this) active_ = nullptr;
}

GameServices* GameServices::Current() {
  auto* engine = Engine::Instance();
  return engine ? engine->GetSystem<GameServices>() : nullptr;
}

}  // namespace cs::gameservices
