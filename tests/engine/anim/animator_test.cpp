/*
 * Runs Animator components in a test engine and checks how states move an object's transform and
 * alpha, when events fire and who answers them. The fixture adds an AnimationSystem, loads
 * kPopupController into its library and builds an object that carries both an AnimTestPopup and an
 * Animator. A test plays a state, advances frames with Step, then reads the transform or the list
 * of calls that the popup's operations write.
 */
#include "engine/anim/animator.h"

#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// Components are built by AddComponent or the scene loader, which are not handed the list, so they
// reach it through this global. The operations dereference it unchecked: it must be set whenever a
// popup can be called.
std::vector<std::string>* gCalls = nullptr;

// Stands in for a popup: the operations its animation events call by name.
class AnimTestPopup : public Behaviour {
 public:
  void AnimationCall_Hide() { gCalls->push_back("hide@" + std::to_string(engine().time().frameCount)); }
  void Count(int n) { gCalls->push_back("count " + std::to_string(n)); }
  // std::to_string writes a float with six decimals, so 0.5 leaves "count 0.500000" while the int
  // 7 leaves "count 7". The text shows which overload ran.
  void Count(float f) { gCalls->push_back("count " + std::to_string(f)); }
  void Close() {
    gCalls->push_back("close");
    // This switches the object off while its own Animator is still delivering the event.
    gameObject().SetActive(false);
  }
};

PF_REGISTER_COMPONENT(AnimTestPopup) {
  // Both Count overloads share one name; the explicit signatures pick the member function, since
  // &AnimTestPopup::Count alone is ambiguous.
  return Describe<AnimTestPopup>("AnimTestPopup")
      .Operation("AnimationCall_Hide", &AnimTestPopup::AnimationCall_Hide)
      .Operation<void(int)>("Count", &AnimTestPopup::Count)
      .Operation<void(float)>("Count", &AnimTestPopup::Count)
      .Operation("Close", &AnimTestPopup::Close);
}

// Times sit between frame boundaries (1/60 s): 0.26 s is crossed on frame 16.
constexpr const char* kPopupController = R"({
  "controller": "popup", "defaultState": "Show",
  "states": [
    { "name": "Show", "duration": 0.3,
      "curves": { "scale": [[0, 0], [0.3, 1]], "alpha": [[0, 0], [0.15, 1]] } },
    { "name": "Hide", "duration": 0.26, "curves": { "scale": [[0, 1], [0.26, 0]], "x": [[0, 0], [0.26, 2]] },
      "events": [ { "time": 0.26, "call": "AnimationCall_Hide" } ] },
    { "name": "Idle", "duration": 1 },
    { "name": "Pulse", "duration": 0.25, "loop": true,
      "events": [ { "time": 0.1, "call": "Count", "arg": 7 }, { "time": 0.2, "call": "Count", "arg": 0.5 } ] },
    { "name": "Intro", "duration": 0.21, "next": "Pulse" },
    { "name": "Twice", "duration": 0.5,
      "events": [ { "time": 0.1, "call": "Close" }, { "time": 0.2, "call": "AnimationCall_Hide" } ] },
    { "name": "Lonely", "duration": 0.25, "loop": true, "events": [ { "time": 0.05, "call": "NobodyHome" } ] } ] })";

class AnimAnimator : public test::TestEngine {
 protected:
  AnimAnimator() {
    gCalls = &calls_;
    // The system and its controller must be in place before the first object, because Make wakes
    // an Animator that enters its default state at once.
    auto& animation = engine().AddSystem(std::make_unique<AnimationSystem>(engine()));
    EXPECT_TRUE(animation.library().AddController("popup", kPopupController).empty());
    // A rest scale of 2 and a rest position of 1 make a curve that multiplies or offsets
    // distinguishable from one that simply overwrites the value.
    popup_ = &Make("PanelWin", {2, 2}, {1, 1});
  }
  ~AnimAnimator() override {
    // calls_ is destroyed before the members of the base class, so the engine goes first, while
    // the list behind gCalls still exists.
    engine_.reset();
    gCalls = nullptr;
  }

  Animator& Make(const char* name, Vec2 scale, Vec2 position) {
    GameObject& o = world().CreateObject(name);
    // Curves work relative to this transform, so it is set before the Animator wakes and applies
    // its first keys.
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalPosition(position);
    o.AddComponent<AnimTestPopup>();
    // Settings first, then wake it, as a scene file would.
    o.SetActive(false);
    Animator& a = o.AddComponent<Animator>();
    a.controller = "popup";
    o.SetActive(true);
    return a;
  }

  Animator* popup_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(AnimAnimator, WakingUpEntersTheDefaultStateAndAppliesItsStartAtOnce) {
  // No frame has been stepped yet. The scale is already 0 because Show's first key multiplies the
  // rest scale: 2 * 0 = 0.
  EXPECT_EQ(popup_->currentState(), "Show");
  EXPECT_EQ(popup_->transform().localScale(), (Vec2{0, 0})) << "no frame shows the popup at rest first";
  EXPECT_FLOAT_EQ(popup_->alpha(), 0.0f);
}

TEST_F(AnimAnimator, CurvesRunLinearlyBetweenKeysOverTheRestPose) {
  popup_->Play("Hide");
  Step(6);  // 0.1 s of 0.26
  // u is about 0.385, which gives a scale of 2 * 0.615 = 1.23 and an x of 1 + 0.77 = 1.77.
  const float u = (6.0f / 60.0f) / 0.26f;
  EXPECT_NEAR(popup_->transform().localScale().x, 2 * (1 - u), 1e-4f) << "scale multiplies the rest scale of 2";
  EXPECT_NEAR(popup_->transform().localPosition().x, 1 + 2 * u, 1e-4f) << "x offsets the rest position of 1";
  EXPECT_NEAR(popup_->transform().localPosition().y, 1, 1e-6f);
  EXPECT_FLOAT_EQ(popup_->alpha(), 1.0f) << "Hide has no alpha curve: alpha is back at rest";
  Step(30);
  EXPECT_EQ(popup_->transform().localScale(), (Vec2{0, 0})) << "held at the last key";
  // No Step follows: Play itself applies the new state's start.
  popup_->Play("Idle");
  EXPECT_EQ(popup_->transform().localScale(), (Vec2{2, 2})) << "a state without the curve puts it back at rest";
  EXPECT_EQ(popup_->transform().localPosition(), (Vec2{1, 1}));
}

TEST_F(AnimAnimator, AnEventCallsTheNamedOperationOfTheObjectOnceAtItsTime) {
  popup_->Play("Hide");
  // 15 frames are 0.25 s, just short of the event at 0.26 s. That event sits exactly on the end of
  // the state and must still fire.
  Step(15);
  EXPECT_TRUE(calls_.empty());
  Step(30);
  EXPECT_EQ(calls_, std::vector<std::string>{"hide@16"});
  EXPECT_FLOAT_EQ(popup_->normalizedTime(), 1.0f);
}

TEST_F(AnimAnimator, AnInstalledHandlerAnswersInsteadOfTheOperations) {
  int handled = 0;
  popup_->SetEventHandler("AnimationCall_Hide", [&] { ++handled; });
  popup_->Play("Hide");
  Step(20);
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(AnimAnimator, EventArgumentsChooseTheOverloadAndLoopsRepeatThem) {
  popup_->Play("Pulse");
  Step(37);  // 0.617 s: two passes of 0.25 s and the first event of the third
  // The events fall at 0.1, 0.2, 0.35, 0.45 and 0.6 s of the run; the next would come at 0.7 s.
  EXPECT_EQ(calls_, (std::vector<std::string>{"count 7", "count " + std::to_string(0.5f), "count 7",
                                              "count " + std::to_string(0.5f), "count 7"}));
  EXPECT_NEAR(popup_->normalizedTime(), (37.0f / 60.0f) / 0.25f, 1e-4f) << "counts passes for a looping state";
}

TEST_F(AnimAnimator, ANonLoopingStateHandsOverToItsNextStateWithTheTimeLeftOver) {
  popup_->Play("Intro");
  Step(13);  // 0.2167 s: Intro (0.21 s) ended on this frame
  EXPECT_EQ(popup_->currentState(), "Pulse");
  // The 0.0067 s by which frame 13 overshoots Intro is already spent in Pulse.
  EXPECT_NEAR(popup_->stateTime(), 13.0f / 60.0f - 0.21f, 1e-4f);
}

TEST_F(AnimAnimator, AtTimeScaleZeroOnlyAnUnscaledAnimatorMoves) {
  Animator& scaled = Make("scaled", {1, 1}, {0, 0});
  popup_->unscaledTime = true;
  popup_->Play("Hide");
  scaled.Play("Hide");
  engine().time().timeScale = 0;
  Step(20);
  // Frames are still counted at time scale zero, hence frame 16. A second entry would mean that
  // the scaled Animator had moved too.
  EXPECT_EQ(calls_, std::vector<std::string>{"hide@16"}) << "the unscaled one reached its end event";
  EXPECT_EQ(scaled.stateTime(), 0.0f);
  EXPECT_EQ(scaled.transform().localScale(), (Vec2{1, 1}));
}

TEST_F(AnimAnimator, AnEventThatSwitchesTheObjectOffEndsTheStateThere) {
  popup_->Play("Twice");
  Step(30);
  EXPECT_EQ(calls_, std::vector<std::string>{"close"}) << "the later event does not fire";
  EXPECT_FALSE(popup_->gameObject().activeSelf());
}

TEST_F(AnimAnimator, AnEventThatPlaysAnotherStateStopsTheRestOfTheOldOne) {
  // The handler takes the place of the Close operation, so an entry in calls_ could come only from
  // Twice's later event at 0.2 s.
  popup_->SetEventHandler("Close", [this] { popup_->Play("Idle"); });
  popup_->Play("Twice");
  Step(30);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(popup_->currentState(), "Idle");
}

TEST_F(AnimAnimator, UnknownStatesAndUnansweredEventsAreLoggedOnce) {
  popup_->Play("Idle");
  LogCapture log;
  popup_->Play("Missing");
  popup_->Play("Missing");
  EXPECT_EQ(popup_->currentState(), "Idle");
  EXPECT_EQ(log.Count("has no state 'Missing'; keeping 'Idle'"), 1);
  EXPECT_TRUE(log.Contains("'PanelWin'"));

  popup_->Play("Lonely");
  // The event falls due at 0.05, 0.3, 0.55 and 0.8 s, yet is logged a single time.
  Step(60);  // four passes
  EXPECT_EQ(log.Count("calls 'NobodyHome'"), 1);
}

TEST_F(AnimAnimator, SceneFieldsNameTheControllerAndTheOperationsAnswerEvents) {
  auto prepared = SceneLoader::PrepareScene("animator.json", R"({
    "scene": "S", "objects": [ { "id": "popup", "components": [
      { "type": "AnimTestPopup" }, { "type": "Animator", "controller": "popup", "unscaledTime": true } ] } ] })");
  ASSERT_TRUE(prepared->ok()) << (prepared->errors().empty() ? "" : prepared->errors().front());
  // This object comes from the scene loader instead of Make; its Animator is awake and in the
  // default state as soon as Build returns.
  auto* a = prepared->Build(world()).at(0)->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->unscaledTime);
  EXPECT_EQ(a->currentState(), "Show");
  a->Play("Hide");
  Step(16);
  EXPECT_EQ(calls_, std::vector<std::string>{"hide@16"});
}

}  // namespace
}  // namespace pf
