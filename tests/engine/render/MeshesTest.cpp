/*
 * Checks the geometry of the built-in meshes and the camera mathematics on plain numbers, without
 * drawing a picture. The mesh tests walk the index list three at a time and compare each triangle
 * with a point inside the shape. The camera tests place objects in an Engine and look at projected
 * points, or at the screen rectangle that the renderers cover. Camera and renderers find their
 * objects through the engine, so it is created first in those tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

using namespace cs;

namespace {

// tri is the position of the triangle's first index, a multiple of 3, not the number of the
// triangle.
glm::vec3 Centroid(const Mesh& m, std::size_t tri) {
  const auto& v = m.vertices();
  const auto& i = m.indices();
  return (v[i[tri]].position + v[i[tri + 1]].position + v[i[tri + 2]].position) / 3.0f;
}

}  // namespace

// Every triangle of a convex shape must face outwards, both by its winding (what face culling
// keeps) and by its normals (what lighting uses); one flipped face shows as a hole in the model.
TEST(Meshes, ConvexShapesFaceOutwards) {
  struct Case {
    const char* name;
    MeshPtr mesh;
    // A point strictly within the shape. From there the direction to any face of a convex shape
    // agrees with that face's outward side; a point lying on a face would give a dot product of 0
    // and fail.
    glm::vec3 inside;
  };
  const Case cases[] = {
      {"box", Meshes::Box(), {}},
      {"tapered box", Meshes::TaperedBox(0.6f, 0.4f), {}},
      {"cylinder", Meshes::Cylinder(9), {}},
      {"frustum", Meshes::Cylinder(12, 0.2f), {}},
      {"cone", Meshes::Cone(8), {0, -0.2f, 0}},
      {"ramp", Meshes::Ramp(), {0, -0.3f, 0.2f}},
      {"sphere", Meshes::Sphere(5, 7), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    ASSERT_FALSE(m.indices().empty());
    ASSERT_EQ(m.indices().size() % 3, 0u);
    for (std::size_t t = 0; t < m.indices().size(); t += 3) {
      const Vertex& a = m.vertices()[m.indices()[t]];
      const Vertex& b = m.vertices()[m.indices()[t + 1]];
      const Vertex& d = m.vertices()[m.indices()[t + 2]];
      // Points along the side from which the corners run in the expected order, and its length is
      // twice the triangle's area.
      glm::vec3 winding = glm::cross(b.position - a.position, d.position - a.position);
      glm::vec3 out = Centroid(m, t) - c.inside;
      // A triangle with almost no area has no dependable direction, so neither its winding nor its
      // normals are judged.
      if (glm::length(winding) < 1e-6f) continue;  // the apex slivers of a cone
      EXPECT_GT(glm::dot(winding, out), 0.0f) << "triangle " << t / 3 << " winds inwards";
      for (const Vertex* v : {&a, &b, &d}) {
        EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(v->normal, out), 0.0f) << "triangle " << t / 3 << " has an inward normal";
      }
    }
    glm::vec3 lo = m.boundsMin(), hi = m.boundsMax();
    // Takes the largest distance from the origin along any axis, with the minima negated: a box
    // from -0.5 to 0.5 gives 0.5. Shorter axes are allowed, as only the longest has to reach it.
    EXPECT_NEAR(std::max({-lo.x, -lo.y, -lo.z, hi.x, hi.y, hi.z}), 0.5f, 1e-4f)
        << "unit shapes are 1 m across";
  }
}

TEST(Meshes, SameParametersShareOneMesh) {
  EXPECT_EQ(Meshes::Box(), Meshes::Box());
  EXPECT_EQ(Meshes::Cylinder(10), Meshes::Cylinder(10));
  EXPECT_NE(Meshes::Cylinder(10), Meshes::Cylinder(11));
  EXPECT_NE(Meshes::Cylinder(10, 0.5f), Meshes::Cylinder(10, 0.25f));
}

TEST(Meshes, BadIndexIsRefused) {
  // The mesh has a single vertex, so 0 is the only valid index and the 1 is just past the end.
  EXPECT_THROW(Mesh("broken", {{{0, 0, 0}, {0, 1, 0}}}, {0, 0, 1}), std::invalid_argument);
}

// The world is left-handed: what is ahead of the camera and to its right must land in front of the
// near plane and on the right of the picture.
TEST(CameraTest, LeftHandedViewAndProjection) {
  Engine engine;
  GameObject* eye = GameObject::Create("Eye");
  auto* camera = eye->AddComponent<Camera>();
  eye->transform().localPosition = {0, 2, -10};
  // Looks along +z from z = -10, so larger x should be to the right and larger z farther away.
  eye->transform().LookAt({0, 2, 0});
  glm::mat4 vp = camera->ProjectionMatrix(16.0f / 9.0f) * camera->ViewMatrix();
  auto ndc = [&](glm::vec3 p) {
    // Projection leaves the point in homogeneous form; dividing by w gives the picture
    // coordinates.
    glm::vec4 c = vp * glm::vec4(p, 1);
    return glm::vec3(c) / c.w;
  };
  EXPECT_NEAR(ndc({0, 2, 0}).x, 0.0f, 1e-5f);
  EXPECT_GT(ndc({1, 2, 0}).x, 0.05f);
  EXPECT_GT(ndc({0, 3, 0}).y, 0.05f);
  // Depth has to grow with distance, here from 10 m to 60 m ahead.
  EXPECT_LT(ndc({0, 2, 0}).z, ndc({0, 2, 50}).z);
  // Looks at w before the division, because dividing by a negative w would mirror the point back
  // into the picture.
  EXPECT_LT((vp * glm::vec4(0, 2, -20, 1)).w, 0.0f) << "a point behind the camera must clip";
  EXPECT_EQ(Camera::Active(engine), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Active(engine), nullptr);
}

// Renderers gathered once give the rectangle a fresh search would, as parts are hidden, switched
// off with their object, or destroyed.
TEST(CameraTest, GatheredRenderersGiveTheRectOfAFreshSearch) {
  Engine engine;
  GameObject* eye = GameObject::Create("Eye");
  auto* camera = eye->AddComponent<Camera>();
  eye->transform().localPosition = {0, 2, -10};
  GameObject* root = GameObject::Create("Root");
  GameObject* parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = GameObject::Create("Part", root);
    // Puts the three boxes side by side at x = -2, 0 and 2, so losing an outer one changes the
    // rectangle.
    parts[i]->transform().localPosition = {2.0f * static_cast<float>(i) - 2.0f, 2, 0};
    parts[i]->AddComponent<MeshRenderer>(Meshes::Box(), Material::Solid({1, 1, 1}));
  }
  std::vector<MeshRenderer*> found;
  root->GetComponentsInChildren(found, true);
  // Ref handles instead of the raw pointers in found, because this list is used again after one of
  // the parts has been destroyed.
  std::vector<Ref<MeshRenderer>> gathered(found.begin(), found.end());
  const glm::vec2 screen{1280, 720};
  auto same = [&](const char* when) {
    for (bool withHidden : {false, true}) {
      auto fresh = camera->ScreenRectOf(*root, screen, withHidden);
      auto kept = camera->ScreenRectOf(gathered, screen, withHidden);
      ASSERT_EQ(fresh.has_value(), kept.has_value()) << when;
      // Both searches agree that there is no rectangle, so there is nothing more to compare.
      if (!fresh) continue;
      EXPECT_EQ(fresh->x, kept->x) << when;
      EXPECT_EQ(fresh->y, kept->y) << when;
      EXPECT_EQ(fresh->width, kept->width) << when;
      EXPECT_EQ(fresh->height, kept->height) << when;
    }
  };
  same("all drawn");
  parts[0]->GetComponent<MeshRenderer>()->SetEnabled(false);
  same("one hidden");
  parts[2]->SetActive(false);
  same("one switched off");
  // The changes add up: part 0 is already hidden and part 2 switched off, so with this one gone no
  // drawn part remains.
  engine.Destroy(parts[1]);
  engine.Step();
  same("one gone");
  root->SetActive(false);
  same("the root switched off");
}
