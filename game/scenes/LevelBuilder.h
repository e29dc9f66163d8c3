#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace cs {
class BoxCollider;
class GameObject;
}  // namespace cs

namespace game {

struct GroundPose;
struct HurdleData;
struct LevelData;
struct StreetsData;

// The parts levels and endless pieces are both made of.
namespace scenery {
void Place(cs::GameObject* o, const GroundPose& pose);
cs::GameObject* Node(cs::GameObject* parent, const std::string& name, const GroundPose& pose);
cs::BoxCollider* Box(cs::GameObject* o, glm::vec3 size, glm::vec3 center, bool trigger);
void BuildHurdle(cs::GameObject* parent, const HurdleData& h);
// A tagged trigger volume standing on the ground with a visible look.
cs::GameObject* BuildMarker(cs::GameObject* parent, const std::string& name, const std::string& tag,
                            const glm::vec3& at, float heading, glm::vec3 volume, const cs::Material& look,
                            glm::vec3 lookScale);
// Roads, ground patches, walls, props, buildings, trees, lamps and hurdles (under a "Hurdles"
// child) with their colliders; at night the lamps shine and the windows glow.
void BuildStreets(cs::GameObject* root, const StreetsData& streets, bool night = false);
// Whether p lies in a house, a wall, a prop or a hurdle of `streets`, with `margin` to spare.
bool Solid(const StreetsData& streets, glm::vec3 p, float margin);
// The heading of the leg of `route` nearest to `p`, `fallback` for a route of one point.
float RouteHeading(const std::vector<glm::vec3>& route, const glm::vec3& p, float fallback);
// A checkpoint standing across a 10 m road facing `heading`.
cs::GameObject* BuildCheckPoint(cs::GameObject* parent, const std::string& name, const glm::vec3& at,
                                float heading);
cs::GameObject* BuildFuelCan(cs::GameObject* parent, const std::string& name, const glm::vec3& at);
}  // namespace scenery

// Builds one level of the gameplay scene under `parent`, switched off: its ground, streets and
// buildings, its hurdles, markers, gates, traffic and parking bay, and its Level and LevelRoute;
// then `then`, if any, on its root.
cs::GameObject* BuildLevel(cs::GameObject* parent, int number, const LevelData& data,
                           const std::function<void(cs::GameObject&)>& then = nullptr);
// The same level as its root and Level alone, the rest (and `then`) built by Level::BuildContent
// when it is first switched on: a scene that plays one level need not build the other nine.
cs::GameObject* BuildLevelShell(cs::GameObject* parent, int number, const LevelData& data,
                                std::function<void(cs::GameObject&)> then);

}  // namespace game
