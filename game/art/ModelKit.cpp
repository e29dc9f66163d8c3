/*
 * Builds the town's people, buildings, plants, street furniture and ground out of scaled primitive
 * meshes. Each builder opens a root with Group at its parent's origin and hangs coloured pieces on
 * it with Part, so the caller places the whole prop by moving the returned root. Heights are
 * measured from the root's y = 0, which is street level. The flat builders end with NoShadows,
 * which works on the pieces already hung. The car bodies are assembled through the same Group and
 * Part, so a change to either reaches them too.
 */
#include "game/art/ModelKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

namespace game::ModelKit {
using namespace cs;
namespace {

using namespace Palette;

Material Solid(const glm::vec3& c) {
  return Material::Solid(c);
}

}  // namespace

GameObject* Group(GameObject* parent, const std::string& name, const glm::vec3& position) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().localPosition = position;
  return o;
}

// The scale sits on the part itself and would stretch anything hung below it, so parts are kept as
// leaves and jointed pieces hang from an unscaled Group.
GameObject* Part(GameObject* parent, const std::string& name, const MeshPtr& mesh, const Material& material,
                 const glm::vec3& position, const glm::vec3& scale, const glm::vec3& euler) {
  GameObject* o = Group(parent, name, position);
  o->transform().localScale = scale;
  o->transform().SetLocalEulerAngles(euler);
  o->AddComponent<MeshRenderer>(mesh, material);
  return o;
}

GameObject* Person(GameObject* parent, const PersonStyle& style, const std::string& name) {
  GameObject* person = Group(parent, name, {});
  for (float side : {-1.0f, 1.0f})
    Part(person, side < 0 ? "Leg_L" : "Leg_R", Meshes::Box(), Solid(style.trousers), {side * 0.11f, 0.42f, 0},
         {0.17f, 0.84f, 0.2f});
  Part(person, "Body", Meshes::TaperedBox(1.0f, 0.85f), Solid(style.shirt), {0, 1.13f, 0},
       {0.46f, 0.62f, 0.26f});
  Part(person, "Head", Meshes::Sphere(5, 8), Solid(style.skin), {0, 1.6f, 0}, glm::vec3(0.3f));
  Part(person, "Hair", Meshes::Sphere(4, 8), Solid(style.hair), {0, 1.68f, -0.02f}, {0.31f, 0.18f, 0.31f});
  // Each arm is a group whose origin is the shoulder, 1.4 m up, with sleeve and hand below it;
  // turning the group swings the whole arm from there. The hand begins at -0.29 m, exactly where
  // the sleeve ends.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* arm = Group(person, side < 0 ? "Arm_L" : "Arm_R", {side * 0.31f, 1.4f, 0});
    Part(arm, "Sleeve", Meshes::Box(), Solid(style.shirt), {0, -0.14f, 0}, {0.13f, 0.3f, 0.15f});
    Part(arm, "Hand", Meshes::Box(), Solid(style.skin), {0, -0.44f, 0}, {0.11f, 0.3f, 0.12f});
  }
  return person;
}

GameObject* Building(GameObject* parent, const BuildingStyle& style, const std::string& name) {
  constexpr float kFloor = 3.0f;
  GameObject* b = Group(parent, name, {});
  // The walls keep at least one storey even when floors is zero or negative; the window loops use
  // the raw count and then add no panes.
  float w = style.width, d = style.depth, h = kFloor * static_cast<float>(std::max(style.floors, 1));
  Part(b, "Walls", Meshes::Box(), Solid(style.wall), {0, h * 0.5f, 0}, {w, h, d});
  Part(b, "Roof", Meshes::Box(), Solid(style.roof), {0, h + 0.15f, 0}, {w + 0.3f, 0.3f, d + 0.3f});
  Part(b, "Door", Meshes::Box(), Solid(kWood), {0, 1.1f, d * 0.5f + 0.03f}, {1.3f, 2.2f, 0.08f});
  Material glass = Material::Solid(kSky);
  glass.emissive = kSky * 0.25f;  // a little sky in the panes keeps them bright in the shade
  // Replaces the daytime glass entirely, its sky glow included.
  if (style.litWindows) glass = Material::Glow(kLampLight * 0.85f);
  // One row of windows per floor on each side; the door takes the middle of the ground floor at +Z.
  auto windows = [&](float faceWidth, float offset, bool alongX, float sign, bool front) {
    // Panes are spread evenly, one for each full 2.4 m of face and at least one. A 10 m face gets
    // 4, centred at -3.75, -1.25, 1.25 and 3.75.
    int count = std::max(1, static_cast<int>(faceWidth / 2.4f));
    for (int f = 0; f < style.floors; ++f)
      for (int i = 0; i < count; ++i) {
        float along =
            -faceWidth * 0.5f + faceWidth * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // 1.2 m is half the door (0.65) plus half a pane (0.55), so panes nearer the middle would
        // overlap the door. An 8 m front has 3 panes and loses its centre one; a 10 m front keeps
        // all 4. Widening the door or the panes means raising this limit.
        if (front && f == 0 && std::abs(along) < 1.2f) continue;
        glm::vec3 pos{alongX ? along : sign * offset, kFloor * (static_cast<float>(f) + 0.55f),
                      alongX ? sign * offset : along};
        // The thin side of the pane must face out of the wall, so width and thickness swap between
        // the X and Z faces.
        glm::vec3 size = alongX ? glm::vec3(1.1f, 1.3f, 0.08f) : glm::vec3(0.08f, 1.3f, 1.1f);
        Part(b, "Window", Meshes::Box(), glass, pos, size);
      }
  };
  windows(w, d * 0.5f + 0.02f, true, 1.0f, true);
  windows(w, d * 0.5f + 0.02f, true, -1.0f, false);
  windows(d, w * 0.5f + 0.02f, false, 1.0f, false);
  windows(d, w * 0.5f + 0.02f, false, -1.0f, false);
  return b;
}

GameObject* Tree(GameObject* parent, float size, const std::string& name) {
  GameObject* t = Group(parent, name, {});
  // Scaling the root about its origin at the trunk's foot keeps a tree of any size standing on the
  // ground.
  t->transform().localScale = glm::vec3(size);
  Part(t, "Trunk", Meshes::Cylinder(7), Solid(kWood), {0, 0.9f, 0}, {0.32f, 1.8f, 0.32f});
  Part(t, "Crown", Meshes::Sphere(5, 8), Solid(kLeaf), {0, 2.6f, 0}, {2.4f, 2.2f, 2.4f});
  Part(t, "CrownTop", Meshes::Sphere(5, 8), Solid(kGreen), {0.25f, 3.4f, 0.1f}, {1.5f, 1.4f, 1.5f});
  return t;
}

GameObject* PineTree(GameObject* parent, float size, const std::string& name) {
  GameObject* t = Group(parent, name, {});
  t->transform().localScale = glm::vec3(size);
  Part(t, "Trunk", Meshes::Cylinder(6), Solid(kWood), {0, 0.6f, 0}, {0.3f, 1.2f, 0.3f});
  Part(t, "Lower", Meshes::Cone(8), Solid(kLeaf), {0, 1.9f, 0}, {2.2f, 1.9f, 2.2f});
  Part(t, "Upper", Meshes::Cone(8), Solid(kLeaf * 1.1f), {0, 3.1f, 0}, {1.6f, 1.7f, 1.6f});
  return t;
}

GameObject* TrafficCone(GameObject* parent, const std::string& name) {
  GameObject* c = Group(parent, name, {});
  Part(c, "Base", Meshes::Box(), Solid(kOrange * 0.8f), {0, 0.025f, 0}, {0.5f, 0.05f, 0.5f});
  Part(c, "Cone", Meshes::Cylinder(12, 0.08f), Solid(kOrange), {0, 0.4f, 0}, {0.42f, 0.7f, 0.42f});
  // The white band follows the cone's taper between 0.35 m and 0.5 m, a hair proud of its surface.
  auto radius = [](float y) { return 0.21f - (y - 0.05f) / 0.7f * (0.21f - 0.0336f); };
  float r0 = radius(0.35f) * 1.04f, r1 = radius(0.5f) * 1.04f;
  // The scale sets the lower radius to r0, about 0.140, and the mesh's top radius is given as a
  // share of it, so the top comes out at r1, about 0.100.
  Part(c, "Band", Meshes::Cylinder(12, 0.5f * r1 / r0), Solid(kWhite), {0, 0.425f, 0},
       {2 * r0, 0.15f, 2 * r0});
  return c;
}

GameObject* Barrier(GameObject* parent, const std::string& name) {
  GameObject* b = Group(parent, name, {});
  for (float side : {-1.0f, 1.0f}) {
    Part(b, "Post", Meshes::Box(), Solid(kGrey), {side * 0.9f, 0.5f, 0}, {0.1f, 1.0f, 0.1f});
    Part(b, "Foot", Meshes::Box(), Solid(kDark), {side * 0.9f, 0.04f, 0}, {0.16f, 0.08f, 0.6f});
  }
  constexpr int kStripes = 5;
  for (int i = 0; i < kStripes; ++i) {
    // Five boards 0.4 m wide, centred from -0.8 to 0.8, fill the 2 m exactly; the odd count puts
    // red at both ends.
    float x = -1.0f + 2.0f * (static_cast<float>(i) + 0.5f) / kStripes;
    Part(b, "Stripe", Meshes::Box(), Solid(i % 2 ? kWhite : kRed), {x, 0.78f, 0.07f},
         {2.0f / kStripes, 0.26f, 0.05f});
  }
  return b;
}

GameObject* Barrel(GameObject* parent, const glm::vec3& color, const std::string& name) {
  GameObject* b = Group(parent, name, {});
  Part(b, "Drum", Meshes::Cylinder(14), Solid(color), {0, 0.45f, 0}, {0.6f, 0.9f, 0.6f});
  for (float y : {0.25f, 0.65f})
    Part(b, "Band", Meshes::Cylinder(14), Solid(kWhite), {0, y, 0}, {0.62f, 0.08f, 0.62f});
  return b;
}

GameObject* StreetLamp(GameObject* parent, const std::string& name) {
  GameObject* l = Group(parent, name, {});
  Part(l, "Foot", Meshes::Cylinder(8), Solid(kDark), {0, 0.15f, 0}, {0.35f, 0.3f, 0.35f});
  Part(l, "Pole", Meshes::Cylinder(8), Solid(kGrey), {0, 2.4f, 0}, {0.14f, 4.8f, 0.14f});
  Part(l, "Arm", Meshes::Box(), Solid(kGrey), {0, 4.75f, 0.55f}, {0.1f, 0.1f, 1.2f});
  Part(l, "Head", Meshes::TaperedBox(0.6f, 0.6f), Solid(kDark), {0, 4.72f, 1.15f}, {0.5f, 0.2f, 0.7f});
  // The bulb only looks lit: its material glows, but no light is added to the scene here.
  Part(l, "Bulb", Meshes::Box(), Material::Glow({1.0f, 0.93f, 0.65f}), {0, 4.6f, 1.15f}, {0.4f, 0.04f, 0.6f});
  return l;
}

// Flat ground throws no shadow worth drawing: leaving it out of the shadow map saves filling it.
void NoShadows(GameObject* root) {
  std::vector<MeshRenderer*> parts;
  root->GetComponentsInChildren(parts, true);
  for (MeshRenderer* p : parts) p->castShadows = false;
}

GameObject* Road(GameObject* parent, float length, float width, const std::string& name) {
  GameObject* r = Group(parent, name, {});
  Part(r, "Asphalt", Meshes::Box(), Solid(kAsphalt), {0, -0.05f, 0}, {width, 0.1f, length});
  for (float side : {-1.0f, 1.0f}) {
    Part(r, "Pavement", Meshes::Box(), Solid(kGrey * 1.2f), {side * (width * 0.5f + 1.0f), 0.06f, 0},
         {2.0f, 0.12f, length});
    Part(r, "Kerb", Meshes::Box(), Solid(kWhite), {side * (width * 0.5f + 0.06f), 0.08f, 0},
         {0.12f, 0.16f, length});
  }
  constexpr float kDash = 2.0f, kGap = 2.0f;
  // Starts with a gap and lays only whole dashes: a 20 m road gets 5, the first from -8 to -6 and
  // the last ending at 10. Lengths that are multiples of 4 m therefore join end to end without
  // breaking the pattern, and a road under 4 m gets no dash.
  for (float z = -length * 0.5f + kGap; z + kDash <= length * 0.5f; z += kDash + kGap)
    Part(r, "Line", Meshes::Box(), Solid(kWhite), {0, 0.005f, z + kDash * 0.5f}, {0.18f, 0.01f, kDash});
  NoShadows(r);
  return r;
}

GameObject* Patch(GameObject* parent, float width, float length, const glm::vec3& color,
                  const std::string& name) {
  GameObject* p = Group(parent, name, {});
  // The top lies at 9 mm, clear of asphalt at 0 and just under a road's dashes at 10 mm. Patches
  // share this height, so overlapping ones of different colours would flicker.
  Part(p, "Surface", Meshes::Box(), Solid(color), {0, 0.004f, 0}, {width, 0.01f, length});
  NoShadows(p);
  return p;
}

GameObject* Ground(GameObject* parent, float size, const glm::vec3& color, const std::string& name) {
  GameObject* g = Group(parent, name, {});
  // The grass tops out 5 cm below street level, so roads and patches laid over it never share its
  // surface.
  Part(g, "Grass", Meshes::Box(), Solid(color), {0, -0.15f, 0}, {size, 0.2f, size});
  NoShadows(g);
  return g;
}

}  // namespace game::ModelKit
