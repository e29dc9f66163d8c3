#include "engine/physics/TriggerEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace cs {

namespace {

// Hidden, disabled, out of the world or about to be destroyed: it takes no part any more.
bool Gone(const Collider* c) {
  if (!c || !c->IsAlive() || !c->isActiveAndEnabled()) return true;
  for (const GameObject* o = &c->gameObject(); o; o = o->parent())
    if (o->IsDestroyPending()) return true;
  return false;
}

bool Apart(const glm::vec3& aLo, const glm::vec3& aHi, const glm::vec3& bLo, const glm::vec3& bHi) {
  return glm::any(glm::greaterThan(aLo, bHi)) || glm::any(glm::greaterThan(bLo, aHi));
}

bool SphereInBox(const glm::vec3& centre, float radius, const WorldBox& b) {
  glm::vec3 d = centre - b.center;
  float dist2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float t = glm::dot(d, b.axes[i]);
    float out = std::fabs(t) - b.halfExtents[i];
    if (out > 0.0f) dist2 += out * out;
  }
  return dist2 <= radius * radius;
}

// Separating axes of two oriented boxes: their 3 + 3 face normals and the 9 edge cross products.
bool BoxesOverlap(const WorldBox& a, const WorldBox& b) {
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;  // parallel edges give a null cross product
    }
  glm::vec3 d = b.center - a.center;
  float ta[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const glm::vec3& ha = a.halfExtents;
  const glm::vec3& hb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
    if (std::fabs(ta[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
    if (std::fabs(glm::dot(d, b.axes[j])) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      if (std::fabs(ta[i2] * r[i1][j] - ta[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// A sphere's box has its centre and, as half extent, its radius.
bool Overlap(const Collider& a, const Collider& b) {
  if (Apart(a.worldLow(), a.worldHigh(), b.worldLow(), b.worldHigh())) return false;
  const WorldBox& ab = a.worldBox();
  const WorldBox& bb = b.worldBox();
  bool aSphere = a.IsSphere(), bSphere = b.IsSphere();
  if (aSphere && bSphere) {
    glm::vec3 d = ab.center - bb.center;
    float reach = ab.halfExtents.x + bb.halfExtents.x;
    return glm::dot(d, d) <= reach * reach;
  }
  if (aSphere) return SphereInBox(ab.center, ab.halfExtents.x, bb);
  if (bSphere) return SphereInBox(bb.center, bb.halfExtents.x, ab);
  return BoxesOverlap(ab, bb);
}

enum class Kind { Enter, Stay, Exit };

// To the components of `self`'s object, and of its body's object when that is another one.
void SendSide(Kind kind, Collider* self, Collider* other) {
  GameObject* receivers[2] = {&self->gameObject(), nullptr};
  if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != receivers[0])
    receivers[1] = &body->gameObject();
  for (GameObject* o : receivers) {
    if (!o) continue;
    std::vector<Ref<Component>> targets;
    for (auto& c : o->components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      switch (kind) {
        case Kind::Enter:
          c->OnTriggerEnter(*other);
          break;
        case Kind::Stay:
          c->OnTriggerStay(*other);
          break;
        case Kind::Exit:
          c->OnTriggerExit(*other);
          break;
      }
    }
  }
}

// An event under way reaches every receiver, even when one of them hides or destroys a side;
// only the events after it are dropped.
void Send(Kind kind, Collider* a, Collider* b) {
  SendSide(kind, a, b);
  SendSide(kind, b, a);
}

}  // namespace

void TriggerEvents::Update(const std::vector<Collider*>& colliders) {
  // At least one side of a pair moves with a body, so still colliders away from everything that
  // moves are out at once; of the rest, a moving trigger meets everything, a still one what moves.
  moving_.clear();
  still_.clear();
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  for (Collider* c : colliders) {
    if (Gone(c) || !c->attachedRigidbody()) continue;
    moving_.push_back(c);
    lo = glm::min(lo, c->worldLow());
    hi = glm::max(hi, c->worldHigh());
  }
  for (Collider* c : colliders)
    if (!c->attachedRigidbody() && !Apart(lo, hi, c->worldLow(), c->worldHigh()) && !Gone(c))
      still_.push_back(c);

  std::vector<std::pair<Key, Pair>> now;
  auto test = [&](Collider* t, Collider* o) {
    if (t == o || t->attachedRigidbody() == o->attachedRigidbody()) return;
    if (o->isTrigger && o->serial_ < t->serial_) return;  // seen from o's side
    if (!Overlap(*t, *o)) return;
    now.push_back({{t->serial_, o->serial_}, {t, o}});
  };
  for (Collider* t : moving_) {
    if (!t->isTrigger) continue;
    for (Collider* o : moving_) test(t, o);
    for (Collider* o : still_) test(t, o);
  }
  for (Collider* t : still_) {
    if (!t->isTrigger) continue;
    for (Collider* o : moving_) test(t, o);
  }
  std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

  struct Event {
    Kind kind;
    Ref<Collider> a, b;
  };
  std::vector<Event> exits, enters, stays;
  auto o = pairs_.begin();
  for (auto& [key, pair] : now) {
    for (; o != pairs_.end() && o->first < key; ++o)
      if (!Gone(o->second.a.get()) && !Gone(o->second.b.get()))
        exits.push_back({Kind::Exit, o->second.a, o->second.b});
    bool known = o != pairs_.end() && o->first == key;
    if (known)
      ++o;
    else
      enters.push_back({Kind::Enter, pair.a, pair.b});
    stays.push_back({Kind::Stay, pair.a, pair.b});
  }
  for (; o != pairs_.end(); ++o)
    if (!Gone(o->second.a.get()) && !Gone(o->second.b.get()))
      exits.push_back({Kind::Exit, o->second.a, o->second.b});
  pairs_ = std::move(now);

  for (auto* list : {&exits, &enters, &stays})
    for (Event& e : *list) {
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      if (!Gone(a) && !Gone(b)) Send(e.kind, a, b);
    }
}

void TriggerEvents::Forget(const Collider* c) {
  std::erase_if(pairs_,
                [c](const auto& p) { return p.first.first == c->serial_ || p.first.second == c->serial_; });
}

}  // namespace cs
