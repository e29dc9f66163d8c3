#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace cs {
class GameObject;
}

namespace game {

// The rules of the endless pool that need no scene: which piece comes first, the random draw and
// the settings under which no road can be laid.
class EndlessTrack {
 public:
  static constexpr int kMinPool = 3;

  // Uniform over 0 .. poolSize - 2, never `previous`: the pool's last entry only ever comes first.
  // Needs a pool of at least kMinPool.
  static int RandomTrack(int poolSize, int previous);
  // The last piece of the pool without a boss section, or -1.
  static int FirstPiece(const std::vector<cs::Ref<cs::GameObject>>& pool);
  // Why these settings cannot make a pool, or empty.
  static std::string CheckSettings(int amountToPool, std::size_t templates);
  // Why this pool cannot start a road, or empty.
  static std::string CheckPool(const std::vector<cs::Ref<cs::GameObject>>& pool);
};

}  // namespace game
