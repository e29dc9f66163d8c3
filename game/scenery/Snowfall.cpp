#include "game/scenery/Snowfall.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "game/art/ModelKit.h"

namespace game {

void Snowfall::Start() {
  cs::Material flake = cs::Material::Glow(ModelKit::Palette::kSnow);
  for (int i = 0; i < kFlakes; ++i) {
    // Spread evenly by low-discrepancy steps, leaving the game's random sequence alone.
    auto spread = [i](float step) { return std::fmod(static_cast<float>(i) * step, 1.0f); };
    glm::vec3 at{(spread(0.6180340f) * 2.0f - 1.0f) * kReach, spread(0.7548777f) * kHeight,
                 (spread(0.5698403f) * 2.0f - 1.0f) * kReach};
    cs::GameObject* o =
        ModelKit::Part(&gameObject(), "Flake", cs::Meshes::Box(), flake, at, glm::vec3(0.07f));
    o->GetComponent<cs::MeshRenderer>()->castShadows = false;
    flakes_.push_back(o);
    places_.push_back(at);
  }
}

void Snowfall::Update() {
  cs::Camera* camera = cs::Camera::Active(cs::Engine::Current());
  if (!camera) return;
  float dt = cs::Time::deltaTime();
  time_ += dt;
  glm::vec3 eye = camera->transform().position();
  auto wrap = [](float v) { return v - 2.0f * kReach * std::floor((v + kReach) / (2.0f * kReach)); };
  for (std::size_t i = 0; i < flakes_.size(); ++i) {
    glm::vec3& p = places_[i];
    p.y -= kFallSpeed * dt;
    if (p.y < 0.0f) p.y += kHeight;
    // A slow sway, each flake on its own phase.
    p.x += 0.3f * std::sin(time_ * 0.9f + static_cast<float>(i)) * dt;
    // Kept in the box around the eye: one that falls behind comes back in ahead.
    p.x = eye.x + wrap(p.x - eye.x);
    p.z = eye.z + wrap(p.z - eye.z);
    if (cs::GameObject* f = flakes_[i].get()) f->transform().localPosition = p;
  }
}

}  // namespace game
