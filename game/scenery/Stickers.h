#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace cs {
class MeshRenderer;
}

namespace game {

// Interchangeable sticker looks for a car's sticker surfaces.
class Stickers : public cs::Component {
 public:
  std::vector<cs::Ref<cs::MeshRenderer>> stickersList;
  std::vector<cs::Material> matList;

  void StickersTexturesChange(int index);
};

}  // namespace game
