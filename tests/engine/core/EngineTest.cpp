/*
 * An Engine is stepped by hand, and the tests check what happens in which frame and in which
 * order. Recorder components and a render probe append to one shared event list, which the tests
 * clear just before the part they compare. The same stepping drives routines, timed calls, scene
 * loads and deferred destruction. Further tests cover searches by name, tag and type, world
 * transforms, and the casts between components and interfaces. GameObject::Create is static and
 * Engine::Current gives the running engine, so each test has an Engine alive before it makes
 * objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace cs;

namespace {

// Shared by the whole program and not tied to an engine, so it must be cleared before each test;
// the fixture does this in SetUp.
std::vector<std::string> events;

// Writes one entry per callback, such as "a.Awake", so that the order across several components
// can be compared as a single list.
struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void Awake() override { events.push_back(id + ".Awake"); }
  void OnEnable() override { events.push_back(id + ".OnEnable"); }
  void Start() override { events.push_back(id + ".Start"); }
  void Update() override { events.push_back(id + ".Update"); }
  void LateUpdate() override { events.push_back(id + ".LateUpdate"); }
  void FixedUpdate() override { events.push_back(id + ".FixedUpdate"); }
  void OnDisable() override { events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
};

struct RenderProbe : EngineSystem {
  void Render() override { events.push_back("render"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  Engine engine;
};

// A plain TEST and not a fixture test, because each case builds an engine of its own inside the
// loop.
TEST(EngineLifecycle, Order) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> act;
    std::vector<std::string> expected;
  };
  // The step length decides which calls appear: a frame of 0.02 s contains one fixed step, while a
  // first frame of 0.005 s contains none, so the cases with short frames list no FixedUpdate.
  std::vector<Case> cases = {
      {"created active: Awake and OnEnable at once, Start before the first Update",
       [](Engine& e) {
         GameObject::Create("a")->AddComponent<Recorder>("a");
         // The marker separates what AddComponent did at once from what waited for the frame.
         events.push_back("--");
         e.Step(0.02);
       },
       {"a.Awake", "a.OnEnable", "--", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
      {"created inactive: nothing until activated",
       [](Engine& e) {
         auto* o = GameObject::Create("b");
         o->SetActive(false);
         o->AddComponent<Recorder>("b");
         // A whole frame passes while the object is inactive, and the empty space before the
         // marker shows that not even Awake ran.
         e.Step(0.005);
         events.push_back("--");
         o->SetActive(true);
         e.Step(0.005);
       },
       {"--", "b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}},
      {"deactivate, reactivate, destroy",
       [](Engine& e) {
         auto* o = GameObject::Create("c");
         o->AddComponent<Recorder>("c");
         e.Step(0.005);
         // Drops the calls of the first frame, Start among them. Switching the object on again
         // must not bring a second Start.
         events.clear();
         o->SetActive(false);
         o->SetActive(true);
         // Destroy only marks the object: it still gets Update and LateUpdate in the next step,
         // and OnDisable and OnDestroy follow at the end of it.
         e.Destroy(o);
         events.push_back("--");
         e.Step(0.005);
       },
       {"c.OnDisable", "c.OnEnable", "--", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}},
      {"parent deactivation reaches children",
       [](Engine& e) {
         auto* p = GameObject::Create("p");
         auto* ch = GameObject::Create("ch", p);
         ch->AddComponent<Recorder>("ch");
         e.Step(0.005);
         events.clear();
         // The child hears of it through one OnDisable and then gets no Update. Its own flag stays
         // true; only the state seen through the hierarchy turns false.
         p->SetActive(false);
         e.Step(0.005);
         EXPECT_FALSE(ch->activeInHierarchy());
         EXPECT_TRUE(ch->activeSelf());
       },
       {"ch.OnDisable"}},
      {"a template is wired before Awake",
       [](Engine& e) {
         // Awake is held back until the builder has returned, so "built" comes first and t1 could
         // already refer to t2 in its Awake. No step is taken here, hence no Start.
         e.Instantiate([](GameObject* parent) {
           auto* root = GameObject::Create("t", parent);
           root->AddComponent<Recorder>("t1");
           events.push_back("built");
           root->AddComponent<Recorder>("t2");
           return root;
         });
       },
       {"built", "t1.Awake", "t1.OnEnable", "t2.Awake", "t2.OnEnable"}},
  };
  for (auto& c : cases) {
    Engine engine;  // each case on a fresh engine
    events.clear();
    c.act(engine);
    EXPECT_EQ(events, c.expected) << c.name;
  }
}

TEST_F(EngineTest, DestroyedObjectsReadAsEmptyAfterTheFrame) {
  auto* o = GameObject::Create("x");
  auto* r = o->AddComponent<Recorder>("x");
  // A Ref turns empty once its object is gone. The raw pointers o and r do not, so they must not
  // be followed after the Step.
  Ref<GameObject> ro = o;
  Ref<Recorder> rr = r;
  engine.Destroy(o);
  EXPECT_TRUE(ro);  // still there for the rest of the frame
  engine.Step();
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rr);
  EXPECT_EQ(engine.Find("x"), nullptr);
}

struct SelfDestroyer : Component {
  int updates = 0;
  void Update() override {
    // Destruction is deferred to the end of the frame, so the component may finish its own Update
    // after asking for it.
    if (++updates == 2) Engine::Current().Destroy(&gameObject());
  }
};

TEST_F(EngineTest, DestroyFromUpdateAndFromRoutine) {
  auto* a = GameObject::Create("a");
  Ref<SelfDestroyer> sd = a->AddComponent<SelfDestroyer>();
  auto* b = GameObject::Create("b");
  auto* rb = b->AddComponent<Recorder>("b");
  Ref<GameObject> refB = b;
  int after = 0;
  // The lambda captures nothing and takes what it needs as parameters. A coroutine's frame keeps
  // its parameters, but captures live in the lambda object, which is gone at the end of this
  // statement while the routine still waits.
  rb->StartRoutine([](GameObject* self, int& after) -> Routine {
    co_await Seconds(0.05);
    Engine::Current().Destroy(self);
    co_await NextFrame();
    ++after;  // never reached: the routine ends with its object
  }(b, after));
  // 0.2 s is 12 frames, well past the second Update and the 0.05 s wait, with frames to spare in
  // which the routine would go on if it outlived its object.
  engine.RunFor(0.2);
  EXPECT_FALSE(sd);
  EXPECT_FALSE(refB);
  EXPECT_EQ(after, 0);
}

TEST_F(EngineTest, GameTimeWaitStandsStillAtScaleZeroWhileRealTimeRuns) {
  auto* o = GameObject::Create("r");
  auto* c = o->AddComponent<Recorder>("r");
  bool game = false, real = false;
  c->StartRoutine([](bool& f) -> Routine {
    co_await Seconds(1.0);
    f = true;
  }(game));
  c->StartRoutine([](bool& f) -> Routine {
    co_await RealSeconds(1.0);
    f = true;
  }(real));
  // Both routines have already reached their wait. At scale zero two seconds pass on the real
  // clock and none on the game clock.
  Time::SetTimeScale(0.0f);
  engine.RunFor(2.0);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Time::SetTimeScale(1.0f);
  // The game wait must still need its full second, so 57 frames are too few and the next three
  // bring it to 60. Had the frozen time counted, it would have ended at once.
  engine.RunFor(0.95);  // 57 frames of 1/60 s
  EXPECT_FALSE(game);
  engine.RunFor(0.05);
  EXPECT_TRUE(game);
}

TEST_F(EngineTest, WaitBoundaries) {
  auto* c = GameObject::Create("w")->AddComponent<Recorder>("w");
  struct Case {
    double wait, run;
    bool done;
  };
  // A wait of zero or less still does not end at once: with a run of 0.0 no step is taken and the
  // routine stays suspended. The 0.999 case allows 999 steps; the 1e-12 in the loop below keeps
  // rounding in the summed clock from adding a thousandth, which would end the wait.
  for (Case k : {Case{1.0, 0.999, false}, Case{1.0, 1.001, true}, Case{0.0, 0.0, false},
                 Case{-1.0, 0.0, false}, Case{0.0, 1.0 / 60, true}}) {
    bool done = false;
    c->StartRoutine([](double w, bool& d) -> Routine {
      co_await Seconds(w);
      d = true;
    }(k.wait, done));
    // Steps of a millisecond so the boundary is seen to the millisecond.
    double end = engine.clock().unscaledTime + k.run;
    while (engine.clock().unscaledTime < end - 1e-12) engine.Step(0.001);
    EXPECT_EQ(done, k.done) << "wait " << k.wait << " run " << k.run;
    // A routine that still waits holds a reference to this pass's done. Left running, it would
    // write to a variable that no longer exists during a later pass.
    c->StopAllRoutines();
  }
}

TEST_F(EngineTest, RoutineRunsToFirstWaitAtOnceAndNestedRoutinesContinue) {
  auto* c = GameObject::Create("n")->AddComponent<Recorder>("n");
  std::vector<int> steps;
  auto child = [](std::vector<int>& s) -> Routine {
    s.push_back(2);
    co_await NextFrame();
    s.push_back(3);
  };
  // The child lambda is passed by value, so the routine's frame holds its own copy.
  c->StartRoutine([](std::vector<int>& s, auto child) -> Routine {
    s.push_back(1);
    co_await child(s);
    s.push_back(4);
  }(steps, child));
  // Starting the parent also runs the child up to its first wait, before any step. The next step
  // resumes the child and, as it ends, carries on in the parent within the same frame: 3, then 4.
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  engine.Step();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(EngineTest, AwaitingManyRoutinesThatFinishAtOnceKeepsTheStackFlat) {
  // Each child ends without waiting, so control passes child -> parent -> next child within one
  // resume; were each hand-over a nested call, this many would overflow the stack.
  auto* c = GameObject::Create("flat")->AddComponent<Recorder>("flat");
  int finished = 0;
  auto child = [](int& n) -> Routine {
    ++n;
    co_return;
  };
  c->StartRoutine([](int& n, auto child) -> Routine {
    for (int i = 0; i < 300000; ++i) co_await child(n);
    // After the long chain an ordinary wait must still suspend the parent. The flipped sign shows
    // that it resumed from there.
    co_await NextFrame();
    n = -n;
  }(finished, child));
  // No child waits, so the whole loop is done before StartRoutine returns.
  EXPECT_EQ(finished, 300000);
  engine.Step();
  EXPECT_EQ(finished, -300000);
}

TEST_F(EngineTest, WhatAWaitCapturesLivesAsLongAsTheWaitAndDiesOnce) {
  auto* c = GameObject::Create("u")->AddComponent<Recorder>("u");
  auto flag = std::make_shared<bool>(false);
  // The weak pointer observes the flag without keeping it alive, so its count tells how many
  // copies remain in the routine and its wait.
  std::weak_ptr<bool> watch = flag;
  bool resumed = false;
  c->StartRoutine([](std::shared_ptr<bool> f, bool& resumed) -> Routine {
    // The predicate holds its own copy of the pointer beside the routine's parameter f, and the
    // wait is a named local before it is awaited, so several copies have to be released.
    auto flagSet = Until([f] { return *f; });
    co_await flagSet;
    resumed = true;
  }(std::move(flag), resumed));
  // The test gave its only pointer away with std::move. The flag therefore exists only as long as
  // the suspended routine and its predicate hold it, and the next line sets it through a
  // short-lived lock.
  ASSERT_FALSE(watch.expired());
  *watch.lock() = true;
  engine.Step();
  EXPECT_TRUE(resumed);
  // The routine ended in the step before; one more frame passes before the copies are counted.
  engine.Step();
  // Every copy of the predicate has gone exactly once; a compiler that destroys it twice drives the
  // count below zero and the memory is freed while still referenced.
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(watch.use_count(), 0);
}

TEST_F(EngineTest, EndOfFrameResumesAfterRenderAndBeforeDestroys) {
  engine.AddSystem<RenderProbe>();
  auto* o = GameObject::Create("e");
  auto* c = o->AddComponent<Recorder>("e");
  // This frame uses up Start, so that the list below shows an ordinary frame.
  engine.Step();
  events.clear();
  c->StartRoutine([]() -> Routine {
    co_await EndOfFrame();
    events.push_back("endOfFrame");
  }());
  // Destroy is asked for before the frame begins, yet the object gets that full frame and its
  // routine is resumed after render, before OnDisable and OnDestroy.
  engine.Destroy(o);
  engine.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"e.FixedUpdate", "e.Update", "e.LateUpdate", "render",
                                              "endOfFrame", "e.OnDisable", "e.OnDestroy"}));
}

TEST_F(EngineTest, InvokeAndCancelInvokeRunOnGameTime) {
  auto* c = GameObject::Create("i")->AddComponent<Recorder>("i");
  int calls = 0;
  // Invoke finds its target by name, so the function is registered under that name first.
  c->RegisterInvokable("Ping", [&] { ++calls; });
  c->Invoke("Ping", 0.5f);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  // 0.45 s falls short of the 0.5 s delay; another 0.1 s passes it, and the call runs once and is
  // no longer pending.
  engine.RunFor(0.45);
  EXPECT_EQ(calls, 0);
  engine.RunFor(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(c->IsInvoking("Ping"));

  c->Invoke("Ping", 0.2f);
  Time::SetTimeScale(0.0f);
  engine.RunFor(1.0);
  EXPECT_EQ(calls, 1);
  // The clock runs again before the cancel is checked. With the scale still at zero, the missing
  // call would prove nothing about CancelInvoke.
  Time::SetTimeScale(1.0f);
  c->CancelInvoke();
  engine.RunFor(1.0);
  EXPECT_EQ(calls, 1);
}

// The first one to wake claims the static pointer and is kept across scene loads. A later one
// finds the pointer taken, destroys its own object and returns without claiming anything.
struct Singleton : Component {
  static Singleton* instance;
  void Awake() override {
    if (instance) {
      Engine::Current().Destroy(&gameObject());
      return;
    }
    instance = this;
    Engine::Current().DontDestroyOnLoad(&gameObject());
  }
  void OnDestroy() override {
    // The surplus copy gets OnDestroy as well. Without this comparison it would clear the pointer
    // that still refers to the first one.
    if (instance == this) instance = nullptr;
  }
};
Singleton* Singleton::instance = nullptr;

TEST_F(EngineTest, SecondSingletonDestroysItselfAndTheFirstSurvivesSceneLoads) {
  engine.RegisterScene({"Start", [] { GameObject::Create("Sound")->AddComponent<Singleton>(); }, nullptr});
  engine.RegisterScene({"Menu", [] { GameObject::Create("Menu"); }, nullptr});
  engine.LoadScene(0);
  engine.Step();
  Singleton* first = Singleton::instance;
  ASSERT_NE(first, nullptr);
  engine.LoadScene(0);  // back to the start scene: its copy must go
  // Two steps leave room for the load and for the deferred destroy of the copy before the
  // instances are counted.
  engine.Step();
  engine.Step();
  EXPECT_EQ(Singleton::instance, first);
  EXPECT_EQ(engine.FindObjectsOfType<Singleton>().size(), 1u);
  engine.LoadScene("Menu");
  engine.Step();
  EXPECT_EQ(Singleton::instance, first);
  EXPECT_NE(engine.Find("Menu"), nullptr);
}

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  int slices = 0;
  engine.RegisterScene({"Start", [] {}, nullptr});
  // The third entry is a factory: it returns the function that does one slice of loading per call
  // and reports how far it is, here 0.25, 0.5, 0.75 and 1. Scenes with nothing to load in slices
  // pass nullptr.
  engine.RegisterScene({"Big", [] { GameObject::Create("BigRoot"); },
                        [&slices] { return std::function<float()>([&slices] { return ++slices / 4.0f; }); }});
  auto op = engine.LoadSceneAsync("Big");
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    engine.Step();
    seen.push_back(op->progress);
  }
  // The loader's own progress is scaled to the first nine tenths: 0.25 x 0.9 = 0.225 after one
  // step and 1 x 0.9 = 0.9 after four. There it stays, with the scene not yet built, until
  // activation is allowed.
  EXPECT_FLOAT_EQ(seen[0], 0.225f);
  EXPECT_FLOAT_EQ(seen[3], 0.9f);
  EXPECT_FLOAT_EQ(seen[5], 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.Find("BigRoot"), nullptr);
  op->allowSceneActivation = true;
  engine.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.ActiveScene().name(), "Big");
  EXPECT_NE(engine.Find("BigRoot"), nullptr);
}

TEST_F(EngineTest, FindByTagNameTypeAndPath) {
  auto* root = GameObject::Create("Canvas");
  auto* panel = GameObject::Create("Panel", root);
  auto* button = GameObject::Create("Play", panel);
  button->SetTag("Player");
  button->AddComponent<Recorder>("b");
  EXPECT_EQ(engine.FindWithTag("Player"), button);
  EXPECT_EQ(engine.FindPath("Canvas/Panel/Play"), button);
  EXPECT_EQ(engine.FindPath("Play"), button);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), button->GetComponent<Recorder>());
  // Only the parent is switched off, so the searches must judge the button by its whole chain and
  // not by its own flag.
  panel->SetActive(false);
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
  EXPECT_EQ(engine.FindPath("Play"), nullptr);              // a bare name finds active objects only
  EXPECT_EQ(engine.FindPath("Canvas/Panel/Play"), button);  // a full path finds hidden ones too
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Recorder>(true), nullptr);
}

TEST(TransformTest, WorldPoseFollowsParentsAndEulerRoundTrips) {
  Engine engine;
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p);
  // A quarter turn about y points the parent's forward along +x. The child lies one unit ahead, so
  // it ends up at 10+1=11 on x and 0 on z.
  p->transform().localPosition = {10, 0, 0};
  p->transform().SetEulerAngles({0, 90, 0});
  c->transform().localPosition = {0, 0, 1};
  glm::vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 11.0f, 1e-5);
  EXPECT_NEAR(w.z, 0.0f, 1e-5);
  EXPECT_NEAR(p->transform().forward().x, 1.0f, 1e-5);
  // 350 and 270 must come back as such and not as -10 and -90.
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 45, 0), glm::vec3(0, 270, 15)}) {
    glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
    EXPECT_NEAR(back.x, e.x, 1e-3);
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
  }
  // Without a second argument SetParent keeps the world position, so the local position takes over
  // the 11 from the old chain.
  c->SetParent(nullptr);
  EXPECT_NEAR(c->transform().position().x, 11.0f, 1e-5);
}

// The kept world matrix follows every change above it, exactly as the whole chain computes it.
TEST(TransformTest, KeptWorldMatrixFollowsAncestorsAndNewParents) {
  Engine engine;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", a);
  auto* c = GameObject::Create("c", b);
  auto* other = GameObject::Create("other");
  c->transform().localPosition = {0, 0, 1};
  other->transform().localPosition = {-4, 0, 0};
  // Multiplies the local matrices from the root down, parent on the left. The comparisons below
  // are exact, so the order of the products matters and not only the rounded result.
  auto chain = [](std::initializer_list<GameObject*> path) {
    glm::mat4 m(1.0f);
    for (GameObject* o : path) m *= o->transform().LocalMatrix();
    return m;
  };
  Transform& t = c->transform();
  EXPECT_EQ(t.LocalToWorld(), chain({a, b, c}));
  // The version stands for the state of the world matrix: asking again without a change returns
  // the same number, and a change two levels up must alter it.
  std::uint64_t still = t.worldVersion();
  EXPECT_EQ(t.worldVersion(), still);  // nothing moved

  a->transform().localScale = {2, 2, 2};  // two levels up
  EXPECT_EQ(t.LocalToWorld(), chain({a, b, c}));
  EXPECT_NE(t.worldVersion(), still);
  b->transform().SetEulerAngles({0, 30, 0});
  EXPECT_EQ(t.LocalToWorld(), chain({a, b, c}));
  // A single coordinate is written straight into the field, with no setter called, and the kept
  // matrix must still notice.
  c->transform().localPosition.x = 3;
  EXPECT_EQ(t.LocalToWorld(), chain({a, b, c}));

  // With false the local pose is kept instead of the world pose, so the object moves along with
  // its new parent. With no parent, world and local matrix are the same.
  c->SetParent(other, false);
  EXPECT_EQ(t.LocalToWorld(), chain({other, c}));
  c->SetParent(nullptr, false);
  EXPECT_EQ(t.LocalToWorld(), t.LocalMatrix());
}

}  // namespace

namespace {
struct OnlyUpdates : Component {
  int updates = 0;
  void Update() override { ++updates; }
};
struct OnlyFixed : Component {
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};
// Keeps the phases in the order in which the engine enters them.
struct PhaseLog : FrameProbe {
  std::vector<FramePhase> phases;
  void Enter(FramePhase p) override { phases.push_back(p); }
};
}  // namespace

// Phases are skipped for components that do not have them, never for those that do, and a
// component switched off and on again still gets its calls.
TEST_F(EngineTest, EachPhaseKeepsCallingTheComponentsThatHaveIt) {
  auto* o = GameObject::Create("o");
  auto* u = o->AddComponent<OnlyUpdates>();
  auto* f = o->AddComponent<OnlyFixed>();
  auto* r = o->AddComponent<Recorder>("r");
  // Each 0.02 s frame holds one fixed step, so four frames give the two counters 4 each, including
  // the frame in which the recorder is off.
  engine.Step(0.02);
  engine.Step(0.02);
  r->SetEnabled(false);
  engine.Step(0.02);
  // Only the frame after re-enabling is compared; neither Awake nor Start may come again.
  events.clear();
  r->SetEnabled(true);
  engine.Step(0.02);
  EXPECT_EQ(u->updates, 4);
  EXPECT_EQ(f->fixed, 4);
  EXPECT_EQ(events, (std::vector<std::string>{"r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

// A component that starts late still takes its turn in creation order, before those made after it.
TEST_F(EngineTest, ALateStarterUpdatesInCreationOrder) {
  auto* first = GameObject::Create("first");
  // Created first but inactive, so "second" has its Start a frame earlier. The order of starting
  // must not become the order of updating.
  first->SetActive(false);
  first->AddComponent<Recorder>("first");
  GameObject::Create("second")->AddComponent<Recorder>("second");
  engine.Step(0.01);  // no fixed step
  first->SetActive(true);
  engine.Step(0.01);
  events.clear();
  // The expected list also shows that the calls are grouped by phase: both Updates come before the
  // first LateUpdate.
  engine.Step(0.01);
  EXPECT_EQ(events, (std::vector<std::string>{"first.Update", "second.Update", "first.LateUpdate",
                                              "second.LateUpdate"}));
}

// The systems are looked up by type and the answer kept: one added later is still found.
TEST_F(EngineTest, ASystemIsFoundByTypeEvenWhenAddedAfterALookup) {
  // Both lookups find nothing at first, and that kept answer must give way once a system is added.
  EXPECT_EQ(engine.GetSystem<RenderProbe>(), nullptr);
  EXPECT_EQ(engine.GetSystem<EngineSystem>(), nullptr);
  auto& probe = engine.AddSystem<RenderProbe>();
  EXPECT_EQ(engine.GetSystem<RenderProbe>(), &probe);
  // The base type now matches two systems. The earlier one stays the answer, so adding a system
  // does not change what a lookup has already returned.
  engine.AddSystem<EngineSystem>();
  EXPECT_EQ(engine.GetSystem<EngineSystem>(), &probe);  // the first that is one
  EXPECT_EQ(engine.GetSystem<RenderProbe>(), &probe);
}

TEST_F(EngineTest, AFrameProbeHearsThePhasesInOrder) {
  PhaseLog log;
  engine.SetFrameProbe(&log);
  engine.Step(0.02);  // one fixed step
  // The engine holds a plain pointer to the local log, so it is detached before the log goes out
  // of scope.
  engine.SetFrameProbe(nullptr);
  // Logic appears twice because the engine enters it again after drawing.
  EXPECT_EQ(log.phases, (std::vector<FramePhase>{FramePhase::Physics, FramePhase::Logic, FramePhase::Draw,
                                                 FramePhase::Logic}));
}

namespace {
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Other : Component {};
}  // namespace

// A search by type finds every subtype in creation order, including types whose components were
// all gone when it first looked and came back later.
TEST_F(EngineTest, FindByTypeReturnsSubtypesInCreationOrder) {
  auto* o = GameObject::Create("o");
  Square* gone = o->AddComponent<Square>();
  // Only the component is destroyed, not its object, so o can take new components afterwards.
  engine.Destroy(gone);
  engine.Step();
  EXPECT_EQ(engine.FindObjectOfType<Shape>(), nullptr);  // Square's list is empty now
  Round* r1 = o->AddComponent<Round>();
  o->AddComponent<Other>();
  Square* s1 = o->AddComponent<Square>();
  Round* r2 = o->AddComponent<Round>();
  // The Square was added between the two Rounds. Joining one list per type end to end would give
  // r1, r2, s1, which is not the order of creation.
  EXPECT_EQ(engine.FindObjectsOfType<Shape>(), (std::vector<Shape*>{r1, s1, r2}));
  EXPECT_EQ(engine.FindObjectsOfType<Square>(), (std::vector<Square*>{s1}));
  EXPECT_EQ(engine.FindObjectOfType<Shape>(), r1);
  // A disabled component is passed over, so the search moves on to s1; with true it counts again.
  r1->SetEnabled(false);
  EXPECT_EQ(engine.FindObjectOfType<Shape>(), s1);
  EXPECT_EQ(engine.FindObjectOfType<Shape>(true), r1);
  engine.Destroy(s1);
  engine.Step();
  EXPECT_EQ(engine.FindObjectsOfType<Shape>(true), (std::vector<Shape*>{r1, r2}));
}

namespace {
// Not a Component itself, so it can only be reached by a cast across from the component that also
// implements it.
struct Named {
  virtual ~Named() = default;
  virtual std::string Label() const = 0;
};
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};
// The interfaces sit after other bases, so each is at its own distance from the Component part.
struct Badge : Padding, Shape, Named {
  std::string Label() const override { return "badge"; }
};
// Here Shape comes first and Padding sits between it and Named, while in Badge Padding comes
// before both. An offset learned from one type is wrong for the other.
struct Plate : Shape, Padding, Named {
  std::string Label() const override { return "plate"; }
};
}  // namespace

// GetComponent and ComponentCast answer as dynamic_cast would for each exact type, asked by its own
// type, a base or an interface, with the interface found where it sits in that type and not where
// it sat in the type asked about before.
TEST_F(EngineTest, GetComponentFindsBasesAndInterfacesOfEachExactType) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  Other* other = a->AddComponent<Other>();
  Badge* badge = a->AddComponent<Badge>();
  Plate* plate = b->AddComponent<Plate>();
  for (int round = 0; round < 2; ++round) {  // the second round reads the kept answers
    // Badge is a Component too, but Other was added first and so is the answer.
    EXPECT_EQ(a->GetComponent<Component>(), other);
    EXPECT_EQ(a->GetComponent<Shape>(), static_cast<Shape*>(badge));
    EXPECT_EQ(a->GetComponent<Badge>(), badge);
    EXPECT_EQ(b->GetComponent<Shape>(), static_cast<Shape*>(plate));
    EXPECT_EQ(b->GetComponent<Badge>(), nullptr);
    EXPECT_EQ(b->GetComponent<Other>(), nullptr);
    EXPECT_EQ(a->GetComponent<Round>(), nullptr);
    EXPECT_EQ(ComponentCast<Named>(other), nullptr);
    Named* named = ComponentCast<Named>(badge);
    EXPECT_EQ(named, static_cast<Named*>(badge));
    // Calling through the pointer checks more than its address: at a wrong offset the virtual call
    // would not reach this type's Label.
    EXPECT_EQ(named->Label(), "badge");
    named = ComponentCast<Named>(plate);
    EXPECT_EQ(named, static_cast<Named*>(plate));
    EXPECT_EQ(named->Label(), "plate");
  }
  // The second call adds to the vector and does not clear it, so both components end up in it, and
  // the search includes the object it starts from.
  std::vector<Shape*> shapes;
  a->GetComponentsInChildren<Shape>(shapes);
  b->GetComponentsInChildren<Shape>(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{badge, plate}));
  engine.Destroy(badge);
  engine.Step();
  // The lookups above have been answered with badge twice, so a kept answer must not bring it back
  // now that it is gone.
  EXPECT_EQ(a->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(a->GetComponent<Component>(), other);
}
