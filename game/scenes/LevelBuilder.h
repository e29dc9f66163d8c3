#pragma once

namespace cs {
class GameObject;
}

namespace game {

struct LevelData;

// Builds one level of the gameplay scene under `parent`, switched off: its ground, streets and
// buildings, its hurdles, markers, gates, traffic and parking bay, and its Level and LevelRoute.
cs::GameObject* BuildLevel(cs::GameObject* parent, int number, const LevelData& data);

}  // namespace game
