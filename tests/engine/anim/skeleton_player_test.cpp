/*
 * Plays a small probe figure on skeletons in a test engine and checks when track callbacks arrive,
 * in which order and for which entry. The fixture puts the figure into an AnimationSystem's
 * library and builds one SkeletonAnimation. A test starts or queues animations, attaches callbacks
 * to the returned TrackEntry handles, steps frames and compares the journal those callbacks wrote.
 * Journal lines end in the frame number, so they pin down both order and timing.
 */
#include "engine/anim/skeleton_player.h"

#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/data/scene_loader.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// Lengths and event times sit between frame boundaries (1/60 s), so "the frame on which
// it happens" has one answer: 0.51 s is crossed on frame 31, 0.26 s on frame 16.
constexpr const char* kProbeFigure = R"({
  "figure": "probe",
  "skins": ["Purple", "Blue"],
  "animations": [
    { "name": "idle", "duration": 1.0 },
    { "name": "open", "duration": 0.51,
      "events": [ { "name": "creak", "time": 0 }, { "name": "click", "time": 0.26 }, { "name": "bang", "time": 0.51 } ] },
    { "name": "walk", "duration": 0.25, "events": [ { "name": "step", "time": 0.1 } ] },
    { "name": "blink", "duration": 0 } ] })";

class AnimSkeleton : public test::TestEngine {
 protected:
  AnimSkeleton() {
    // The figure must be in the library before Make asks for it by name through SetFigure.
    auto& animation = engine().AddSystem(std::make_unique<AnimationSystem>(engine()));
    EXPECT_TRUE(animation.library().AddFigure("probe", kProbeFigure).empty());
    skeleton_ = &Make<SkeletonAnimation>("chest");
  }

  // Works for a world skeleton and a canvas one alike, as both take a figure by name. A test that
  // needs a different figure creates its object directly.
  template <typename T>
  T& Make(const char* name) {
    T& s = world().CreateObject(name).AddComponent<T>();
    s.SetFigure("probe");
    return s;
  }

  // Records "<moment>:<animation>@<frame>" into the journal.
  TrackEntryCallback Record(std::string moment) {
    // moment is captured by copy because the callback runs long after Record has returned.
    return [this, moment](TrackEntry e) {
      journal_.push_back(moment + ":" + std::string(e.animationName()) + "@" +
                         std::to_string(engine().time().frameCount));
    };
  }
  // Puts the event's name where Record puts the animation's, as in "event:click@16".
  TrackEventCallback RecordEvent() {
    return [this](TrackEntry, const AnimationEvent& ev) {
      journal_.push_back("event:" + ev.name + "@" + std::to_string(engine().time().frameCount));
    };
  }
  // An entry started by SetAnimation has already delivered its start when the handle comes back,
  // so OnStart here records nothing for it. A queued entry starts later and can still be caught.
  void Subscribe(TrackEntry e) {
    e.OnStart(Record("start")).OnComplete(Record("complete")).OnEnd(Record("end")).OnEvent(RecordEvent());
  }

  SkeletonAnimation* skeleton_ = nullptr;
  std::vector<std::string> journal_;
};

using Journal = std::vector<std::string>;

TEST_F(AnimSkeleton, ANonLoopingAnimationCompletesOnceOnTheFrameItsLengthIsReached) {
  TrackEntry e = skeleton_->SetAnimation(0, "open", false);
  e.OnComplete(Record("complete"));
  // 30 frames are 0.5 s, just short of 0.51 s; frame 31 reaches 0.517 s.
  Step(30);
  EXPECT_TRUE(journal_.empty());
  Step(1);
  EXPECT_EQ(journal_, Journal{"complete:open@31"});
  Step(60);
  EXPECT_EQ(journal_.size(), 1u) << "a finished non-looping animation completes only once";
  EXPECT_EQ(skeleton_->animationName(), "open");
  EXPECT_FLOAT_EQ(skeleton_->Pose().time, 0.51f) << "it holds its last frame";
}

TEST_F(AnimSkeleton, EventsFireAtTheirTimesFromTimeZeroToTheEndBeforeTheCompletion) {
  Subscribe(skeleton_->SetAnimation(0, "open", false));
  Step(40);
  // The event at time 0 waits for the first frame instead of firing inside SetAnimation. On frame
  // 31 the event at the very end comes before the completion.
  EXPECT_EQ(journal_, (Journal{"event:creak@1", "event:click@16", "event:bang@31", "complete:open@31"}));
}

TEST_F(AnimSkeleton, QueuedAnimationsStartInOrderAsEachOneCompletes) {
  Subscribe(skeleton_->SetAnimation(0, "open", false));
  TrackEntry idle = skeleton_->AddAnimation(0, "idle", false, 0);
  idle.OnStart(Record("start")).OnComplete(Record("complete")).OnEnd(Record("end"));
  TrackEntry walk = skeleton_->AddAnimation(0, "walk", true, 0);
  walk.OnStart(Record("start"));
  // A queued entry has a usable handle right away, but it is not the current one until its turn
  // comes.
  EXPECT_FALSE(walk.IsCurrent());
  Step(100);  // 0.51 + 1.0 = 1.51 s is crossed on frame 91
  // On a hand-over frame the old entry completes and ends before the new one starts. idle runs
  // from 0.51 s to 1.51 s, so walk starts on frame 91.
  EXPECT_EQ(journal_, (Journal{"event:creak@1", "event:click@16", "event:bang@31", "complete:open@31", "end:open@31",
                               "start:idle@31", "complete:idle@91", "end:idle@91", "start:walk@91"}));
  EXPECT_EQ(skeleton_->animationName(), "walk");
  // The time left over when open ended carried on into idle and then into walk.
  EXPECT_NEAR(walk.trackTime(), 100.0 / 60.0 - 1.51, 1e-4);
}

TEST_F(AnimSkeleton, ALoopingAnimationCompletesAtTheEndOfEveryPass) {
  TrackEntry e = skeleton_->SetAnimation(0, "walk", true);
  int completions = 0;
  e.OnComplete([&](TrackEntry) { ++completions; });
  // One pass takes 0.25 s, or 15 frames. Frames 14 and 16 lie on either side of the first end, 29
  // and 31 on either side of the second; 61 frames give 1.017 / 0.25, so 4 passes, and 600 frames
  // give 10 / 0.25 = 40.
  const struct {
    int frames;  // total frames stepped so far
    int completions;
  } kCases[] = {{14, 0}, {16, 1}, {29, 1}, {31, 2}, {61, 4}, {600, 40}};
  int stepped = 0;
  for (const auto& c : kCases) {
    Step(c.frames - stepped);
    stepped = c.frames;
    EXPECT_EQ(completions, c.completions) << "after " << c.frames << " frames";
    EXPECT_EQ(e.completedLoops(), c.completions);
  }
}

TEST_F(AnimSkeleton, ALongFrameDeliversEveryPassAndEventInTimeOrder) {
  Subscribe(skeleton_->SetAnimation(0, "walk", true));
  journal_.clear();
  skeleton_->Update(0.6f);  // step at 0.1, end at 0.25, step at 0.35, end at 0.5, step at 0.6
  // Update is called directly and no frame is stepped, so the frame number stays 0 and only the
  // order tells the passes apart.
  EXPECT_EQ(journal_, (Journal{"event:step@0", "complete:walk@0", "event:step@0", "complete:walk@0", "event:step@0"}));
}

TEST_F(AnimSkeleton, AnEntryReplacedFromItsCompletionDeliversNothingMoreOfThatFrame) {
  TrackEntry walk = skeleton_->SetAnimation(0, "walk", true);
  Subscribe(walk);
  // OnComplete adds a listener and does not replace the one from Subscribe, so the completion is
  // still recorded before the switch to idle.
  walk.OnComplete([this](TrackEntry) { skeleton_->SetAnimation(0, "idle", true); });
  journal_.clear();
  skeleton_->Update(0.6f);  // the passes after the first completion were cut short
  // Of the 0.6 s, only the part up to 0.25 s is delivered. The step events at 0.35 and 0.6 s and
  // the completion at 0.5 s are dropped with the entry.
  EXPECT_EQ(journal_, (Journal{"event:step@0", "complete:walk@0", "end:walk@0"}));
  EXPECT_EQ(skeleton_->animationName(), "idle");
}

TEST_F(AnimSkeleton, AddAnimationDelaysCountFromThePreviousStartOrItsCompletion) {
  // Zero and negative delays count from open's completion, positive ones from its start. The
  // frames follow from 0.51 * 60 = 30.6, so 31; (0.51 - 0.2) * 60 = 18.6, so 19; and 0.71 * 60 =
  // 42.6, so 43.
  const struct {
    float delay;
    int startFrame;  // frame on which the queued walk starts after open (0.51 s)
  } kCases[] = {
      {0.0f, 31},   // when open completes
      {-0.2f, 19},  // 0.31 s: that much before open completes
      {0.71f, 43},  // 0.71 s after open started
  };
  for (const auto& c : kCases) {
    SkeletonAnimation& s = Make<SkeletonAnimation>("queue");
    s.SetAnimation(0, "open", false);
    int startedOn = -1;
    s.AddAnimation(0, "walk", true, c.delay).OnStart([&](TrackEntry) {
      startedOn = static_cast<int>(engine().time().frameCount);
    });
    // The frame count runs on from case to case, so the start is measured from here.
    const auto begin = engine().time().frameCount;
    Step(60);
    EXPECT_EQ(startedOn - begin, c.startFrame) << "delay " << c.delay;
    world().Destroy(s.gameObject());
  }
}

TEST_F(AnimSkeleton, SetMainAnimationLeavesTheSameAnimationPlayingAndSwitchesToAnother) {
  skeleton_->loop = true;
  int starts = 0;
  skeleton_->AddStartListener([&](TrackEntry) { ++starts; });
  skeleton_->SetMainAnimation("walk");
  for (int i = 0; i < 20; ++i) {
    Step();
    skeleton_->SetMainAnimation("walk");  // what a controller does every step
  }
  EXPECT_EQ(starts, 1);
  // trackTime keeps growing across passes: 0.333 s is already beyond walk's 0.25 s. A restart on
  // any of the 20 calls would have set it back.
  EXPECT_NEAR(skeleton_->GetCurrent(0).trackTime(), 20.0 / 60.0, 1e-5) << "never restarted";
  EXPECT_TRUE(skeleton_->GetCurrent(0).loop()) << "the skeleton's loop setting applies";

  // This handle is taken before the switch, to show that it goes invalid once its entry is
  // replaced.
  TrackEntry walk = skeleton_->GetCurrent(0);
  skeleton_->SetMainAnimation("idle");
  EXPECT_EQ(skeleton_->animationName(), "idle");
  EXPECT_EQ(starts, 2);
  EXPECT_FALSE(walk.valid()) << "the replaced entry ended";
}

TEST_F(AnimSkeleton, UnknownAnimationNamesAreLoggedOnceAndTheCurrentOneKeepsPlaying) {
  skeleton_->SetAnimation(0, "walk", true);
  Step(5);
  LogCapture log;
  TrackEntry bad = skeleton_->SetAnimation(0, "jump", false);
  EXPECT_FALSE(bad.valid());
  bad.OnComplete(Record("complete"));  // harmless on an invalid handle
  for (int i = 0; i < 50; ++i) skeleton_->SetMainAnimation("jump");
  EXPECT_FALSE(skeleton_->AddAnimation(0, "jump", false, 0).valid());
  EXPECT_EQ(skeleton_->animationName(), "walk");
  EXPECT_NEAR(skeleton_->GetCurrent(0).trackTime(), 5.0 / 60.0, 1e-5) << "the current one was not restarted";
  // SetAnimation, 50 calls of SetMainAnimation and AddAnimation share one report for the same
  // missing name, so a controller that asks on each step does not flood the log.
  ASSERT_EQ(log.Count("has no animation 'jump'"), 1);
  EXPECT_TRUE(log.Contains("figure 'probe'"));
  EXPECT_TRUE(log.Contains("keeps 'walk'"));
  EXPECT_TRUE(log.Contains("'chest'")) << "the object is named too";
}

TEST_F(AnimSkeleton, AFigureWithoutUsableDataIsLoggedAndPlaysNothing) {
  // The second name would lead to a figure by way of a path. It is refused because of its form,
  // before any data is looked for.
  const struct {
    const char* figure;
    const char* message;
  } kCases[] = {{"no_such_figure", "figure 'no_such_figure': no animation data at"},
                {"../anim/probe", "figure '../anim/probe': not a plain file name"}};
  for (const auto& c : kCases) {
    LogCapture log;
    // Make would give the object the probe figure, so the object is created directly.
    SkeletonAnimation& s = world().CreateObject("stray").AddComponent<SkeletonAnimation>();
    s.SetFigure(c.figure);
    EXPECT_TRUE(log.Contains(c.message)) << c.figure;
    EXPECT_FALSE(s.SetAnimation(0, "idle", true).valid());
    EXPECT_EQ(s.animationName(), "");
  }
}

TEST_F(AnimSkeleton, UnknownSkinIsLoggedAndTheCurrentSkinKept) {
  // The probe figure lists skins but names no default.
  EXPECT_EQ(skeleton_->skinName(), "Purple") << "the first listed skin is the default";
  EXPECT_TRUE(skeleton_->SetSkin("Blue"));
  LogCapture log;
  EXPECT_FALSE(skeleton_->SetSkin("Pink"));
  EXPECT_EQ(skeleton_->skinName(), "Blue");
  EXPECT_EQ(skeleton_->Pose().skin, "Blue");
  EXPECT_TRUE(log.Contains("figure 'probe' has no skin 'Pink'; keeping 'Blue'"));
}

TEST_F(AnimSkeleton, ACompletionCallbackMayChainTheNextAnimation) {
  // The pattern the game uses everywhere: play once, and when it completes play the next.
  skeleton_->SetAnimation(0, "open", false).OnComplete([this](TrackEntry) {
    journal_.push_back("open done");
    // Starting an animation here replaces the entry whose completion is being delivered, and the
    // new entry's handle can take its own callback at once.
    skeleton_->SetAnimation(0, "walk", false).OnComplete([this](TrackEntry) {
      journal_.push_back("walk done");
      skeleton_->SetAnimation(0, "idle", true);
    });
  });
  Step(31);
  EXPECT_EQ(journal_, Journal{"open done"});
  EXPECT_EQ(skeleton_->animationName(), "walk");
  // 15 frames would land exactly on walk's end; the 16th puts it clearly past.
  Step(16);  // walk (0.25 s), set during frame 31, runs from frame 32 on
  EXPECT_EQ(journal_, (Journal{"open done", "walk done"}));
  EXPECT_EQ(skeleton_->animationName(), "idle");
}

TEST_F(AnimSkeleton, CallbacksMaySubscribeAndStartAnimationsWhileTheyAreDelivered) {
  // Many entries started from inside a delivery grow the entry table under the callback
  // that is running; nothing it holds may move (the address sanitizer build checks).
  int late = 0;
  TrackEntry open = skeleton_->SetAnimation(0, "open", false);
  open.OnComplete([&](TrackEntry self) {
    // Track 0 is left out because open is still delivering on it. On an empty track the first
    // added entry becomes current at once, and the rest queue behind it.
    for (int track = 1; track < SkeletonPlayer::kMaxTracks; ++track)
      for (int i = 0; i < 8; ++i) skeleton_->AddAnimation(track, "walk", true, 0);
    // The entry gains a listener while its listeners are running and is then ended by ClearTrack;
    // the new listener must still get its call.
    self.OnComplete([&](TrackEntry) { ++late; });
    skeleton_->ClearTrack(0);
  });
  open.OnEnd(Record("end"));
  Step(40);
  EXPECT_EQ(late, 1) << "a listener added during the delivery runs in the same delivery";
  EXPECT_EQ(journal_, Journal{"end:open@31"});
  EXPECT_EQ(skeleton_->animationName(), "");
  EXPECT_EQ(skeleton_->GetCurrent(3).animationName(), "walk");
}

TEST_F(AnimSkeleton, ReplacingAnEntryEndsItDropsItsQueueAndInvalidatesTheirHandles) {
  TrackEntry open = skeleton_->SetAnimation(0, "open", false);
  open.OnComplete(Record("complete")).OnEnd(Record("end"));
  TrackEntry queued = skeleton_->AddAnimation(0, "idle", false, 0);
  queued.OnStart(Record("start"));
  Step(10);
  skeleton_->SetAnimation(0, "walk", true);
  // The end is delivered inside SetAnimation, with no further frame. The queued idle never
  // started, so it leaves no line at all.
  EXPECT_EQ(journal_, Journal{"end:open@10"});
  EXPECT_FALSE(open.valid());
  EXPECT_FALSE(queued.valid());
  Step(60);
  EXPECT_EQ(journal_, Journal{"end:open@10"}) << "neither the replaced nor the dropped entry fires again";
}

TEST_F(AnimSkeleton, ClearTrackEndsTheEntryAndLeavesTheSetUpPose) {
  skeleton_->SetAnimation(0, "walk", true).OnEnd(Record("end"));
  Step(3);
  skeleton_->ClearTrack(0);
  EXPECT_EQ(journal_, Journal{"end:walk@3"});
  EXPECT_EQ(skeleton_->animationName(), "");
  const SkeletonPose pose = skeleton_->Pose();
  // With no animation the pose still names the figure, so a painter knows what to draw at rest.
  EXPECT_EQ(pose.animation, "");
  EXPECT_EQ(pose.figure, "probe");
  EXPECT_FALSE(skeleton_->GetCurrent(0).valid());
}

TEST_F(AnimSkeleton, ThePoseGivesThePainterNameTimeLoopFlipAndSkin) {
  skeleton_->flipX = true;
  skeleton_->SetAnimation(0, "walk", true);
  Step(21);  // 0.35 s: the second pass, 0.1 s in
  const SkeletonPose pose = skeleton_->Pose();
  EXPECT_EQ(pose.animation, "walk");
  // The pose time is the place within the pass, 0.35 - 0.25 = 0.1 s, unlike trackTime, which runs
  // on across passes.
  EXPECT_NEAR(pose.time, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(pose.duration, 0.25f);
  EXPECT_TRUE(pose.loop);
  EXPECT_TRUE(pose.flipX);
  EXPECT_EQ(pose.skin, "Purple");
}

TEST_F(AnimSkeleton, TimeScalesOfTheSkeletonAndTheEntryMultiply) {
  // The two scales multiply, and open needs 30.6 frames at normal speed. A product of 2 takes 15.3
  // frames, so 16; 0.5 takes 61.2, so 62; 2 * 0.5 is back at 31. A zero in either place stops the
  // entry.
  const struct {
    float skeletonScale, entryScale;
    int completeFrame;  // -1: never within 120 frames
  } kCases[] = {{1, 1, 31}, {2, 1, 16}, {2, 0.5f, 31}, {0.5f, 1, 62}, {0, 1, -1}, {1, 0, -1}};
  for (const auto& c : kCases) {
    SkeletonAnimation& s = Make<SkeletonAnimation>("scaled");
    s.timeScale = c.skeletonScale;
    // -1 stands for no completion, which is what the cases with a zero scale expect.
    int completedOn = -1;
    const auto begin = engine().time().frameCount;
    TrackEntry e = s.SetAnimation(0, "open", false);
    e.SetTimeScale(c.entryScale);
    e.OnComplete([&](TrackEntry) { completedOn = static_cast<int>(engine().time().frameCount - begin); });
    Step(120);
    EXPECT_EQ(completedOn, c.completeFrame) << c.skeletonScale << " x " << c.entryScale;
    world().Destroy(s.gameObject());
  }
}

TEST_F(AnimSkeleton, AtTimeScaleZeroOnlyUnscaledSkeletonsMove) {
  SkeletonGraphic& preview = Make<SkeletonGraphic>("preview");
  // This local hides the fixture's world() for the rest of the test.
  SkeletonAnimation& world = *skeleton_;
  preview.SetAnimation(0, "walk", true);
  world.SetAnimation(0, "walk", true);
  engine().time().timeScale = 0;
  Step(30);
  EXPECT_NEAR(preview.GetCurrent(0).trackTime(), 0.5, 1e-5) << "a canvas figure runs on real time";
  EXPECT_EQ(world.GetCurrent(0).trackTime(), 0.0) << "a world figure stops with game time";
}

TEST_F(AnimSkeleton, AnInactiveSkeletonHoldsAndADestroyedOneInvalidatesItsEntries) {
  TrackEntry e = skeleton_->SetAnimation(0, "walk", true);
  Step(6);
  skeleton_->gameObject().SetActive(false);
  Step(30);
  // Six frames are 0.1 s. The 30 inactive frames add nothing, and the handle stays valid
  // throughout.
  EXPECT_NEAR(e.trackTime(), 0.1, 1e-5);
  skeleton_->gameObject().SetActive(true);
  Step(6);
  EXPECT_NEAR(e.trackTime(), 0.2, 1e-5);
  world().Destroy(skeleton_->gameObject());
  Step();
  EXPECT_FALSE(e.valid());
  // An invalid handle can still be asked for its name and answers with an empty one.
  EXPECT_EQ(e.animationName(), "");
}

TEST_F(AnimSkeleton, SceneFieldsChooseTheFigureSkinAndStartingAnimation) {
  auto prepared = SceneLoader::PrepareScene("skeleton.json", R"({
    "scene": "S", "objects": [ { "id": "hero", "components": [
      { "type": "SkeletonAnimation", "figure": "probe", "animation": "walk", "loop": true, "skin": "Blue",
        "timeScale": 2, "flipX": true } ] } ] })");
  ASSERT_TRUE(prepared->ok()) << (prepared->errors().empty() ? "" : prepared->errors().front());
  const auto roots = prepared->Build(world());
  auto* s = roots.at(0)->GetComponent<SkeletonAnimation>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->animationName(), "walk");
  // The scene text gives "loop" after "animation", yet the entry that was started already loops:
  // the order of the fields does not matter here.
  EXPECT_TRUE(s->GetCurrent(0).loop());
  EXPECT_EQ(s->skinName(), "Blue");
  Step(6);
  // Six frames at the skeleton's time scale of 2 give 0.1 * 2 = 0.2 s.
  EXPECT_NEAR(s->GetCurrent(0).trackTime(), 0.2, 1e-5);
  EXPECT_TRUE(s->Pose().flipX);
}

}  // namespace
}  // namespace pf
