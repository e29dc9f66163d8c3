/*
 * Turns a level's data into game objects: ground, streets, hurdles, gates, traffic, the bay and
 * the markers a run passes through. Every level starts as a switched-off root carrying its Level
 * and LevelLook; the content is then added either at once or by a closure stored in
 * Level::content, and the caller's `then` runs after it in both cases. Solid things get plain box
 * colliders, while hurdles and markers get trigger boxes and a tag. The size tables behind the
 * prop, hurdle and building colliders also answer Solid, so sight tests agree with what was built.
 */
#include "game/scenes/LevelBuilder.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TrafficVehicle.h"
#include "engine/render/Meshes.h"
#include "engine/render/PointLight.h"
#include "engine/tween/TweenRotation.h"
#include "game/art/ModelKit.h"
#include "game/bot/LevelRoute.h"
#include "game/content/LevelCatalog.h"
#include "game/scenery/LevelLook.h"
#include "game/scenery/Snowfall.h"
#include "game/scenes/BayBuilder.h"
#include "game/session/Level.h"
#include "game/vehicle/EngineNote.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/TrafficController.h"

namespace game {
namespace scenery {

using cs::GameObject;
using cs::Material;
namespace Kit = ModelKit;
namespace Palette = ModelKit::Palette;

// Traffic hums under the player's own engine and only nearby.
constexpr float kTrafficLoudness = 0.35f;
constexpr float kTrafficHearingRange = 35.0f;  // m

// Overwrites the whole local position and rotation, so any adjustment has to come after it. The
// pose is relative to the parent, while Solid reads the same numbers as they stand; the two agree
// only as long as the parents stay unmoved and unturned.
void Place(GameObject* o, const GroundPose& pose) {
  o->transform().localPosition = pose.position;
  o->transform().SetLocalEulerAngles({0.0f, pose.heading, 0.0f});
}

GameObject* Node(GameObject* parent, const std::string& name, const GroundPose& pose) {
  GameObject* o = GameObject::Create(name, parent);
  Place(o, pose);
  return o;
}

// `size` is the full extent and `center` is relative to the object's origin. Origins lie on the
// ground, so callers pass half the height as the centre to stand the box on it.
cs::BoxCollider* Box(GameObject* o, glm::vec3 size, glm::vec3 center, bool trigger) {
  auto* box = o->AddComponent<cs::BoxCollider>();
  box->size = size;
  box->center = center;
  box->isTrigger = trigger;
  return box;
}

// Width, height and length in the object's own axes, with length along the heading. Both
// BuildHurdle and Solid read this table, so a change here moves the colliders and the intro's
// sight tests together.
glm::vec3 HurdleSize(HurdleData::Kind kind) {
  switch (kind) {
    case HurdleData::Kind::Cone:
      return {0.6f, 0.8f, 0.6f};
    case HurdleData::Kind::Barrel:
      return {0.7f, 1.0f, 0.7f};
    case HurdleData::Kind::Barrier:
      return {2.0f, 1.1f, 0.4f};
    case HurdleData::Kind::ParkedCar:
      return {1.84f, 1.55f, 4.4f};
  }
  return glm::vec3(1.0f);
}

void BuildHurdle(GameObject* parent, const HurdleData& h) {
  GameObject* o = nullptr;
  glm::vec3 size = HurdleSize(h.kind);
  switch (h.kind) {
    case HurdleData::Kind::Cone:
      o = Kit::TrafficCone(parent, "Cone");
      break;
    case HurdleData::Kind::Barrel:
      o = Kit::Barrel(parent, h.color, "Barrel");
      break;
    case HurdleData::Kind::Barrier:
      o = Kit::Barrier(parent, "Barrier");
      break;
    case HurdleData::Kind::ParkedCar:
      o = Kit::Car(parent, h.color, "ParkedCar");
      // A parked car is solid as well: touching it fails the run, and nothing drives through it.
      Box(o, size, {0.0f, size.y / 2, 0.0f}, false);
      // The trigger must stick out past the solid box, or the car would be stopped at its face
      // without overlapping it. It grows by 0.08 m on each side: 1.84 by 4.4 m becomes 2.0 by 4.56
      // m. The height stays the same.
      size += glm::vec3(0.16f, 0.0f, 0.16f);
      break;
  }
  Place(o, h.pose);
  o->SetTag("Hurdles");
  Box(o, size, {0.0f, size.y / 2, 0.0f}, true);
}

// The trigger `volume` and the visible `lookScale` are independent, so a marker can be flat on the
// road and still catch a whole car. The look floats 0.02 m above the ground to keep its underside
// off the surface: a slab 0.04 m high is centred at 0.04 m.
GameObject* BuildMarker(GameObject* parent, const std::string& name, const std::string& tag,
                        const glm::vec3& at, float heading, glm::vec3 volume, const Material& look,
                        glm::vec3 lookScale) {
  GameObject* o = Node(parent, name, {at, heading});
  o->SetTag(tag);
  Box(o, volume, {0.0f, volume.y / 2, 0.0f}, true);
  Kit::Part(o, "Look", cs::Meshes::Box(), look, {0.0f, lookScale.y / 2 + 0.02f, 0.0f}, lookScale);
  return o;
}

void BuildPatch(GameObject* root, const PatchData& p) {
  GameObject* o = Kit::Patch(root, p.width, p.length, p.color, p.water ? "Water" : "Patch");
  // Has to precede the lift below, since Place would reset the height. A strip 0.3 m wide ends up
  // 6 mm above its pose, and a patch at least 0.5 m both ways stays level with it.
  Place(o, p.pose);
  // Paint lies on the areas it marks, so narrow strips sit a hair higher than the rest.
  o->transform().localPosition.y += std::min(p.width, p.length) < 0.5f ? 0.006f : 0.0f;
}

// Shared by BuildProp's collider and Solid, so it must follow the models if their dimensions
// change.
glm::vec3 PropSize(PropData::Kind kind) {
  switch (kind) {
    case PropData::Kind::Container:
      return {2.4f, 2.6f, 6.0f};
    case PropData::Kind::Crate:
      return glm::vec3(1.2f);
    case PropData::Kind::Bollard:
      return {0.35f, 0.9f, 0.35f};
    case PropData::Kind::Bench:
      return {1.8f, 1.0f, 0.5f};
    case PropData::Kind::Bin:
      return {0.7f, 1.2f, 0.7f};
    case PropData::Kind::Planter:
      return {2.0f, 1.0f, 1.0f};
  }
  return glm::vec3(1.0f);
}

GameObject* BuildProp(GameObject* root, const PropData& p) {
  GameObject* o = nullptr;
  switch (p.kind) {
    case PropData::Kind::Container:
      o = Kit::Container(root, p.color);
      break;
    case PropData::Kind::Crate:
      o = Kit::Crate(root);
      break;
    case PropData::Kind::Bollard:
      o = Kit::Bollard(root);
      break;
    case PropData::Kind::Bench:
      o = Kit::Bench(root);
      break;
    case PropData::Kind::Bin:
      o = Kit::Bin(root, p.color);
      break;
    case PropData::Kind::Planter:
      o = Kit::Planter(root, p.color);
      break;
  }
  Place(o, p.pose);
  glm::vec3 size = PropSize(p.kind);
  Box(o, size, {0.0f, size.y / 2, 0.0f}, false);
  return o;
}

// Three metres a floor, so four floors make 12 m. The model is given the floor count instead, and
// the collider and Solid rely on this figure matching it.
float BuildingHeight(const BuildingData& b) {
  return 3.0f * static_cast<float>(b.floors);
}

void BuildStreets(GameObject* root, const StreetsData& l, bool night) {
  for (const RoadData& r : l.roads) Place(Kit::Road(root, r.length, r.width, "Road"), r.pose);
  for (const PatchData& p : l.patches) BuildPatch(root, p);
  for (const WallData& w : l.walls) {
    GameObject* o = Kit::Wall(root, w.length, w.height, w.thickness, w.color);
    Place(o, w.pose);
    // Walls run along their heading: thickness lies on x and length on z, the same order Solid
    // uses.
    Box(o, {w.thickness, w.height, w.length}, {0.0f, w.height / 2, 0.0f}, false);
  }
  for (const PropData& p : l.props) BuildProp(root, p);
  for (const BuildingData& b : l.buildings) {
    GameObject* o = Kit::Building(root, {b.width, b.depth, b.floors, b.wall, b.roof, night}, "Building");
    Place(o, b.pose);
    float height = BuildingHeight(b);
    Box(o, {b.width, height, b.depth}, {0.0f, height / 2, 0.0f}, false);
  }
  for (const glm::vec3& t : l.trees) {
    GameObject* o = Kit::Tree(root, 1.0f, "Tree");
    o->transform().localPosition = t;
    // Only a column 0.5 m across is solid, so a car can pass close beside the tree.
    Box(o, {0.5f, 3.0f, 0.5f}, {0.0f, 1.5f, 0.0f}, false);
  }
  for (const glm::vec3& t : l.pines) {
    GameObject* o = Kit::PineTree(root, 1.2f, "PineTree");
    o->transform().localPosition = t;
    Box(o, {0.5f, 3.0f, 0.5f}, {0.0f, 1.5f, 0.0f}, false);
  }
  for (const GroundPose& p : l.lamps) {
    GameObject* o = Kit::StreetLamp(root, "StreetLamp");
    Place(o, p);
    Box(o, {0.3f, 4.8f, 0.3f}, {0.0f, 2.4f, 0.0f}, false);
    // By day the lamp is finished here; whatever follows in this loop exists only at night.
    if (!night) continue;
    // Under the head, over the road the arm reaches across.
    GameObject* glow = Kit::Group(o, "LampLight", {0.0f, 4.4f, 1.15f});
    auto* light = glow->AddComponent<cs::PointLight>();
    light->color = Palette::kLampLight;
    light->intensity = 1.6f;
    light->range = 13.0f;
  }
  GameObject* hurdles = GameObject::Create("Hurdles", root);
  for (const HurdleData& h : l.hurdles) BuildHurdle(hurdles, h);
  // Over the edge is the end of the run: water is a hurdle the car drives into.
  for (const PatchData& p : l.patches) {
    // A second pass over the patches: the visible water was laid with the others above, and this
    // adds the trigger from the ground up to 1 m over the same area.
    if (!p.water) continue;
    GameObject* edge = Node(hurdles, "WaterEdge", p.pose);
    edge->SetTag("Hurdles");
    Box(edge, {p.width, 1.0f, p.length}, {0.0f, 0.5f, 0.0f}, true);
  }
}

// Tells whether `p` lies in a building, wall, prop or hurdle widened by `margin`; trees, pines,
// lamps and water are not tested. The offset is turned back by the heading into the box's own
// axes: at heading 90, a point 5 m away along world x gives z = 5, along the box's length. Height
// is compared with p.y itself and has no lower limit, so boxes are taken to stand at ground level
// 0 and a point below one counts as inside.
bool Solid(const StreetsData& streets, glm::vec3 p, float margin) {
  auto inBox = [&](const GroundPose& pose, glm::vec3 size) {
    float h = glm::radians(pose.heading);
    glm::vec3 d = p - pose.position;
    float x = d.x * std::cos(h) - d.z * std::sin(h);
    float z = d.x * std::sin(h) + d.z * std::cos(h);
    return std::abs(x) < size.x / 2 + margin && std::abs(z) < size.z / 2 + margin && p.y < size.y + margin;
  };
  for (const BuildingData& b : streets.buildings)
    if (inBox(b.pose, {b.width, BuildingHeight(b), b.depth})) return true;
  for (const WallData& w : streets.walls)
    if (inBox(w.pose, {w.thickness, w.height, w.length})) return true;
  for (const PropData& prop : streets.props)
    if (inBox(prop.pose, PropSize(prop.kind))) return true;
  for (const HurdleData& h : streets.hurdles)
    if (inBox(h.pose, HurdleSize(h.kind))) return true;
  return false;
}

// Takes the direction of the segment nearest to `p`. On the route (0,0,0), (0,0,20), (20,0,20),
// the point (10,0,21) is 1 m from the second leg and about 10 m from the first, so the result is
// 90. On equal distances the earlier leg wins: the corner itself gives 0. A route of fewer than
// two points returns `fallback`.
float RouteHeading(const std::vector<glm::vec3>& route, const glm::vec3& p, float fallback) {
  float best = 1e9f, heading = fallback;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    glm::vec3 a = route[i], b = route[i + 1], ab = b - a;
    // The clamp keeps the nearest point on the segment rather than on its endless line, and the
    // floor of 1e-6 prevents a division by zero when two route points coincide.
    float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    float d = glm::distance(p, a + ab * t);
    if (d < best) {
      best = d;
      heading = glm::degrees(std::atan2(ab.x, ab.z));
    }
  }
  return heading;
}

// The trigger is 10 m wide but only 2 m deep, so `heading` has to follow the road for it to span
// the lanes.
GameObject* BuildCheckPoint(GameObject* parent, const std::string& name, const glm::vec3& at, float heading) {
  return BuildMarker(parent, name, "CheckPoint", at, heading, {10.0f, 4.0f, 2.0f},
                     Material::Glass(Palette::kYellow, 0.45f), {9.0f, 3.0f, 0.2f});
}

// The trigger is larger than the can on every side, so a car collects it without having to hit the
// model exactly.
GameObject* BuildFuelCan(GameObject* parent, const std::string& name, const glm::vec3& at) {
  return BuildMarker(parent, name, "FuelCan", at, 0.0f, {1.2f, 1.2f, 1.2f}, Material::Solid(Palette::kRed),
                     {0.5f, 0.7f, 0.35f});
}

}  // namespace scenery

namespace {

using namespace scenery;

using cs::GameObject;
using cs::Material;
namespace Kit = ModelKit;
namespace Palette = ModelKit::Palette;

// The heading of the route where it passes `p`, so checkpoints stand across the road and a car
// respawned at one faces the way on.
float RouteHeading(const LevelData& l, const glm::vec3& p) {
  // Start and bay are always included, so even a level without waypoints has one segment to take a
  // heading from.
  std::vector<glm::vec3> route{l.start.position};
  route.insert(route.end(), l.waypoints.begin(), l.waypoints.end());
  route.push_back(l.bay.pose.position);
  return scenery::RouteHeading(route, p, l.start.heading);
}

void BuildGate(GameObject* parent, const GateData& g) {
  GameObject* o = Node(parent, "Gate", g.pose);
  // The volume reaches well ahead of the arms, so they are up before the car gets there.
  Box(o, {g.width, 4.0f, 16.0f}, {0.0f, 2.0f, 0.0f}, true);
  auto* gate = o->AddComponent<Gate>();
  for (float side : {-1.0f, 1.0f}) {
    Kit::Part(o, "Post", cs::Meshes::Box(), Material::Solid(Palette::kGrey), {side * g.width / 2, 0.6f, 0.0f},
              {0.3f, 1.2f, 0.3f});
    GameObject* arm = GameObject::Create(side < 0 ? "GateArm_L" : "GateArm_R", o);
    // The arm's origin sits at the post so that it turns there, and the boom hangs off it toward
    // the middle. For a gate 8 m wide the pivots are at x = ±4 and each boom is 3.8 m long,
    // centred 2 m inward, which leaves a 0.2 m gap between the tips.
    arm->transform().localPosition = {side * g.width / 2, 1.1f, 0.0f};
    Kit::Part(arm, "Boom", cs::Meshes::Box(), Material::Solid(Palette::kRed),
              {-side * g.width / 4, 0.0f, 0.0f}, {g.width / 2 - 0.2f, 0.15f, 0.12f});
    auto* swing = arm->AddComponent<cs::TweenRotation>();
    swing->from = glm::vec3(0.0f);
    swing->to = {0.0f, 0.0f, side * 80.0f};
    swing->duration = 0.6f;
    gate->gate.push_back(swing);
  }
}

// The route needs at least two points: the car is placed on the first and faces the second. A
// first leg along +x gives a heading of 90.
void BuildTraffic(GameObject* parent, const TrafficData& t) {
  glm::vec3 dir = t.route[1] - t.route[0];
  GameObject* o = Node(parent, "TrafficCar", {t.route[0], glm::degrees(std::atan2(dir.x, dir.z))});
  Kit::Car(o, t.color, "Model");
  auto* vehicle = o->AddComponent<cs::TrafficVehicle>();
  vehicle->waypoints = t.route;
  vehicle->speed = t.speed;
  o->AddComponent<TrafficController>();
  EngineNote::AddTo(o, kTrafficLoudness, kTrafficHearingRange);
}

// The switched-off root and its Level.
GameObject* BuildLevelRoot(GameObject* parent, int number, const LevelData& l) {
  // Time, reward and look are set here rather than with the content, so a shell already carries
  // them before anything else in it is built.
  GameObject* root = GameObject::Create("Level" + std::to_string(number), parent);
  root->SetActive(false);
  auto* level = root->AddComponent<Level>();
  level->time = l.time;
  level->coinReward = l.coinReward;
  root->AddComponent<LevelLook>()->look = l.look;
  return root;
}

// Everything else, in the order the objects have always been made: update order follows it.
void BuildLevelContent(GameObject* root, const LevelData& l) {
  // Relies on BuildLevelRoot having added the Level. The start and ending nodes are assigned only
  // here, so in a shell they are not set until its content has been built.
  auto* level = root->GetComponent<Level>();
  level->vehiclePos = Node(root, "vehiclePos", l.start);
  level->endingPos = Node(root, "endingPos", l.bay.pose);

  GameObject* ground = Kit::Ground(root, l.groundSize, l.groundColor, "Ground");
  // The box is 1 m thick and centred half a metre down, which puts its top at height 0, where
  // everything else stands.
  Box(ground, {l.groundSize, 1.0f, l.groundSize}, {0.0f, -0.5f, 0.0f}, false);
  BuildStreets(root, l, l.look.night);
  if (l.look.snow) GameObject::Create("Snowfall", root)->AddComponent<Snowfall>();
  for (const GateData& g : l.gates) BuildGate(root, g);
  for (const TrafficData& t : l.traffic) BuildTraffic(root, t);
  // Built before the LevelRoute below, which keeps a pointer to it.
  GameObject* bay = BuildBay(root, l.bay);
  if (l.destination)
    BuildMarker(root, "FinalDestination", "FinalDestination", l.destination->position, l.destination->heading,
                {6.0f, 4.0f, 6.0f}, Material::Glass(Palette::kGreen, 0.5f), {5.0f, 0.05f, 5.0f});

  auto* route = root->AddComponent<LevelRoute>();
  route->points = l.waypoints;
  route->bayCenter = l.bay.pose.position;
  route->reverseIn = l.bay.reverse;
  route->bay = bay;
  // Markers are added in waypoint order, so markers[i] belongs to points[i], although the object
  // names count from 1.
  GameObject* markers = GameObject::Create("Waypoints", root);
  for (std::size_t i = 0; i < l.waypoints.size(); ++i)
    route->markers.push_back(BuildMarker(markers, "Waypoint" + std::to_string(i + 1), "GreenPointer",
                                         l.waypoints[i], RouteHeading(l, l.waypoints[i]), {6.0f, 4.0f, 6.0f},
                                         Material::Glow(Palette::kGreen), {1.2f, 0.04f, 1.2f}));
  for (std::size_t i = 0; i < l.checkpoints.size(); ++i)
    BuildCheckPoint(root, "CheckPoint" + std::to_string(i + 1), l.checkpoints[i],
                    RouteHeading(l, l.checkpoints[i]));
  for (std::size_t i = 0; i < l.fuelCans.size(); ++i)
    BuildFuelCan(root, "FuelCan" + std::to_string(i + 1), l.fuelCans[i]);
}

}  // namespace

// `then` runs once the content exists, so it can search the root for what was built, as the
// gameplay scene does to find the bays. It may be empty. The root is returned still switched off.
GameObject* BuildLevel(GameObject* parent, int number, const LevelData& l,
                       const std::function<void(GameObject&)>& then) {
  GameObject* root = BuildLevelRoot(parent, number, l);
  BuildLevelContent(root, l);
  if (then) then(*root);
  return root;
}

GameObject* BuildLevelShell(GameObject* parent, int number, const LevelData& l,
                            std::function<void(GameObject&)> then) {
  GameObject* root = BuildLevelRoot(parent, number, l);
  cs::Ref<GameObject> at = root;
  // The closure runs later, so it holds its own copy of the level data and of `then`, and does
  // nothing if the root is gone by that time. It keeps no record of having run: each call builds a
  // full set of content.
  root->GetComponent<Level>()->content = [at, l, then = std::move(then)] {
    if (!at) return;
    BuildLevelContent(at.get(), l);
    if (then) then(*at);
  };
  return root;
}

}  // namespace game
