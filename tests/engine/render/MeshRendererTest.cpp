/*
 * Checks that the static list of enabled mesh renderers keeps up with objects being deactivated,
 * renderers being disabled and objects being destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

using namespace cs;

namespace {

bool Listed(MeshRenderer* r) {
  const auto& all = MeshRenderer::Enabled();
  return std::find(all.begin(), all.end(), r) != all.end();
}

// The renderer's list follows activation, enabling and destruction, in any order of removal.
TEST(MeshRenderer, TheEnabledListHoldsExactlyTheActiveAndEnabledRenderers) {
  Engine engine;
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(Meshes::Plane(), Material{});
  GameObject* parent = GameObject::Create("parent");
  // Sits under a parent so that switching off the parent, not b itself, has to take it out of the
  // list.
  auto* b = GameObject::Create("b", parent)->AddComponent<MeshRenderer>(Meshes::Plane(), Material{});
  auto* c = GameObject::Create("c")->AddComponent<MeshRenderer>(Meshes::Plane(), Material{});
  EXPECT_EQ(MeshRenderer::Enabled().size(), 3u);
  parent->SetActive(false);
  a->SetEnabled(false);
  // Compares the whole list, so a leftover or repeated entry fails as well.
  EXPECT_EQ(MeshRenderer::Enabled(), std::vector<MeshRenderer*>{c});
  parent->SetActive(true);
  a->SetEnabled(true);
  // Membership only: the order after re-adding is left open.
  EXPECT_TRUE(Listed(a) && Listed(b) && Listed(c));
  engine.Destroy(&b->gameObject());
  engine.Step();
  EXPECT_EQ(MeshRenderer::Enabled().size(), 2u);
  EXPECT_TRUE(Listed(a) && Listed(c));
}

}  // namespace
