/*
 * Reports a sign-in's outcome once, from whichever of the wait, Cancel or OnDestroy reaches Finish
 * first.
 */
#include "sdk/gameservices/SignInOverlay.h"

#include "engine/core/Engine.h"
#include "sdk/gameservices/LocalGameServices.h"

namespace cs::gameservices {

Routine SignInOverlay::SignIn() {
  co_await RealSeconds(seconds);
  Finish(true, true);
}

void SignInOverlay::Finish(bool success, bool close) {
  if (finished_) return;
  // Set before the calls below, because destroying the object leads to OnDestroy, which calls
  // Finish again.
  finished_ = true;
  if (services) services->FinishSignIn(success);
  if (close) Engine::Current().Destroy(&gameObject());
}

}  // namespace cs::gameservices
