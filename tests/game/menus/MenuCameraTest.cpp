#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/render/Camera.h"
#include "tests/game/menus/GameFixture.h"

namespace game::test {

class MenuCameraTest : public GameFixture {};

// The menu camera circles the town behind the menu's buttons. Over one whole turn, sampled each
// second, it is never inside a building and no building fills more than 30 % of the picture
// (a roof behind the title and the buttons would hide them).
TEST_F(MenuCameraTest, TheOrbitStaysClearOfEveryBuilding) {
  StartToMenu();
  cs::GameObject* eye = Find("MenuCamera");
  ASSERT_NE(eye, nullptr);
  auto* camera = eye->GetComponent<cs::Camera>();
  // Each building's walls and roof, as boxes: the world matrix of a unit box.
  std::map<std::string, std::vector<glm::mat4>> buildings;
  for (int n = 1; n <= 8; ++n) {
    std::string name = "Town/Building" + std::to_string(n);
    ASSERT_NE(Find(name), nullptr) << name;
    for (const char* part : {"Walls", "Roof"})
      buildings[name].push_back(Find(name + "/" + part)->transform().LocalToWorld());
  }
  // Distance along the ray to the unit box of `box`, or a negative number when it misses.
  auto hit = [](const glm::mat4& box, glm::vec3 from, glm::vec3 dir) {
    glm::mat4 inv = glm::inverse(box);
    glm::vec3 o = glm::vec3(inv * glm::vec4(from, 1.0f)), d = glm::vec3(inv * glm::vec4(dir, 0.0f));
    float near = -1e9f, far = 1e9f;
    for (int a = 0; a < 3; ++a) {
      if (std::abs(d[a]) < 1e-9f) {
        if (o[a] < -0.5f || o[a] > 0.5f) return -1.0f;
        continue;
      }
      float t1 = (-0.5f - o[a]) / d[a], t2 = (0.5f - o[a]) / d[a];
      near = std::max(near, std::min(t1, t2));
      far = std::min(far, std::max(t1, t2));
    }
    if (near > far || far < 0.0f) return -1.0f;
    return std::max(near, 0.0f);
  };
  constexpr int kColumns = 48, kRows = 27;
  for (int second = 0; second < 60; ++second) {
    engine->RunFor(1.0);
    SCOPED_TRACE(second);
    ASSERT_EQ(cs::Camera::Active(*engine), camera);
    glm::vec3 from = eye->transform().position();
    for (auto& [name, boxes] : buildings)
      for (const glm::mat4& box : boxes) {
        glm::vec3 local = glm::vec3(glm::inverse(box) * glm::vec4(from, 1.0f));
        bool inside = glm::all(glm::lessThan(glm::abs(local), glm::vec3(0.5f)));
        EXPECT_FALSE(inside) << "the camera is inside " << name;
      }
    glm::mat4 toWorld = glm::inverse(camera->ProjectionMatrix(16.0f / 9.0f) * camera->ViewMatrix());
    std::map<std::string, int> covered;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        glm::vec2 ndc{-1.0f + (c + 0.5f) * 2.0f / kColumns, -1.0f + (r + 0.5f) * 2.0f / kRows};
        glm::vec4 a = toWorld * glm::vec4(ndc, -1.0f, 1.0f), b = toWorld * glm::vec4(ndc, 1.0f, 1.0f);
        glm::vec3 dir = glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
        float best = 1e9f;
        std::string first;
        for (auto& [name, boxes] : buildings)
          for (const glm::mat4& box : boxes)
            if (float t = hit(box, from, dir); t >= 0.0f && t < best) {
              best = t;
              first = name;
            }
        if (!first.empty()) ++covered[first];
      }
    for (auto& [name, count] : covered)
      EXPECT_LE(count, kColumns * kRows * 3 / 10)
          << name << " fills " << 100 * count / (kColumns * kRows) << " %";
  }
}

}  // namespace game::test
