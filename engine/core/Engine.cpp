/*
 * Owns the scenes and their objects, and drives the life of each component frame by frame. A
 * component enters through Register, is woken by Activate, at once or when the outermost build
 * ends, is started by RunStarts and is then called from the phase lists by Step. Scene loads and
 * destroys are only noted when asked for; Step carries them out at the end of the frame, when no
 * component code is running. The frame lists hold raw pointers, so ProcessDestroys takes dead
 * components out of them before freeing memory. One engine exists at a time and is reached through
 * Current.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <unordered_set>

#include "engine/core/LaunchTrace.h"
#include "engine/core/Log.h"

namespace cs {

Engine* Engine::current_ = nullptr;

Engine::Engine() : routines_(clock_) {
  if (current_) {
    Log::Error("a second Engine was created while one is running");
    std::abort();
  }
  current_ = this;
  // Both scenes carry -1 because neither comes from the build list. The unnamed active scene gives
  // CreateObject a place for objects made before the first load.
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  active_ = std::make_unique<Scene>("", -1);
}

// The scenes go first, so OnDisable and OnDestroy still find the systems in place. current_ is
// cleared last, so code run by the earlier steps can still call Current.
Engine::~Engine() {
  Unload(*active_);
  Unload(*persistent_);
  routines_.Clear();
  tearingDown_ = true;
  systemOf_.clear();
  systems_.clear();
  current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no Engine is running");
  return *current_;
}

// --- scenes

void Engine::RegisterScene(SceneDef def) {
  sceneDefs_.push_back(std::move(def));
}

// With duplicate names the first one registered wins. An unknown name gives -1, which callers test
// for.
int Engine::BuildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < sceneDefs_.size(); ++i)
    if (sceneDefs_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Engine::LoadScene(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("LoadScene: no scene named '" + name + "' in the build list");
    return;
  }
  LoadScene(index);
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("LoadScene: no scene at build position " + std::to_string(buildIndex));
    return;
  }
  // Only noted here, since the caller may be a component of the scene that is about to go. Of
  // several requests in one frame the last one wins.
  pendingScene_ = buildIndex;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) Log::Error("LoadSceneAsync: no scene named '" + name + "' in the build list");
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= SceneCount()) return op;  // never completes, like a missing scene
  // One asynchronous load is tracked at a time; a new one takes the place of the one before, which
  // is then no longer advanced.
  asyncOp_ = op;
  asyncScene_ = buildIndex;
  // The loader is a factory: called once here, it returns the step that TickAsyncLoad calls each
  // frame for a fraction done. A scene without a loader counts as prepared at the first tick.
  auto& loader = sceneDefs_[buildIndex].loader;
  asyncStep_ = loader ? loader() : nullptr;
  return op;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Scenes own whole trees, so asking for a child moves its root and everything under it.
  GameObject* root = object->Root();
  Scene* from = root->scene();
  if (from == persistent_.get()) return;
  if (auto owned = from->Release(root)) persistent_->Adopt(std::move(owned));
}

void Engine::TickAsyncLoad() {
  if (!asyncOp_ || asyncOp_->isDone) return;
  MarkFrameBusy();
  // A step that reports 0.5 shows as progress 0.45, and the max below keeps progress from running
  // backwards. While activation is held back the step goes on being called every frame, so it must
  // cope with calls after it has returned 1.
  float done = asyncStep_ ? std::clamp(asyncStep_(), 0.0f, 1.0f) : 1.0f;
  asyncOp_->progress = std::max(asyncOp_->progress, 0.9f * done);
  if (done >= 1.0f && asyncOp_->allowSceneActivation) pendingScene_ = asyncScene_;
}

void Engine::ProcessSceneChange() {
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  // Cleared before any scene code runs, so a LoadScene called during the unload or the build is
  // kept and takes effect at the end of the next frame.
  pendingScene_ = -1;
  MarkFrameBusy();
  Unload(*active_);
  for (auto& s : systems_) s->OnSceneUnloaded();
  active_ = std::make_unique<Scene>(sceneDefs_[index].name, index);
  if (sceneDefs_[index].build) {
    // Holds back every Awake until the whole scene is built, so an Awake can look up objects that
    // are created after its own.
    BeginBuild();
    sceneDefs_[index].build();
    EndBuild();
    if (LaunchTrace::on()) LaunchTrace::Mark("scene-" + sceneDefs_[index].name);
  }
  // Matched by scene index: a plain LoadScene of the same scene completes the operation too, while
  // a change to another scene leaves it waiting.
  if (asyncOp_ && asyncScene_ == index) {
    asyncOp_->progress = 1.0f;
    asyncOp_->isDone = true;
    asyncOp_.reset();
    asyncStep_ = nullptr;
  }
}

void Engine::Unload(Scene& scene) {
  // Destroy only queues, so the list of roots does not change under this loop; ProcessDestroys
  // then frees them.
  for (auto& root : scene.roots()) Destroy(root.get());
  ProcessDestroys();
}

// --- objects

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  // A child joins its parent's scene, so anything created under a persistent object is persistent
  // as well.
  Scene* scene = parent ? parent->scene() : active_.get();
  auto obj = std::make_unique<GameObject>(std::move(name), scene);
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy();
    parent->children_.push_back(std::move(obj));
  } else {
    scene->Adopt(std::move(obj));
  }
  return raw;
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
  BeginBuild();
  GameObject* root = prefab(parent);
  EndBuild();
  return root;
}

void Engine::Register(Component* c) {
  c->order_ = nextOrder_++;
  components_.push_back(c);
  if (c->typeId_ >= bucketOfType_.size()) bucketOfType_.resize(c->typeId_ + 1, nullptr);
  // The table is indexed by type id and grows to fit: id 7 makes it 8 long. It points into
  // buckets_, whose entries are held by unique_ptr, so the pointers stay good when buckets_ grows.
  TypeBucket*& bucket = bucketOfType_[c->typeId_];
  if (!bucket) bucket = buckets_.emplace_back(std::make_unique<TypeBucket>()).get();
  bucket->members.push_back(c);
  // During a build the component waits for EndBuild. Outside one it wakes at once, unless its
  // object is inactive, in which case it stays asleep.
  if (buildDepth_ > 0)
    awakeQueue_.push_back(c);
  else if (c->owner_->activeInHierarchy())
    Activate(c);
}

void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Taken out first because an Awake may instantiate a prefab, and that nested build fills and
  // empties awakeQueue_ itself while this loop runs.
  std::vector<Component*> queue;
  queue.swap(awakeQueue_);
  for (Component* c : queue)
    if (c->IsAlive() && c->owner_->activeInHierarchy()) Activate(c);
}

void Engine::Activate(Component* c) {
  if (!c->awoken_) {
    if (buildDepth_ > 0) return;  // waits in the build's awake queue
    // Set before the call, so an Awake that leads back here does not run twice. Awake does not
    // depend on enabled_; only OnEnable below does.
    c->awoken_ = true;
    c->Awake();
    startQueue_.push_back(c);
  }
  // Tested after Awake, which may have disabled the component or switched its object off.
  // enabledCalled_ pairs each OnEnable with one OnDisable.
  if (c->IsAlive() && c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void Engine::Deactivate(Component* c) {
  if (!c->awoken_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  // Routines end here, but pending Invoke calls are left alone; ProcessDestroys cancels those.
  routines_.StopAll(c);
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || !object->IsAlive()) return;
  // The delay runs on game time, so it stretches with timeScale and stands still at 0. Step checks
  // it at the end of each frame.
  if (delay > 0.0f) {
    delayedDestroys_.push_back({object, clock_.time + delay});
    return;
  }
  object->destroyPending_ = true;
  destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (component && component->IsAlive()) componentDestroyQueue_.push_back(component);
}

namespace {
// Each object once, even when queued twice or inside another queued tree.
void CollectTree(GameObject* o, std::vector<GameObject*>& out, std::unordered_set<GameObject*>& seen) {
  // If a child is queued before its parent, the child's tree is collected first and the parent's
  // walk then passes over it.
  if (!seen.insert(o).second) return;
  out.push_back(o);
  for (auto& c : o->children()) CollectTree(c.get(), out, seen);
}
}  // namespace

void Engine::ProcessDestroys() {
  // An OnDisable or OnDestroy may destroy more objects; they land in the emptied queues and are
  // handled by another pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    auto comps = std::move(componentDestroyQueue_);
    destroyQueue_.clear();
    componentDestroyQueue_.clear();

    // 1. OnDisable and OnDestroy while everything is still in place.
    std::vector<Component*> dying;
    for (auto& ref : comps)
      if (Component* c = ref.get()) dying.push_back(c);
    std::vector<GameObject*> trees;
    std::unordered_set<GameObject*> seen;
    for (auto& ref : objects) {
      GameObject* o = ref.get();
      if (!o) continue;
      std::size_t before = trees.size();
      CollectTree(o, trees, seen);
      for (std::size_t i = before; i < trees.size(); ++i)
        for (auto& c : trees[i]->components()) dying.push_back(c.get());
    }
    for (Component* c : dying) {
      // A component destroyed by itself in the same frame as its object is listed twice; MarkDead
      // below makes the second turn do nothing.
      if (!c->IsAlive()) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      routines_.StopAll(c);
      routines_.CancelInvoke(c, nullptr);
      // A component that never woke gets no OnDestroy, as it had no Awake to undo.
      if (c->awoken_) c->OnDestroy();
      c->MarkDead();
    }
    // Marked only after all the callbacks, so each of them still finds its own object alive.
    for (GameObject* o : trees) o->MarkDead();

    // 2. Drop them from the frame lists before their memory goes.
    auto dead = [](Component* c) { return !c->IsAlive(); };
    std::erase_if(components_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    for (auto& bucket : buckets_) std::erase_if(bucket->members, dead);
    std::erase_if(startQueue_, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(awakeQueue_, [](Component* c) { return !c->IsAlive(); });

    // 3. Free them: detached components, then whole trees from their parents or scenes.
    for (Component* c : dying) {
      auto& list = c->owner_->components_;
      if (c->owner_->IsAlive())
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Only the tops are released, since freeing a parent frees its children. If a parent and its
    // child were both queued, the child's parent is dead by now and the child is left to it.
    std::vector<GameObject*> roots;
    for (GameObject* o : trees)
      if (!o->parent_ || o->parent_->IsAlive()) roots.push_back(o);
    for (GameObject* o : roots) {
      if (o->parent_) {
        auto& sib = o->parent_->children_;
        std::erase_if(sib, [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
      } else {
        o->scene_->Release(o);  // the returned owner frees it here
      }
    }
  }
}

void Engine::RunStarts() {
  // Index loop: a Start may create components, which join the queue and start in this pass.
  // Those still switched off keep their places, packed to the front, without a new list a frame.
  std::size_t waiting = 0;
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c->IsAlive() || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      // `waiting` never passes i, so this overwrites only entries already looked at. A queue of
      // off, on, off ends as the two that are off, in their old order.
      startQueue_[waiting++] = c;
      continue;
    }
    c->started_ = true;
    // Joins all three phase lists, as it isn't known yet which phases are overridden; RunPhase
    // drops it from the others after one call.
    JoinPhases(c);
    c->Start();
  }
  startQueue_.resize(waiting);
}

void Engine::JoinPhases(Component* c) {
  // Mostly the newest component, so mostly an append; otherwise its place in creation order.
  auto join = [c](std::vector<Component*>& list) {
    if (list.empty() || list.back()->order_ < c->order_) {
      list.push_back(c);
      return;
    }
    // A component switched on late goes back to its place by age: order 5 joining a list of 3 and
    // 9 lands between them.
    auto at = std::upper_bound(list.begin(), list.end(), c,
                               [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    list.insert(at, c);
  };
  join(updaters_);
  join(lateUpdaters_);
  join(fixedUpdaters_);
}

GameObject* Engine::Find(const std::string& name) const {
  GameObject* found = nullptr;
  std::function<bool(GameObject&)> walk = [&](GameObject& o) {
    // An inactive object hides everything below it from the search, even children that are
    // themselves switched on.
    if (!o.activeInHierarchy() || !o.IsAlive()) return false;
    if (o.name() == name) {
      found = &o;
      return true;
    }
    for (auto& c : o.children())
      if (walk(*c)) return true;
    return false;
  };
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& r : s->roots())
      if (walk(*r)) return found;
  return nullptr;
}

GameObject* Engine::FindPath(const std::string& path) const {
  std::size_t slash = path.find('/');
  if (slash == std::string::npos) return Find(path);
  std::string rootName = path.substr(0, slash);
  // Unlike a search by bare name, this also matches an inactive root. When several roots share the
  // name, the next is tried if the rest of the path is not found under this one.
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& r : s->roots())
      if (r->name() == rootName && r->IsAlive())
        if (GameObject* o = r->FindPath(path.substr(slash + 1))) return o;
  return nullptr;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.IsAlive()) return;
    visit(o);
    // Goes by index and asks for the size each time, so a visitor may add children without
    // breaking the walk, and they are visited too.
    for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
  };
  for (Scene* s : {persistent_.get(), active_.get()})
    for (std::size_t i = 0; i < s->roots().size(); ++i) walk(*s->roots()[i]);
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    // The walk can't be stopped early, so the first match is kept and later ones are ignored.
    // Persistent objects come before those of the active scene.
    if (!found && o.activeInHierarchy() && o.tag() == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
  });
  return out;
}

// --- frames

template <class Call>
void Engine::RunPhase(std::vector<Component*>& list, unsigned skipFlag, Call call) {
  // Components created during the phase wait for the next frame, as they always have.
  bool dropped = false;
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (!c->started_ || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
    call(c);
    // The flag is set by the base class's empty method, so an override that calls the base version
    // is also dropped from the phase after this frame.
    dropped |= (c->skipsPhases_ & skipFlag) != 0;
  }
  if (dropped) std::erase_if(list, [skipFlag](Component* c) { return (c->skipsPhases_ & skipFlag) != 0; });
}

void Engine::Step(double realDelta) {
  // 1. Clocks.
  clock_.frameCount++;
  clock_.unscaledDeltaTime = realDelta;
  clock_.unscaledTime += realDelta;
  // Caps how far game time moves in one slow frame: a 0.5 s frame at scale 1 adds 0.1 s here but
  // the full 0.5 s to unscaledTime.
  clock_.deltaTime = std::min(realDelta, Clock::kMaxDelta) * clock_.timeScale;
  clock_.time += clock_.deltaTime;

  // 2. Input and pointer events.
  for (auto& s : systems_) s->BeginFrame();

  // 3. Fixed steps: FixedUpdate, physics, trigger events.
  clock_.fixedAccumulator += clock_.deltaTime;
  // At scale 1 a capped frame of 0.1 s brings five fixed steps, and a very short frame may bring
  // none. The slack lets a step run when rounding leaves the accumulator a hair under 0.02; the
  // remainder carries over.
  while (clock_.fixedAccumulator >= Clock::kFixedDelta - 1e-9) {
    clock_.fixedAccumulator -= Clock::kFixedDelta;
    clock_.fixedTime += Clock::kFixedDelta;
    clock_.inFixedStep = true;
    // Run before each fixed step, so a component created in one FixedUpdate is started before the
    // next.
    RunStarts();
    RunPhase(fixedUpdaters_, Component::kSkipsFixedUpdate, [](Component* c) { c->FixedUpdate(); });
    Enter(FramePhase::Physics);
    for (auto& s : systems_) s->FixedStep(Clock::kFixedDelta);
    Enter(FramePhase::Logic);
    clock_.inFixedStep = false;
  }

  // 4. Update, then routines whose waits have ended, then due delayed calls.
  RunStarts();
  RunPhase(updaters_, Component::kSkipsUpdate, [](Component* c) { c->Update(); });
  routines_.ResumeFrameWaits();
  routines_.RunDueInvokes();

  // 5. LateUpdate.
  RunPhase(lateUpdaters_, Component::kSkipsLateUpdate, [](Component* c) { c->LateUpdate(); });
  for (auto& s : systems_) s->AfterLateUpdate();

  // 6. Render.
  Enter(FramePhase::Draw);
  for (auto& s : systems_) s->Render();
  Enter(FramePhase::Logic);

  // 7. End of frame: EndOfFrame waits, destroys, the scene change, saving.
  routines_.ResumeEndOfFrame();
  for (auto& d : delayedDestroys_)
    if (d.object && d.due <= clock_.time) {
      Destroy(d.object.get());
      d.object = nullptr;
    }
  // Drops the entries just queued for destruction, and those whose object reference is already
  // null.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
  ProcessDestroys();
  // Comes before ProcessSceneChange so that a load which finishes now is swapped in during this
  // same frame.
  TickAsyncLoad();
  ProcessSceneChange();
  for (auto& s : systems_) s->EndFrame();
}

void Engine::RunFor(double realSeconds) {
  double end = clock_.unscaledTime + realSeconds - 1e-9;
  while (clock_.unscaledTime < end && !quitRequested_) Step();
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double maxRealSeconds) {
  double end = clock_.unscaledTime + maxRealSeconds;
  // Asked before the first frame, so a condition that is already true costs none, and asked once
  // more after the last frame before time runs out. A quit request ends the wait with false.
  while (!predicate()) {
    if (clock_.unscaledTime >= end || quitRequested_) return false;
    Step();
  }
  return true;
}

}  // namespace cs
