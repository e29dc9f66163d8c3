#pragma once

namespace cs {

// A service plugged into the frame: physics, input, rendering, audio, preferences.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}       // after the clocks: input and pointer events
  virtual void FixedStep(double) {}  // after the components' FixedUpdate
  virtual void AfterLateUpdate() {}  // cameras have moved: audio listener, sounds
  virtual void Render() {}           // drawing, when there is a front end
  virtual void EndFrame() {}         // after destroys and the scene change: saving
  virtual void OnSceneUnloaded() {}  // the active scene has gone
};

}  // namespace cs
