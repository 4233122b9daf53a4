// Lifecycle order, activation, deferred destroy and calls by name over simulated frames.
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace engine;

// Null outside a test body, in which case Recorder writes nothing. Hooks that run while the engine
// is torn down therefore leave no entries.
std::vector<std::string>* journal = nullptr;

// Writes one "tag.Hook" entry per call, so a test can compare the whole order of hooks with a list
// of strings.
struct Recorder : Behaviour {
  std::string tag = "r";
  void Log(const char* what) {
    if (journal) journal->push_back(tag + "." + what);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  // Declared before the engine and so destroyed after it: the entries outlive the objects that
  // write to them.
  std::vector<std::string> log;
  Engine engine;
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInEngineOrder) {
  Object* o = CreateObject("a");
  o->AddComponent<Recorder>();
  // Both hooks run inside AddComponent when the object is active; Start waits for the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  log.clear();
  engine.Frame(0.02f); // exactly one fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  CreateObject("a")->AddComponent<Recorder>();
  // A frame of zero length gets Start out of the way without adding any time towards a fixed step.
  engine.Frame(0.0f);
  log.clear();
  engine.RunFrames(10, 0.01f); // 0.1 s -> five steps of 0.02 s
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.FixedUpdate"), 5);
  log.clear();
  // At scale 0 no fixed time builds up, yet Update still runs once per frame, hence 0 and 10
  // below.
  Time::SetTimeScale(0.0f);
  engine.RunFrames(10, 0.01f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.FixedUpdate"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), 10);
}

TEST_F(LifecycleTest, BuildBatchDelaysAwakeUntilTheTreeIsComplete) {
  // Awake notes what it can see. Had it run inside AddComponent, it would have found no child and
  // a `configured` of 0, because the template supplies both afterwards.
  struct SeesChild : Behaviour {
    bool sawChild = false;
    int configured = 0;
    int seenValue = -1;
    void Awake() override {
      sawChild = object().FindChild("child") != nullptr;
      seenValue = configured;
    }
  };
  const Prefab prefab("Body", [](Object& root) {
    auto* b = root.AddComponent<SeesChild>();
    b->configured = 7; // a field the template sets
    CreateObject("child", &root.transform());
  });
  Object* o = Instantiate(prefab);
  ASSERT_EQ(o->name(), "Body");
  auto* b = o->GetComponent<SeesChild>();
  EXPECT_TRUE(b->sawChild);
  EXPECT_EQ(b->seenValue, 7);
}

TEST_F(LifecycleTest, ActivationInHierarchyDrivesEnableDisableAndDeferredAwake) {
  Object* parent = CreateObject("parent");
  parent->SetActive(false);
  // The child's own active flag is never cleared; it is inactive only through its parent, and so
  // wakes when the parent does.
  Object* child = CreateObject("child", &parent->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  auto* r = child->AddComponent<Recorder>();
  EXPECT_TRUE(log.empty()) << "no Awake while inactive";
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable"}));
  log.clear();
  engine.Frame(0.02f);
  EXPECT_TRUE(log.empty()) << "inactive behaviours are not updated";
  // Switched off while the parent is inactive, so no OnDisable is due: the earlier one already
  // ended its enabled state.
  r->SetEnabled(false);
  parent->SetActive(true);
  EXPECT_TRUE(log.empty()) << "a disabled behaviour gets no OnEnable";
  // Only OnEnable follows, since Awake runs once in a behaviour's life.
  r->SetEnabled(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnEnable"}));
}

TEST_F(LifecycleTest, RefTurnsFalseOnlyAtTheEndOfTheFrame) {
  // Destroys its victim from within Update and notes at once whether a Ref to it still holds,
  // which cannot be seen from outside the frame.
  struct Killer : Behaviour {
    Object* victim = nullptr;
    bool aliveAfterDestroyCall = false;
    void Update() override {
      if (!victim) return;
      Ref<Object> r(victim);
      Destroy(victim);
      aliveAfterDestroyCall = static_cast<bool>(r);
      // Cleared so that a later Update returns early and does not touch an object that is gone.
      victim = nullptr;
    }
  };
  Object* target = CreateObject("target");
  // The recorder sits on a child of the target, so its hooks also show that destruction reaches
  // the whole subtree.
  auto* rec = CreateObject("inner", &target->transform())->AddComponent<Recorder>();
  Ref<Object> ref(target);
  Ref<Recorder> recRef(rec);
  auto* k = CreateObject("killer")->AddComponent<Killer>();
  k->victim = target;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(k->aliveAfterDestroyCall);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(recRef) << "components of the destroyed subtree go too";
  // OnDestroy comes last, after the single OnDisable counted below.
  EXPECT_EQ(log.back(), "r.OnDestroy");
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.OnDisable"), 1);
  EXPECT_EQ(engine.activeScene().Find("target"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledSeconds) {
  Object* o = CreateObject("o");
  Ref<Object> r(o);
  Destroy(o, 0.5f);
  // 29 frames are 0.483 s, short of the delay, and 31 are 0.517 s, past it.
  engine.RunFrames(29);
  EXPECT_TRUE(r);
  engine.RunFrames(2);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, CallsByNameImmediateDelayedAndUnknown) {
  struct Target : Behaviour {
    int price = 0;
    std::string text;
    float size = 0;
    int plain = 0;
    void Awake() override {
      // Each handler takes a different argument type, or none, and the calls below pass a value of
      // the matching type.
      RegisterHandler("OnBuy", [this](int gp) { price = gp; });
      RegisterHandler("Receive", [this](const std::string& s) { text = s; });
      RegisterHandler("PlanetUpgrade", [this](float s) { size = s; });
      RegisterHandler("Ping", [this] { ++plain; });
    }
  };
  Object* o = CreateObject("o");
  auto* t = o->AddComponent<Target>();
  EXPECT_TRUE(o->SendMessage("OnBuy", 250));
  EXPECT_TRUE(o->SendMessage("Receive", std::string("pack2")));
  EXPECT_TRUE(o->SendMessage("PlanetUpgrade", 1.5f));
  EXPECT_FALSE(o->SendMessage("NoSuchMethod", 1)) << "unknown names are ignored";
  EXPECT_EQ(t->price, 250);
  EXPECT_EQ(t->text, "pack2");
  EXPECT_FLOAT_EQ(t->size, 1.5f);

  t->Invoke("Ping", 0.1f);
  EXPECT_TRUE(t->IsInvoking("Ping"));
  // 5 frames are 0.083 s, still short of 0.1 s.
  engine.RunFrames(5);
  EXPECT_EQ(t->plain, 0);
  engine.RunFrames(2); // 7/60 s > 0.1 s
  EXPECT_EQ(t->plain, 1);
  t->Invoke("Ping", 0.1f);
  t->CancelInvoke("Ping");
  // 10 frames are 0.167 s, well past the delay, so only the cancel can explain a count that stays
  // at 1.
  engine.RunFrames(10);
  EXPECT_EQ(t->plain, 1);
}

TEST_F(LifecycleTest, UnansweredCallsByNameAreToldToTheWatcher) {
  struct Target : Behaviour {
    // Registered in the constructor, so the handler exists from the moment the behaviour does,
    // without waiting for Awake.
    Target() {
      RegisterHandler("Ping", [] {});
    }
  };
  std::vector<std::string> unanswered;
  // Notes the object and the name of a call that found no handler, as in "child:Pong".
  engine.onUnansweredCall = [&](const Object& o, std::string_view m) {
    unanswered.push_back(o.name() + ":" + std::string(m));
  };
  Object* parent = CreateObject("parent");
  Object* child = CreateObject("child", &parent->transform());
  auto* t = child->AddComponent<Target>();
  parent->AddComponent<Target>();
  child->SendMessage("Ping");
  child->SendMessage("Pong");
  CreateObject("empty")->SendMessage("Ping");                                 // no behaviour at all
  child->SendMessage("OnClick", {}, SendMessageOptions::DontRequireReceiver); // a notice: nobody needs to listen
  parent->BroadcastMessage("Ping");
  parent->BroadcastMessage("Pong"); // nothing in the subtree answers: told once, for the object it was sent to
  t->Invoke("Ping", 0.0f);
  t->Invoke("Pong", 0.05f);
  // One frame answers the Ping invoked without delay. The Pong is due after 0.05 s, about three
  // frames, so it is missing from the list until the frames below.
  engine.RunFrames(1);
  EXPECT_EQ(unanswered, (std::vector<std::string>{"child:Pong", "empty:Ping", "parent:Pong"}));
  engine.RunFrames(3); // the delayed call is due
  EXPECT_EQ(unanswered.back(), "child:Pong");
  EXPECT_EQ(unanswered.size(), 4u);
}

TEST_F(LifecycleTest, SceneLoadReplacesAtEndOfFrameAndKeepsSurvivors) {
  int built = 0;
  SceneManager::RegisterScene("Title", [&](Scene&) {
    ++built;
    CreateObject("title-object")->AddComponent<Recorder>()->tag = "title";
  });
  SceneManager::RegisterScene("Main", [&](Scene&) { CreateObject("main-object"); });
  // Unlike LoadScene, this has built the scene by the time it returns, so its object can be looked
  // up at once.
  ASSERT_TRUE(engine.LoadSceneNow("Title"));
  Object* keeper = CreateObject("keeper");
  // Without this the keeper would go with the Title scene, as title-object does.
  DontDestroyOnLoad(keeper);
  Ref<Object> keeperRef(keeper);
  Ref<Object> titleObject(engine.activeScene().Find("title-object"));
  ASSERT_TRUE(titleObject);
  EXPECT_TRUE(SceneManager::LoadScene("Main"));
  EXPECT_EQ(SceneManager::activeSceneName(), "Title") << "the load waits for the end of the frame";
  engine.Frame(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Main");
  EXPECT_FALSE(titleObject);
  EXPECT_TRUE(keeperRef);
  EXPECT_NE(engine.activeScene().Find("main-object"), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "title.OnDestroy"), 1);
  // An unregistered name is refused at the call, and the frame after it leaves the current scene
  // in place.
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Main");
}

TEST_F(LifecycleTest, ChildLookupByNameAndPath) {
  Object* root = CreateObject("Solar");
  Object* orbit = CreateObject("Orbit-1", &root->transform());
  Object* body = CreateObject("Planet", &orbit->transform());
  body->SetActive(false);
  EXPECT_EQ(root->FindChild("Orbit-1/Planet"), body) << "inactive children are found";
  // A scene path begins with the root's own name, while a FindChild path begins below the object
  // it is called on.
  EXPECT_EQ(engine.activeScene().Find("Solar/Orbit-1"), orbit);
  EXPECT_EQ(root->FindChild("Orbit-2"), nullptr);
  EXPECT_EQ(root->FindChild("Orbit-1/Nope"), nullptr);
}

} // namespace
