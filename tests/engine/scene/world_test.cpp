/*
 * Fixes the order in which behaviours receive their moments as objects are created, activated,
 * stepped, destroyed and carried across scene loads. Recorder components append "object:moment"
 * entries to one journal owned by the fixture, and the tests compare that journal with an exact
 * expected sequence, often clearing it first to drop the set-up entries. Step runs whole frames of
 * 1/60 s, so whether a "fixed" entry appears depends on how much time has built up against the
 * 0.02 s fixed step. Refs are used beside the journal to see when an object is really gone.
 */
#include "engine/scene/world.h"

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// Writes each moment it receives, prefixed with its object's name, into a shared journal.
class Recorder : public Behaviour {
 public:
  // The journal is borrowed and written to until OnDestroy, so it has to outlive the engine that
  // owns this component.
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }

 private:
  void Note(const char* moment) { journal_->push_back(gameObject().name() + ":" + moment); }
  std::vector<std::string>* journal_;
};

using Journal = std::vector<std::string>;

class WorldTest : public test::TestEngine {
 protected:
  // The engine's shutdown still records into the journal, so it must go first.
  ~WorldTest() override { engine_.reset(); }
  Recorder& Add(GameObject& o) { return o.AddComponent<Recorder>(&journal_); }
  // The journal entries that start with `prefix`, with the prefix removed.
  Journal Of(const std::string& name) const {
    Journal out;
    for (const auto& e : journal_)
      if (e.rfind(name + ":", 0) == 0) out.push_back(e.substr(name.size() + 1));
    return out;
  }
  Journal journal_;
};

TEST_F(WorldTest, NewBehaviourIsCreatedAndEnabledAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject& a = world().CreateObject("a");
  Add(a);
  EXPECT_EQ(Of("a"), (Journal{"create", "enable"}));
  Step();
  // At 1/60 s no fixed step is due in the first frame (0.0167 < 0.02).
  EXPECT_EQ(Of("a"), (Journal{"create", "enable", "start", "update", "late"}));
  Step();
  EXPECT_EQ(Of("a").back(), "late");
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "a:start"), 1);
  // Two frames add up to 0.033 s, which is past one fixed step of 0.02 s but short of the second
  // at 0.04 s.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "a:fixed"), 1);
}

TEST_F(WorldTest, DeactivatingAParentDisablesChildrenParentFirstAndReactivatingEnablesThem) {
  GameObject& parent = world().CreateObject("p");
  GameObject& child = world().CreateObject("c", &parent.transform());
  Add(parent);
  Add(child);
  journal_.clear();

  parent.SetActive(false);
  EXPECT_EQ(journal_, (Journal{"p:disable", "c:disable"}));
  // The child's own flag is untouched by the parent. Only the combined state in the hierarchy
  // turns false.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  journal_.clear();
  // The child is already inactive through its parent, so clearing its own flag sends no second
  // disable. It also keeps the child out of the parent's reactivation below.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(journal_, (Journal{"p:enable"}));
  child.SetActive(true);
  EXPECT_EQ(journal_, (Journal{"p:enable", "c:enable"}));
}

TEST_F(WorldTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  GameObject& a = world().CreateObject("a");
  a.SetActive(false);
  Recorder& r = Add(a);
  EXPECT_TRUE(journal_.empty());
  Step(3);
  EXPECT_TRUE(journal_.empty());
  // Creation was held back along with enabling, so both moments arrive together here, inside the
  // SetActive call.
  a.SetActive(true);
  EXPECT_EQ(journal_, (Journal{"a:create", "a:enable"}));
  EXPECT_TRUE(r.isActiveAndEnabled());
}

TEST_F(WorldTest, DisabledBehaviourIsCreatedButNotEnabledOrStartedUntilEnabled) {
  // Configure before attaching, as a loader does: the moments see the final state.
  {
    // Without the scope, Add would send create and enable at once, before SetEnabled(false) could
    // take effect.
    World::ConstructionScope scope(world());
    GameObject& b = world().CreateObject("b");
    Add(b).SetEnabled(false);
  }
  EXPECT_EQ(Of("b"), (Journal{"create"}));
  Step(2);
  EXPECT_EQ(Of("b"), (Journal{"create"}));
  world().Find("b")->GetComponent<Recorder>()->SetEnabled(true);
  Step();
  // This is the third frame: 0.05 s have passed, so the fixed step at 0.04 s falls due in it.
  // Start comes ahead of fixed as well as update.
  EXPECT_EQ(Of("b"), (Journal{"create", "enable", "start", "fixed", "update", "late"}));
}

TEST_F(WorldTest, ConstructionScopeWakesParentsBeforeChildrenAfterEverythingIsBuilt) {
  {
    World::ConstructionScope scope(world());
    GameObject& child = world().CreateObject("c");
    GameObject& parent = world().CreateObject("p");
    Add(child);
    Add(parent);
    // The child is created first and parented last, so the expected order can come only from the
    // finished hierarchy, not from creation order.
    child.transform().SetParent(&parent.transform());
    EXPECT_TRUE(journal_.empty());
  }
  EXPECT_EQ(journal_, (Journal{"p:create", "p:enable", "c:create", "c:enable"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsChildrenFirst) {
  GameObject& parent = world().CreateObject("p");
  GameObject& child = world().CreateObject("c", &parent.transform());
  Add(parent);
  Add(child);
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
  Step();
  journal_.clear();

  world().Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  // Destroying the parent marks its descendants as pending at once, although their moments wait
  // for the end of the frame.
  EXPECT_TRUE(child.IsPendingDestroy());
  // Ends the frame directly instead of calling Step, so no update or late entries get into the
  // journal.
  world().EndFrame();
  EXPECT_EQ(journal_, (Journal{"c:disable", "c:destroy", "p:disable", "p:destroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRecorder);
}

TEST_F(WorldTest, RefReadsNullAfterItsTargetIsDestroyedEvenWhenTheSlotIsReused) {
  GameObject& a = world().CreateObject("a");
  Ref<GameObject> ref(a);
  // The transform has a handle of its own, which must go null together with the object that holds
  // it.
  Ref<Transform> transformRef(a.transform());
  world().Destroy(a);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(transformRef);
  // A new object may take the freed slot; the old handle must not see it.
  GameObject& b = world().CreateObject("b");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(b));
}

// Moments that change the world while the world is walking them.
class SelfDestroyer : public Behaviour {
 public:
  void OnUpdate() override {
    ++updates;
    // Destruction waits for the end of the frame, so gameObject() can still be used on the next
    // line.
    gameObject().world().Destroy(gameObject());
    GameObject& spawned = gameObject().world().CreateObject("spawned");
    spawned.AddComponent<Recorder>(journal);
  }
  std::vector<std::string>* journal = nullptr;
  int updates = 0;
};

TEST_F(WorldTest, BehavioursMayCreateAndDestroyObjectsDuringUpdate) {
  GameObject& a = world().CreateObject("a");
  SelfDestroyer& s = a.AddComponent<SelfDestroyer>();
  // Must be set before the first Step, because OnUpdate hands this pointer to the Recorder it
  // spawns.
  s.journal = &journal_;
  Ref<SelfDestroyer> ref(s);
  Step();
  EXPECT_FALSE(ref);
  // The spawned behaviour was created at once but updates only from the next frame.
  EXPECT_EQ(Of("spawned"), (Journal{"create", "enable"}));
  Step();
  // The second frame brings the total to 0.033 s, which is why one fixed entry stands between
  // start and update.
  EXPECT_EQ(Of("spawned"), (Journal{"create", "enable", "start", "fixed", "update", "late"}));
}

TEST_F(WorldTest, DestroyingAComponentLeavesItsObject) {
  GameObject& a = world().CreateObject("a");
  Recorder& r = Add(a);
  Ref<Recorder> ref(r);
  // Destroys just the component. The object and its transform stay, as the last check shows.
  world().Destroy(r);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);  // pending components are not found
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Of("a").back(), "destroy");
  EXPECT_TRUE(Ref<GameObject>(a));
}

TEST_F(WorldTest, SceneLoadReplacesTheActiveSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  // The source turns a scene name into a builder that fills the world. An empty builder means the
  // scene cannot be loaded.
  world().SetSceneSource([this](const std::string& name) -> SceneBuilder {
    if (name == "Missing") return {};
    return [this, name](World& w) { Add(w.CreateObject(name + "-root")); };
  });
  GameObject& level = world().CreateObject("level");
  GameObject& keeper = world().CreateObject("keeper");
  GameObject& keeperChild = world().CreateObject("keeperChild", &keeper.transform());
  world().DontDestroyOnLoad(keeperChild);  // marks the whole root
  Add(level);
  Ref<GameObject> levelRef(level), keeperRef(keeper), childRef(keeperChild);

  world().LoadScene("Level 1");
  // LoadScene only files a request, so the old scene's objects live on until the frame ends.
  EXPECT_TRUE(levelRef);
  Step();
  EXPECT_FALSE(levelRef);
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(world().IsPersistent(keeperChild));
  EXPECT_EQ(world().activeScene().name(), "Level 1");
  EXPECT_NE(world().Find("Level 1-root"), nullptr);

  // Set up before the failing load so that it is in place when the message is logged during Step.
  // A failed load must leave the current scene and its objects as they were.
  LogCapture log;
  world().LoadScene("Missing");
  Step();
  EXPECT_EQ(world().activeScene().name(), "Level 1");
  EXPECT_NE(world().Find("Level 1-root"), nullptr);
  EXPECT_TRUE(log.Contains("scene 'Missing' could not be loaded"));
}

TEST_F(WorldTest, FindWalksNamePathsAndSkipsInactiveObjects) {
  GameObject& canvas = world().CreateObject("Canvas");
  GameObject& panel = world().CreateObject("PanelTop", &canvas.transform());
  GameObject& button = world().CreateObject("Home", &panel.transform());
  button.SetTag("Button");
  EXPECT_EQ(world().Find("Canvas/PanelTop/Home"), &button);
  // A path may begin at any depth, not just at a root.
  EXPECT_EQ(world().Find("PanelTop/Home"), &button);
  EXPECT_EQ(world().Find("Canvas/Nothing"), nullptr);
  EXPECT_EQ(world().FindWithTag("Button"), &button);
  panel.SetActive(false);
  // The button's own flag is still on; it is skipped because an ancestor is inactive.
  EXPECT_EQ(world().Find("Canvas/PanelTop/Home"), nullptr);
  EXPECT_EQ(world().FindObjectOfType<Transform>(), &canvas.transform());
}

TEST_F(WorldTest, PauseReachesEveryActiveBehaviour) {
  GameObject& a = world().CreateObject("a");
  GameObject& b = world().CreateObject("b");
  Add(a);
  Add(b);
  b.SetActive(false);
  journal_.clear();
  engine().SetPaused(true);
  engine().SetPaused(true);  // no change, no second call
  engine().SetPaused(false);
  EXPECT_EQ(journal_, (Journal{"a:pause", "a:resume"}));
}

TEST_F(WorldTest, EngineShutdownDestroysEverythingWithItsMoments) {
  GameObject& a = world().CreateObject("a");
  Add(a);
  // Persistence protects an object from scene loads but not from shutdown, so "a" is expected to
  // be destroyed just like "b".
  world().DontDestroyOnLoad(a);
  Add(world().CreateObject("b"));
  const auto liveBefore = ObjectTable::LiveCount();
  EXPECT_GT(liveBefore, 0u);
  journal_.clear();
  // Shuts the engine down early so the journal can be inspected. The fixture's destructor then
  // finds engine_ already empty.
  engine_.reset();
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "a:destroy"), 1);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "b:destroy"), 1);
}

}  // namespace
}  // namespace pf
