#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace cs {

// A scene of the build list: `build` creates its objects; `loader`, when set, does the loading
// work in slices: it makes a fresh step function per load, called once a frame, that returns how
// much of the work is done (0..1); an asynchronous load reports that as its progress.
struct SceneDef {
  std::string name;
  std::function<void()> build;
  std::function<std::function<float()>()> loader;
};

// A template: a function that builds an object tree under a parent and returns its root.
using Prefab = std::function<GameObject*(GameObject* parent)>;

// The one engine of a process: objects, scenes, clocks, routines and the plugged-in systems.
// Tests create one on the stack; game code reaches it through Current().
class Engine {
 public:
  static constexpr double kHeadlessStep = 1.0 / 60.0;
  static constexpr std::uint32_t kDefaultSeed = 12345u;  // tests and headless runs replay alike

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* Instance() { return current_; }

  // --- systems
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    systemOf_.clear();
    return ref;
  }
  // A system built by the caller, such as a back end chosen by the program.
  template <class T>
  T& AdoptSystem(std::unique_ptr<T> s) {
    T& ref = *s;
    systems_.push_back(std::move(s));
    systemOf_.clear();
    return ref;
  }
  // The first system that is a T. Asked many times a frame, so the answer is kept per type
  // until the systems change.
  template <class T>
  T* GetSystem() const {
    static const std::size_t slot = nextSystemSlot_++;
    if (slot < systemOf_.size() && systemOf_[slot].known) return static_cast<T*>(systemOf_[slot].system);
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    if (!tearingDown_) {
      if (slot >= systemOf_.size()) systemOf_.resize(slot + 1);
      systemOf_[slot] = {true, found};
    }
    return found;
  }

  // --- scenes
  void RegisterScene(SceneDef def);
  int SceneCount() const { return static_cast<int>(sceneDefs_.size()); }
  int BuildIndexOf(const std::string& name) const;
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  void DontDestroyOnLoad(GameObject* object);

  // --- objects
  GameObject* CreateObject(std::string name, GameObject* parent);
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  GameObject* Find(const std::string& name) const;  // first active object of that name
  GameObject* FindPath(const std::string& path) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // In the order the components were created. Components are kept by their exact type, so a
  // search looks only at the types that are a T, not at every component.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    Component* first = nullptr;
    for (const TypeBucket* b : BucketsOf<T>())
      for (Component* c : b->members)
        if (c->IsAlive() && (includeInactive || c->isActiveAndEnabled())) {
          if (!first || c->order_ < first->order_) first = c;
          break;
        }
    return first ? ComponentCast<T>(first) : nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    const std::vector<TypeBucket*>& buckets = BucketsOf<T>();
    for (const TypeBucket* b : buckets)
      for (Component* c : b->members)
        if (c->IsAlive() && (includeInactive || c->isActiveAndEnabled())) out.push_back(ComponentCast<T>(c));
    if (buckets.size() > 1)
      std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
        return static_cast<const Component*>(a)->order_ < static_cast<const Component*>(b)->order_;
      });
    return out;
  }
  // Visits every live object of the persistent and the active scene, depth first.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

  // --- time and frames
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  std::mt19937& rng() { return rng_; }
  RoutineScheduler& routines() { return routines_; }

  void Step(double realDelta);
  void Step() { Step(kHeadlessStep); }
  void RunFor(double realSeconds);
  // Steps until the predicate holds or maxRealSeconds have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& predicate, double maxRealSeconds);

  // Told where each frame's time goes (null: nobody asks).
  void SetFrameProbe(FrameProbe* probe) { probe_ = probe; }
  void MarkFrameBusy() {
    if (probe_) probe_->MarkBusy();
  }

  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  friend class GameObject;
  friend class Component;

  // Awake and OnEnable wait until a scene or a template has been built, so wiring is complete.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void Register(Component* c);
  void Activate(Component* c);    // Awake when first active, then OnEnable
  void Deactivate(Component* c);  // OnDisable, and its routines stop
  void DestroyNow(GameObject* object);
  void RunStarts();
  void JoinPhases(Component* c);  // a started component joins the per-frame lists
  void ProcessDestroys();
  void ProcessSceneChange();
  void TickAsyncLoad();
  void Unload(Scene& scene);
  void Enter(FramePhase phase) {
    if (probe_) probe_->Enter(phase);
  }
  // Runs one per-frame phase over the components that have it, dropping those found without it.
  template <class Call>
  void RunPhase(std::vector<Component*>& list, unsigned skipFlag, Call call);

  // The live components of one exact type, in creation order.
  struct TypeBucket {
    std::vector<Component*> members;
  };
  // Which buckets hold components that are a T, found by trying one member of each bucket; an
  // empty bucket is tried again once it has members.
  struct TypeQuery {
    std::size_t bucketsSeen = 0;
    std::vector<TypeBucket*> matching, undecided;
  };
  template <class T>
  const std::vector<TypeBucket*>& BucketsOf() const {
    static const std::size_t slot = nextQuerySlot_++;
    if (slot >= queries_.size()) queries_.resize(slot + 1);
    TypeQuery& q = queries_[slot];
    auto sort = [&q](TypeBucket* b) {
      if (b->members.empty())
        q.undecided.push_back(b);
      else if (ComponentCast<T>(b->members.front()))
        q.matching.push_back(b);
    };
    if (!q.undecided.empty()) {
      std::vector<TypeBucket*> retry;
      retry.swap(q.undecided);
      for (TypeBucket* b : retry) sort(b);
    }
    for (; q.bucketsSeen < buckets_.size(); ++q.bucketsSeen) sort(buckets_[q.bucketsSeen].get());
    return q.matching;
  }

  static Engine* current_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  struct KnownSystem {
    bool known = false;
    void* system = nullptr;  // a T* of the slot's type, or null when there is none
  };
  inline static std::atomic<std::size_t> nextSystemSlot_{0};  // one slot per type ever asked for
  mutable std::vector<KnownSystem> systemOf_;
  bool tearingDown_ = false;  // systems going: nothing is kept
  std::vector<SceneDef> sceneDefs_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  int pendingScene_ = -1;
  std::shared_ptr<AsyncOperation> asyncOp_;
  int asyncScene_ = -1;
  std::function<float()> asyncStep_;

  std::vector<Component*> components_;
  std::vector<std::unique_ptr<TypeBucket>> buckets_;
  std::vector<TypeBucket*> bucketOfType_;                    // by the component's type id
  inline static std::atomic<std::size_t> nextQuerySlot_{0};  // one slot per type ever searched for
  mutable std::vector<TypeQuery> queries_;
  std::uint64_t nextOrder_ = 0;
  // The started components still thought to override Update, LateUpdate, FixedUpdate, in
  // creation order. A component joins them when it starts, so the many that sit on inactive
  // objects (the levels not being played) cost the frame nothing.
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> awakeQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  int buildDepth_ = 0;
  bool componentsDirty_ = false;

  Clock clock_;
  std::mt19937 rng_{kDefaultSeed};
  RoutineScheduler routines_;
  bool quitRequested_ = false;
  FrameProbe* probe_ = nullptr;
};

}  // namespace cs
