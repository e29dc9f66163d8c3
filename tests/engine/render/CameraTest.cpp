#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace cs {
namespace {

// A phone held upright sees as far to the sides as a 3:4 picture, not through a slit; a wide
// picture keeps its own vertical field.
TEST(Camera, ANarrowPictureSeesAsWideAsThreeByFour) {
  Engine engine;
  auto* camera = GameObject::Create("Eye")->AddComponent<Camera>();
  // The projection's x scale is 1 / tan(half the horizontal field).
  auto across = [camera](float aspect) { return camera->ProjectionMatrix(aspect)[0][0]; };
  const float threeByFour = across(Camera::kNarrowestAspect);
  for (float aspect : {390.0f / 844.0f, 360.0f / 640.0f, 0.7f})
    EXPECT_NEAR(across(aspect), threeByFour, 1e-4f);
  EXPECT_NEAR(camera->ProjectionMatrix(16.0f / 9.0f)[1][1], 1.0f / std::tan(glm::radians(30.0f)), 1e-5f);
  EXPECT_NEAR(camera->ProjectionMatrix(1.0f)[1][1], 1.0f / std::tan(glm::radians(30.0f)), 1e-5f);
}

}  // namespace
}  // namespace cs
