/*
 * Puts one material from matList on every live sticker renderer; an out-of-range index changes
 * nothing.
 */
#include "game/scenery/Stickers.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void Stickers::StickersTexturesChange(int index) {
  if (index < 0 || index >= static_cast<int>(matList.size())) return;
  for (auto& sticker : stickersList)
    if (auto* r = sticker.get()) r->material = matList[index];
}

}  // namespace game
