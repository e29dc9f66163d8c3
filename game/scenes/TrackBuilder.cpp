/*
 * Turns track data into game objects, one root per piece. BuildTracks builds no piece itself: it
 * stores a template for each one and creates the endless markers, and a template lays out its
 * piece when called with a parent. Pieces are laid out in local space from z = 0 to their exit,
 * where nextPoint is placed for the spawn event.
 */
#include "game/scenes/TrackBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Meshes.h"
#include "game/art/ModelKit.h"
#include "game/bot/TrackRoute.h"
#include "game/content/TrackCatalog.h"
#include "game/scenes/LevelBuilder.h"
#include "game/session/BossModeProperties.h"
#include "game/session/GameManager.h"
#include "game/session/SpawnNextTrackEvent.h"

namespace game {
namespace {

using cs::GameObject;
using cs::Material;
using namespace scenery;
namespace Kit = ModelKit;
namespace Palette = ModelKit::Palette;

// A solid block drawn as it collides: ground slabs, water, decks, walls.
GameObject* Slab(GameObject* parent, const std::string& name, const glm::vec3& color, const glm::vec3& center,
                 const glm::vec3& size, float heading = 0.0f) {
  GameObject* o =
      Kit::Part(parent, name, cs::Meshes::Box(), Material::Solid(color), center, size, {0.0f, heading, 0.0f});
  Box(o, glm::vec3(1.0f), glm::vec3(0.0f), false);
  return o;
}

// The ground of the piece from its entry to its exit, cut where it has gaps, with water below them.
void BuildGround(GameObject* root, const TrackData& t) {
  // One straight strip covers the sideways shift of the whole piece. With a ground width of 40 and
  // an exit at x = 10, it is 50 wide around x = 5, from -20 to 30, which holds 20 either side of
  // both the entry and the exit.
  float x = t.exit.x / 2, width = t.groundWidth + std::abs(t.exit.x);
  // Start of the next slab. Gaps must be sorted by z and must not overlap: a gap from 30 to 40 in
  // a piece 100 long gives slabs 0 to 30 and 40 to 100.
  float from = 0.0f;
  // The grass is drawn a little under the road it carries; the car drives on its collider at 0.
  auto slab = [&](float to) {
    // A gap that touches the entry or the exit leaves no ground on that side, so no empty slab is
    // made. The drawn top lies at -0.05 and the collider's offset of 0.05 lifts its top to 0.
    if (to > from)
      Slab(root, "Ground", t.groundColor, {x, -0.55f, (from + to) / 2}, {width, 1.0f, to - from})
          ->GetComponent<cs::BoxCollider>()
          ->center = {0.0f, 0.05f, 0.0f};
  };
  for (const glm::vec2& gap : t.gaps) {
    slab(gap.x);
    // The water is a solid slab too, with its top at -6.
    Slab(root, "Water", Palette::kBlue, {x, -6.5f, (gap.x + gap.y) / 2}, {width, 1.0f, gap.y - gap.x});
    from = gap.y;
  }
  slab(t.exit.z);
}

void BuildTunnel(GameObject* root, const TunnelData& u) {
  GameObject* o = GameObject::Create("Tunnel", root);
  Place(o, u.pose);
  constexpr float kHeight = 6.0f;
  // Each wall is 1 thick and centred half a unit outside the width, so the tunnel's width is the
  // clear space between the walls.
  for (float side : {-1.0f, 1.0f})
    Slab(o, "Wall", Palette::kGrey, {side * (u.width / 2 + 0.5f), kHeight / 2, 0.0f},
         {1.0f, kHeight, u.length});
  Kit::Part(o, "Roof", cs::Meshes::Box(), Material::Solid(Palette::kGrey * 0.8f),
            {0.0f, kHeight + 0.5f, 0.0f}, {u.width + 2.0f, 1.0f, u.length});
  Kit::Part(o, "Hill", cs::Meshes::TaperedBox(0.6f, 0.8f), Material::Solid(Palette::kLeaf),
            {0.0f, kHeight + 3.0f, 0.0f}, {u.width + 14.0f, 5.0f, u.length});
}

void BuildDeck(GameObject* root, const DeckData& d) {
  GameObject* o = GameObject::Create("Deck", root);
  Place(o, d.pose);
  // The deck's height is that of its driving surface, so the slab's centre sits half a thickness
  // lower.
  Slab(o, "Surface", Palette::kAsphalt, {0.0f, d.height - d.thickness / 2, 0.0f},
       {d.width, d.thickness, d.length});
  for (float side : {-1.0f, 1.0f})
    Kit::Part(o, "Rail", cs::Meshes::Box(), Material::Solid(Palette::kRed),
              {side * (d.width / 2 - 0.1f), d.height + 0.45f, 0.0f}, {0.2f, 0.9f, d.length});
}

void BuildRamp(GameObject* root, const RampData& r) {
  GameObject* o = GameObject::Create("Ramp", root);
  Place(o, r.pose);
  if (r.base > 0.0f) Slab(o, "Base", Palette::kGrey, {0.0f, r.base / 2, 0.0f}, {r.width, r.base, r.length});
  // The ramp's height is measured from its pose and includes the base. With a height of 3 and a
  // base of 1, the wedge is 2 tall, centred at 2, and peaks at 3.
  float rise = r.height - r.base;
  GameObject* wedge = Kit::Part(o, "Wedge", cs::Meshes::Ramp(), Material::Solid(Palette::kYellow),
                                {0.0f, r.base + rise / 2, 0.0f}, {r.width, rise, r.length});
  // Corners of a unit wedge that rises towards +z: b0 to b3 are the bottom and t2 and t3 lie above
  // b2 and b3. The eight triangles are the slope, the tall end, two sides and the bottom, all
  // wound counter-clockwise seen from outside; keep that order when editing them.
  glm::vec3 b0{-0.5f, -0.5f, -0.5f}, b1{0.5f, -0.5f, -0.5f}, b2{0.5f, -0.5f, 0.5f}, b3{-0.5f, -0.5f, 0.5f};
  glm::vec3 t2{0.5f, 0.5f, 0.5f}, t3{-0.5f, 0.5f, 0.5f};
  wedge->AddComponent<cs::MeshCollider>()->SetTriangles(
      {b0, t3, t2, b0, t2, b1, b2, t2, t3, b2, t3, b3, b1, t2, b2, b3, t3, b0, b0, b1, b2, b0, b2, b3});
}

float Heading(const TrackData& t, const glm::vec3& p) {
  return RouteHeading(t.route, p, 0.0f);
}

GameObject* BuildTrack(GameObject* parent, const TrackData& t) {
  GameObject* root = GameObject::Create(t.name, parent);
  BuildGround(root, t);
  BuildStreets(root, t);
  for (const TunnelData& u : t.tunnels) BuildTunnel(root, u);
  for (const DeckData& d : t.decks) BuildDeck(root, d);
  for (const RampData& r : t.ramps) BuildRamp(root, r);
  for (std::size_t i = 0; i < t.fuelCans.size(); ++i)
    BuildFuelCan(root, "FuelCan" + std::to_string(i + 1), t.fuelCans[i]);

  root->AddComponent<TrackRoute>()->points = t.route;
  GameObject* trigger = GameObject::Create("SpawnTrigger", root);
  Place(trigger, {t.spawn, Heading(t, t.spawn)});
  // The volume is centred 3 up and is 6 high, so it stands on the ground, turned to the route's
  // heading at that point.
  Box(trigger, {16.0f, 6.0f, 2.0f}, {0.0f, 3.0f, 0.0f}, true);
  auto* spawn = trigger->AddComponent<SpawnNextTrackEvent>();
  GameObject* next = GameObject::Create("nextPoint", root);
  next->transform().localPosition = t.exit;
  spawn->nextPoint = next;
  if (t.checkpoint)
    spawn->checkPoint = BuildCheckPoint(root, "CheckPoint", *t.checkpoint, Heading(t, *t.checkpoint));
  if (t.boss) {
    auto* boss = root->AddComponent<BossModeProperties>();
    // Every mode other than RampJumps becomes Bridges, so a new boss mode needs its own case here.
    boss->mode = t.boss->mode == BossData::Mode::RampJumps ? BossMode::RampJumps : BossMode::Bridges;
    boss->timeToCross = t.boss->timeToCross;
  }
  return root;
}

}  // namespace

void BuildTracks(GameManager& gm, const std::vector<TrackData>& tracks) {
  for (const TrackData& t : tracks) {
    // The template outlives this loop and perhaps the caller's vector, so it holds its own copy of
    // the data, shared between copies of the template.
    auto data = std::make_shared<const TrackData>(t);
    gm.endless.trackPrefabs.push_back([data](GameObject* parent) { return BuildTrack(parent, *data); });
  }
  GameObject* markers = GameObject::Create("EndlessMarkers");
  gm.endless.startingPointEndless = GameObject::Create("startingPointEndless", markers);
  // The first piece starts behind the car, so the car lands on it short of its spawn trigger.
  gm.endless.trackStartingPoint = GameObject::Create("trackStartingPoint", markers);
  gm.endless.trackStartingPoint->transform().localPosition = {0.0f, 0.0f, -8.0f};
}

}  // namespace game
