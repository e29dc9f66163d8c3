#pragma once

namespace cs {

// An asynchronous scene load: progress runs to 0.9 while the scene is prepared and stays there
// until activation is allowed; isDone once the scene has been swapped in.
struct AsyncOperation {
  float progress = 0.0f;
  bool allowSceneActivation = true;
  bool isDone = false;
};

}  // namespace cs
