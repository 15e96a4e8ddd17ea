/*
 * Turns calls on a Tween or Sequence handle into calls on the current TweenManager, which holds
 * the tweens themselves. A handle carries nothing but an id, so a call passes that id on, mostly
 * with an enum value saying which query, command, option or callback is meant, and the manager
 * decides whether the id still stands for a live tween. Query answers come back as float and are
 * converted here. Options hand back a handle with the same id, which is what lets them chain. The
 * explicit instantiations at the end supply these template bodies to the rest of the program.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

// Every operation looks the manager up afresh: a handle may outlive its engine (a test
// fixture, a field of a destroyed behaviour), and then it simply does nothing.

namespace pf {

template <typename Self>
bool TweenOps<Self>::IsActive() const {
  // Ask answers in float whatever the query, so yes is 1 and no is 0; without a manager the test
  // stops at m and gives false.
  TweenManager* m = TweenManager::Current();
  return m && m->Ask(id_, TweenManager::Query::Active, false) != 0.0f;
}

template <typename Self>
bool TweenOps<Self>::IsPlaying() const {
  TweenManager* m = TweenManager::Current();
  return m && m->Ask(id_, TweenManager::Query::Playing, false) != 0.0f;
}

template <typename Self>
bool TweenOps<Self>::IsComplete() const {
  TweenManager* m = TweenManager::Current();
  return m && m->Ask(id_, TweenManager::Query::Complete, false) != 0.0f;
}

template <typename Self>
float TweenOps<Self>::Elapsed(bool includeLoops) const {
  // With no delay, 3 seconds into loops of 2 seconds, this gives 3 with includeLoops and 1
  // without.
  TweenManager* m = TweenManager::Current();
  return m ? m->Ask(id_, TweenManager::Query::Elapsed, includeLoops) : 0.0f;
}

template <typename Self>
float TweenOps<Self>::Duration(bool includeLoops) const {
  TweenManager* m = TweenManager::Current();
  return m ? m->Ask(id_, TweenManager::Query::Duration, includeLoops) : 0.0f;
}

template <typename Self>
int TweenOps<Self>::CompletedLoops() const {
  TweenManager* m = TweenManager::Current();
  // The count travels as a float, which holds whole numbers exactly up to 16777216, so the cast
  // back loses nothing below that.
  return m ? static_cast<int>(m->Ask(id_, TweenManager::Query::CompletedLoops, false)) : 0;
}

// Name is passed with its parameter list, as in Kill(bool complete), so that it expands to a full
// member definition and flag can refer to the parameter.
#define PF_TWEEN_RUN(Name, command, flag)                                      \
  template <typename Self>                                                     \
  void TweenOps<Self>::Name const {                                            \
    if (TweenManager* m = TweenManager::Current()) m->Run(id_, command, flag); \
  }
PF_TWEEN_RUN(Kill(bool complete), TweenManager::Command::Kill, complete)
PF_TWEEN_RUN(Complete(), TweenManager::Command::Complete, false)
PF_TWEEN_RUN(Pause(), TweenManager::Command::Pause, false)
PF_TWEEN_RUN(Play(), TweenManager::Command::Play, false)
PF_TWEEN_RUN(Restart(), TweenManager::Command::Restart, false)
PF_TWEEN_RUN(Rewind(), TweenManager::Command::Rewind, false)
#undef PF_TWEEN_RUN

#define PF_TWEEN_OPTION(Name, option, value, flag)                                         \
  template <typename Self>                                                                 \
  Self TweenOps<Self>::Name const {                                                        \
    if (TweenManager* m = TweenManager::Current()) m->SetOption(id_, option, value, flag); \
    return Me();                                                                           \
  }
PF_TWEEN_OPTION(SetDelay(float seconds), TweenManager::Option::Delay, seconds, false)
PF_TWEEN_OPTION(SetSnapping(bool snapping), TweenManager::Option::Snapping, 0.0f, snapping)
PF_TWEEN_OPTION(SetRelative(bool relative), TweenManager::Option::Relative, 0.0f, relative)
PF_TWEEN_OPTION(SetSpeedBased(bool speedBased), TweenManager::Option::SpeedBased, 0.0f, speedBased)
PF_TWEEN_OPTION(SetUpdate(bool unscaledTime), TweenManager::Option::Unscaled, 0.0f, unscaledTime)
PF_TWEEN_OPTION(SetAutoKill(bool autoKill), TweenManager::Option::AutoKill, 0.0f, autoKill)
#undef PF_TWEEN_OPTION

template <typename Self>
Self TweenOps<Self>::SetEase(Ease ease) const {
  if (TweenManager* m = TweenManager::Current()) m->SetEase(id_, ease);
  // The handle comes back even without a manager, so a chain of options still runs through to its
  // end.
  return Me();
}

template <typename Self>
Self TweenOps<Self>::SetLoops(int loops, LoopType type) const {
  if (TweenManager* m = TweenManager::Current()) m->SetLoops(id_, loops, type);
  return Me();
}

template <typename Self>
Self TweenOps<Self>::SetTarget(const Object& target) const {
  if (TweenManager* m = TweenManager::Current()) m->SetTarget(id_, target);
  return Me();
}

template <typename Self>
Self TweenOps<Self>::From() const {
  // A null pointer with count 0 makes SetFrom start from the tween's own end value.
  if (TweenManager* m = TweenManager::Current()) m->SetFrom(id_, nullptr, 0);
  return Me();
}

template <typename Self>
Self TweenOps<Self>::From(float from) const {
  if (TweenManager* m = TweenManager::Current()) m->SetFrom(id_, &from, 1);
  return Me();
}

template <typename Self>
Self TweenOps<Self>::From(Vec2 from) const {
  // SetFrom tells numbers, vectors and colours apart by the count alone. It copies the components
  // out during the call, so a local array is enough.
  const float v[2] = {from.x, from.y};
  if (TweenManager* m = TweenManager::Current()) m->SetFrom(id_, v, 2);
  return Me();
}

template <typename Self>
Self TweenOps<Self>::From(Color from) const {
  // Alpha has to stay at index 3, where SetFrom picks it up for an alpha tween.
  const float v[4] = {from.r, from.g, from.b, from.a};
  if (TweenManager* m = TweenManager::Current()) m->SetFrom(id_, v, 4);
  return Me();
}

#define PF_TWEEN_CALLBACK(Name, which)                                                        \
  template <typename Self>                                                                    \
  Self TweenOps<Self>::Name(std::function<void()> fn) const {                                 \
    if (TweenManager* m = TweenManager::Current()) m->SetCallback(id_, which, std::move(fn)); \
    return Me();                                                                              \
  }
PF_TWEEN_CALLBACK(OnStart, TweenManager::Callback::Start)
PF_TWEEN_CALLBACK(OnUpdate, TweenManager::Callback::Update)
PF_TWEEN_CALLBACK(OnStepComplete, TweenManager::Callback::StepComplete)
PF_TWEEN_CALLBACK(OnComplete, TweenManager::Callback::Complete)
PF_TWEEN_CALLBACK(OnKill, TweenManager::Callback::Kill)
#undef PF_TWEEN_CALLBACK

template class TweenOps<Tween>;
// The headers declare both instantiations extern, so code using the handles links against these
// two; another handle type would need its own line here.
template class TweenOps<Sequence>;

}  // namespace pf
