#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A place on the ground and the way it faces: heading in degrees about +Y, 0 along +Z, 90 along +X.
struct GroundPose {
  glm::vec3 position{0.0f};
  float heading = 0.0f;
};

// The parking bay; `pose.heading` is the way a car parked in it faces. A reverse bay is backed into.
struct BayData {
  GroundPose pose;
  float width = 4.0f;
  float length = 6.5f;
  bool reverse = false;
};

struct HurdleData {
  enum class Kind { Cone, Barrel, Barrier, ParkedCar };
  Kind kind = Kind::Cone;
  GroundPose pose;
  glm::vec3 color{1.0f};
};

struct GateData {
  GroundPose pose;  // the car passes through along the heading
  float width = 10.0f;
};

struct TrafficData {
  std::vector<glm::vec3> route;
  float speed = 30.0f;  // km/h
  glm::vec3 color{1.0f};
};

struct RoadData {
  GroundPose pose;
  float length = 40.0f;
  float width = 10.0f;
};

struct BuildingData {
  GroundPose pose;
  float width = 10.0f;
  float depth = 8.0f;
  int floors = 3;
  glm::vec3 wall{1.0f};
  glm::vec3 roof{1.0f};
};

// Streets, houses and obstacles, as levels and endless pieces both carry them.
struct StreetsData {
  std::vector<HurdleData> hurdles;
  std::vector<RoadData> roads;
  std::vector<BuildingData> buildings;
  std::vector<glm::vec3> trees;
  std::vector<GroundPose> lamps;
};

// One level of content/levels.json: its rules, its route and its scenery.
struct LevelData : StreetsData {
  std::string name;
  float time = 100.0f;
  int coinReward = 3000;
  GroundPose start;
  BayData bay;
  std::optional<GroundPose> destination;  // a drop-off volume that ends the level on contact
  std::vector<glm::vec3> waypoints;       // the guide arrow's markers, in driving order
  std::vector<glm::vec3> checkpoints;
  std::vector<glm::vec3> fuelCans;
  std::vector<GateData> gates;
  std::vector<TrafficData> traffic;
  float groundSize = 200.0f;
  glm::vec3 groundColor{0.4f, 0.7f, 0.3f};
};

class JsonFields;
// Readers shared by the content files: a pose {"at": [x, z], "heading": degrees}, and the optional
// lists "hurdles", "roads", "buildings", "trees" and "lamps" of an entry.
GroundPose ReadPose(const JsonFields& f);
void ReadStreets(const JsonFields& f, StreetsData& out);

// Reads the levels file. Throws ContentError naming the file, the level and the field.
class LevelCatalog {
 public:
  static std::vector<LevelData> Load(const std::string& path);
};

}  // namespace game
