/*
 * Exercises a global event bus through its static helper functions: listeners are registered per
 * event, and a post hands each of them one argument. Most checks go through a journal owned by the
 * fixture, into which Recorder components write their name and what they received, so one
 * comparison covers who was called, in which order and with what. The bus lives as a component in
 * the fixture's world and is made on first use, so each test starts without one. Destruction needs
 * an engine step to finish, which is why several tests step before they look.
 */
#include "game/core/event_dispatcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "tests/support/test_engine.h"

namespace fs = std::filesystem;
using pinfall::EventDispatcher;
using pinfall::EventDispatcherExtension;
using pinfall::EventID;
using Callback = EventDispatcher::ActionCallback;

namespace {

// Records every call as "<name>:<argument>" into a shared journal.
class Recorder final : public pf::Behaviour {
 public:
  // Must run before any event arrives, since the handlers write through the journal pointer
  // without checking it. MakeRecorder does this for every recorder in these tests.
  void Configure(std::string name, std::vector<std::string>* journal) {
    name_ = std::move(name);
    journal_ = journal;
  }
  void OnEvent(const std::any& obj) { journal_->push_back(name_ + ":" + Describe(obj)); }
  void OnOther(const std::any&) { journal_->push_back(name_ + ":other"); }
  void OnBare() { journal_->push_back(name_ + ":bare"); }
  // Builds a new callback on each call. Removal still works because callbacks are matched by
  // object and method, so a second Listener() of the same recorder equals the first.
  Callback Listener() { return Callback::Of(*this, &Recorder::OnEvent); }

  // Tells the two kinds of argument apart by exact type: an EventID becomes its name, an int its
  // digits, and anything else, including an empty std::any, becomes "?". The pointer form of
  // any_cast gives null on a mismatch instead of throwing.
  static std::string Describe(const std::any& obj) {
    if (const auto* id = std::any_cast<EventID>(&obj)) return std::string(pinfall::EventIDName(*id));
    if (const auto* i = std::any_cast<int>(&obj)) return std::to_string(*i);
    return "?";
  }

 private:
  std::string name_;
  // Not owned: points at the fixture's journal_, which outlives the recorders because TearDown
  // drops the engine first.
  std::vector<std::string>* journal_ = nullptr;
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::EngineSettings settings;
    settings.dataDir = dir_.path();
    engine_ = std::make_unique<pf::Engine>(settings);
  }
  void TearDown() override { engine_.reset(); }

  pf::World& world() { return engine_->world(); }
  // The name is only a label in the journal. Two recorders may share it and still be different
  // listeners, which the removal test uses.
  Recorder& MakeRecorder(const std::string& name) {
    Recorder& r = world().CreateObject(name).AddComponent<Recorder>();
    r.Configure(name, &journal_);
    return r;
  }
  // Objects already marked for destruction are left out, so a duplicate on its way out does not
  // count.
  int CountObjectsNamed(const std::string& name) {
    int n = 0;
    world().ForEachObject([&](pf::GameObject& o) {
      n += o.name() == name && !o.IsPendingDestroy();
      return true;
    });
    return n;
  }

  pf::test::TempDir dir_;
  std::unique_ptr<pf::Engine> engine_;
  std::vector<std::string> journal_;
};

TEST_F(EventDispatcherTest, FirstUseCreatesExactlyOnePersistentDispatcherObject) {
  // Capturing starts before the first use, or the dispatcher's Awake message would be missed and
  // the count below would be 0.
  pf::LogCapture log;
  Recorder& a = MakeRecorder("a");
  EXPECT_FALSE(EventDispatcher::Instance);
  EventDispatcherExtension::AddListener(EventID::Coin_Change, a.Listener());
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  EventDispatcherExtension::AddListener(EventID::Bought_No_Ads, a.Listener());

  ASSERT_TRUE(EventDispatcher::Instance);
  pf::GameObject& object = EventDispatcher::Instance->gameObject();
  EXPECT_EQ(object.name(), "EventDispatcher");
  EXPECT_TRUE(world().IsPersistent(object));
  EXPECT_EQ(CountObjectsNamed("EventDispatcher"), 1);
  EXPECT_EQ(log.Count("Awake EventDispatcher"), 1);
}

TEST_F(EventDispatcherTest, PostingFirstCreatesTheDispatcherToo) {
  EventDispatcherExtension::PostEvent(EventID::Hero_Init_Skin);
  EXPECT_TRUE(EventDispatcher::Instance);
  EXPECT_EQ(CountObjectsNamed("EventDispatcher"), 1);
}

// Removing and clearing have nothing to do without a dispatcher, so unlike adding and posting they
// must not create one.
TEST_F(EventDispatcherTest, RemovingOrClearingBeforeAnyDispatcherCreatesNone) {
  Recorder& a = MakeRecorder("a");
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change, a.Listener());
  EventDispatcherExtension::ClearAllListener();
  EXPECT_FALSE(EventDispatcher::Instance);
  EXPECT_EQ(CountObjectsNamed("EventDispatcher"), 0);
}

TEST_F(EventDispatcherTest, ASecondDispatcherDestroysItselfAndKeepsTheFirstOne) {
  Recorder& a = MakeRecorder("a");
  EventDispatcherExtension::AddListener(EventID::Coin_Change, a.Listener());
  EventDispatcher* first = EventDispatcher::Instance.Get();

  // Started only after the first dispatcher exists, so a count of 0 below means the second one
  // never logged its Awake message.
  pf::LogCapture log;
  pf::GameObject& scenesCopy = world().CreateObject("EventDispatcher");
  // Held as a Ref because the component is about to be destroyed: the reference turns false after
  // the step, where a raw pointer would dangle.
  pf::Ref<EventDispatcher> second = &scenesCopy.AddComponent<EventDispatcher>();
  EXPECT_TRUE(scenesCopy.IsPendingDestroy());
  EXPECT_FALSE(world().IsPersistent(scenesCopy));
  engine_->Step();

  EXPECT_FALSE(second);
  EXPECT_EQ(EventDispatcher::Instance.Get(), first);
  EXPECT_EQ(log.Count("Awake EventDispatcher"), 0);
  // The listener added before the duplicate appeared is still called, and just once, so the
  // duplicate neither cleared nor doubled the list.
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  EXPECT_EQ(journal_, std::vector<std::string>{"a:Coin_Change"});
}

TEST_F(EventDispatcherTest, AnEmptyArgumentDeliversTheEventIdAndAnyOtherArgumentItself) {
  Recorder& a = MakeRecorder("a");
  EventDispatcherExtension::AddListener(EventID::Coin_Change, a.Listener());
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  // The int travels inside a std::any and arrives as an int, so the journal shows "a:250" and not
  // the event's name.
  EventDispatcherExtension::PostEvent(EventID::Coin_Change, 250);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:Coin_Change", "a:250"}));
}

TEST_F(EventDispatcherTest, ListenersRunInRegistrationOrderAndOnlyForTheirEvent) {
  Recorder& a = MakeRecorder("a");
  Recorder& b = MakeRecorder("b");
  Recorder& c = MakeRecorder("c");
  EventDispatcherExtension::AddListener(EventID::Coin_Change, b.Listener());
  EventDispatcherExtension::AddListener(EventID::Coin_Change, a.Listener());
  // c registers for another event before it joins Coin_Change, yet comes last there: order is kept
  // per event, not per object.
  EventDispatcherExtension::AddListener(EventID::Bought_No_Ads, c.Listener());
  EventDispatcherExtension::AddListener(EventID::Coin_Change, c.Listener());
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  EventDispatcherExtension::PostEvent(EventID::Game_Win);  // no entry: nothing happens
  EXPECT_EQ(journal_, (std::vector<std::string>{"b:Coin_Change", "a:Coin_Change", "c:Coin_Change"}));
}

TEST_F(EventDispatcherTest, TheSameCallbackCountsOncePerRegistrationAndRemovalTakesTheLastOne) {
  Recorder& a = MakeRecorder("a");
  Recorder& b = MakeRecorder("b");
  EventDispatcherExtension::AddListener(EventID::Coin_Change, a.Listener());
  EventDispatcherExtension::AddListener(EventID::Coin_Change, b.Listener());
  EventDispatcherExtension::AddListener(EventID::Coin_Change, a.Listener());
  EventDispatcherExtension::PostEvent(EventID::Coin_Change, 1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

  journal_.clear();
  // The list is a, b, a. Taking the last match leaves a, b; taking the first would leave b, a, and
  // the order in the journal tells the two apart.
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change, a.Listener());
  EventDispatcherExtension::PostEvent(EventID::Coin_Change, 2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:2", "b:2"}));

  // Neither another method of the same object nor the same method of another object is
  // the same listener.
  journal_.clear();
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change, Callback::Of(a, &Recorder::OnOther));
  // A new recorder with the same label "a" but a different object, so nothing matches.
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change, MakeRecorder("a").Listener());
  // No listener was ever added for Game_Over, so this also covers removal from an event without an
  // entry.
  EventDispatcherExtension::RemoveListener(EventID::Game_Over, a.Listener());
  EventDispatcherExtension::PostEvent(EventID::Coin_Change, 3);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:3", "b:3"}));
}

TEST_F(EventDispatcherTest, RemovingEveryListenerLeavesAnEmptyEntryThatPostsToNobody) {
  Recorder& a = MakeRecorder("a");
  EventDispatcherExtension::AddListener(EventID::Coin_Change, Callback::Of(a, &Recorder::OnBare));
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change, Callback::Of(a, &Recorder::OnBare));
  // The second removal finds the list already empty and must do nothing.
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change, Callback::Of(a, &Recorder::OnBare));
  EXPECT_TRUE(EventDispatcher::Instance->HasEntry(EventID::Coin_Change));
  EXPECT_EQ(EventDispatcher::Instance->ListenerCount(EventID::Coin_Change), 0u);
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(EventDispatcherTest, APostCallsTheListAsItWasWhenThePostBegan) {
  Recorder& b = MakeRecorder("b");
  Recorder& c = MakeRecorder("c");
  // Limits the change to the first post. Without it the second post would add c again, and the
  // list would keep growing.
  int calls = 0;
  // The first listener removes b and adds c: b still hears this post, c only the next.
  EventDispatcherExtension::AddListener(EventID::Coin_Change, Callback::Keyed(this, 1, [&](const std::any&) {
                                          journal_.push_back("changer");
                                          if (++calls == 1) {
                                            EventDispatcherExtension::RemoveListener(EventID::Coin_Change,
                                                                                     b.Listener());
                                            EventDispatcherExtension::AddListener(EventID::Coin_Change, c.Listener());
                                          }
                                        }));
  EventDispatcherExtension::AddListener(EventID::Coin_Change, b.Listener());
  EventDispatcherExtension::PostEvent(EventID::Coin_Change, 1);
  EventDispatcherExtension::PostEvent(EventID::Coin_Change, 2);
  // The first post runs over [changer, b] although the list has become [changer, c] by the time b
  // is called. The second post then runs over [changer, c].
  EXPECT_EQ(journal_, (std::vector<std::string>{"changer", "b:1", "changer", "c:2"}));
}

TEST_F(EventDispatcherTest, AListenersExceptionReachesThePosterAndStopsThatPost) {
  Recorder& after = MakeRecorder("after");
  EventDispatcherExtension::AddListener(EventID::Coin_Change, Callback::Keyed(this, 7, [](const std::any&) {
                                          throw std::runtime_error("listener failed");
                                        }));
  EventDispatcherExtension::AddListener(EventID::Coin_Change, after.Listener());
  EXPECT_THROW(EventDispatcherExtension::PostEvent(EventID::Coin_Change), std::runtime_error);
  // The throwing listener was registered first, so an empty journal proves that the one behind it
  // was not called.
  EXPECT_TRUE(journal_.empty());
}

TEST_F(EventDispatcherTest, KeyedAndFreeFunctionListenersAreIdentifiedByTheirKeyAndAddress) {
  // Static because a lambda that converts to a plain function pointer cannot capture, and it can
  // still name a static variable. The assignment below resets it in case the test runs more than
  // once in a process.
  static int freeCalls = 0;
  freeCalls = 0;
  // The unary plus turns the lambda into a function pointer, whose address is then the listener's
  // identity.
  auto freeListener = +[](const std::any&) { ++freeCalls; };
  EventDispatcherExtension::AddListener(EventID::Coin_Change, Callback::Of(freeListener));
  EventDispatcherExtension::AddListener(EventID::Coin_Change,
                                        Callback::Keyed(this, 1, [&](const std::any&) { journal_.push_back("k1"); }));
  EventDispatcherExtension::AddListener(EventID::Coin_Change,
                                        Callback::Keyed(this, 2, [&](const std::any&) { journal_.push_back("k2"); }));
  // Removal by identity: a different callable with the same key still matches.
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change, Callback::Keyed(this, 1, [](const std::any&) {}));
  // The key is 2 but the owner is another address, so k2 must stay: both parts have to match.
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change,
                                           Callback::Keyed(&freeCalls, 2, [](const std::any&) {}));
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change, Callback::Of(freeListener));
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  // Two posts were made and the free function was removed between them, so it ran once while k2
  // ran twice.
  EXPECT_EQ(freeCalls, 1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"k2", "k2"}));
}

TEST_F(EventDispatcherTest, ListenersSurviveASceneLoad) {
  // Every scene name gets a builder that creates nothing, so the load below needs no scene file.
  world().SetSceneSource([](const std::string&) { return pf::SceneBuilder([](pf::World&) {}); });
  int calls = 0;
  EventDispatcherExtension::AddListener(EventID::Coin_Change,
                                        Callback::Keyed(this, 1, [&](const std::any&) { ++calls; }));
  EventDispatcher* bus = EventDispatcher::Instance.Get();
  ASSERT_TRUE(world().LoadSceneNow("Level 0"));
  // Compares addresses: the same dispatcher must survive, not a new one created under the same
  // name.
  EXPECT_EQ(EventDispatcher::Instance.Get(), bus);
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  EXPECT_EQ(calls, 1);
}

TEST_F(EventDispatcherTest, DestroyingTheDispatcherClearsItsListenersAndTheNextUseMakesAFreshOne) {
  Recorder& a = MakeRecorder("a");
  EventDispatcherExtension::AddListener(EventID::Coin_Change, a.Listener());
  // Destruction is completed by the step that follows; only then does Instance read as empty.
  world().Destroy(EventDispatcher::Instance->gameObject());
  engine_->Step();
  EXPECT_FALSE(EventDispatcher::Instance);

  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  EXPECT_TRUE(EventDispatcher::Instance);
  // a was registered with the destroyed dispatcher, so the fresh one must not know it.
  EXPECT_TRUE(journal_.empty());
}

TEST_F(EventDispatcherTest, AListenerOfADestroyedObjectIsSkippedWithAWarningInsteadOfCalled) {
  Recorder& gone = MakeRecorder("gone");
  Recorder& kept = MakeRecorder("kept");
  EventDispatcherExtension::AddListener(EventID::Coin_Change, gone.Listener());
  EventDispatcherExtension::AddListener(EventID::Coin_Change, kept.Listener());
  // The listener is deliberately not removed first, so the dispatcher still holds a callback to an
  // object that no longer exists when the event is posted.
  world().Destroy(gone.gameObject());
  engine_->Step();

  pf::LogCapture log;
  EventDispatcherExtension::PostEvent(EventID::Coin_Change);
  EXPECT_EQ(journal_, std::vector<std::string>{"kept:Coin_Change"});
  // One warning for the one dead listener; kept is still called after it.
  EXPECT_EQ(log.Count("destroyed object"), 1);
}

}  // namespace
