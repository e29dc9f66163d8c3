#pragma once
#include "engine/core/Component.h"

namespace cs::gameservices {

class LocalGameServices;

// The sign-in in progress: shows the profile being signed in, completes after a short real-time
// wait, or fails when cancelled or torn down first, so a sign-in never hangs.
class SignInOverlay : public Component {
 public:
  LocalGameServices* services = nullptr;
  float seconds = 1.5f;

  void Start() override { StartRoutine(SignIn()); }
  void OnDestroy() override { Finish(false, false); }
  void Cancel() { Finish(false, true); }

 private:
  Routine SignIn();
  void Finish(bool success, bool close);
  bool finished_ = false;
};

}  // namespace cs::gameservices
