/*
 * Checks how an image limits its fill amount and takes its size from its picture, and how sprites
 * are built from raw pixels. The image tests need an engine to hold their objects, while the
 * sprite test runs without one. Bad input is expected to be clamped or refused with null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace cs;

namespace {

TEST(Image, FillAmountIsClampedToZeroToOne) {
  Engine engine;
  auto* image = GameObject::Create("bar")->AddComponent<Image>();
  struct Case {
    float set, want;
  };
  // NaN is listed because comparisons with it are false, so a plain min/max clamp could let it
  // through; it has to become 0.
  for (Case c : {Case{0.25f, 0.25f}, Case{1.003f, 1.0f}, Case{-0.5f, 0.0f}, Case{1e9f, 1.0f},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
    image->SetFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.want) << "set " << c.set;
  }
  // A timer raised in small steps reaches exactly 1, so "full" can be compared for equality.
  image->SetFillAmount(0.0f);
  // 400 steps of 0.003 add up to 1.2, so the sum passes 1 and the clamp has to hold it there.
  for (int i = 0; i < 400; ++i) image->SetFillAmount(image->fillAmount() + 0.003f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST(Image, NativeSizeFollowsThePictureWhateverTheAnchors) {
  Engine engine;
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* rt = RectTransform::Create("icon", engine.Find("Canvas"));
  rt->anchorMin = {0, 0};
  rt->anchorMax = {0.5f, 1};  // stretched: sizeDelta alone is not the size
  auto* image = rt->gameObject().AddComponent<Image>();
  image->SetNativeSize();  // no picture: nothing changes
  EXPECT_EQ(rt->sizeDelta, glm::vec2(100));
  image->sprite = Sprite::Solid(64, 32, {255, 0, 0, 255});
  // The anchors already span half the canvas, so sizeDelta has to become the picture's size less
  // that span for size() to be 64 by 32.
  image->SetNativeSize();
  EXPECT_EQ(rt->size(), glm::vec2(64, 32));
}

TEST(Sprite, CreateChecksThePixelBufferAndGivesUniqueIds) {
  // 2 x 2 pixels at four bytes each need 16, so 15 is one short. A zero width is refused even
  // though an empty buffer would match it.
  EXPECT_EQ(Sprite::Create(2, 2, std::vector<std::uint8_t>(15)), nullptr);
  EXPECT_EQ(Sprite::Create(0, 2, {}), nullptr);
  auto a = Sprite::Solid(2, 1, {1, 2, 3, 4});
  auto b = Sprite::Solid(2, 1, {1, 2, 3, 4});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->id, b->id);
  EXPECT_EQ(a->pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 1, 2, 3, 4}));
}

}  // namespace
