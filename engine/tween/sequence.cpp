/*
 * Forwards each building call on a sequence handle to the current TweenManager as one Add request,
 * naming the sequence, the kind of place, a time, a tween id and a callback. The timeline is held
 * by the manager, not the handle, which is why these methods can be const.
 */
#include "engine/tween/sequence.h"

#include <utility>

#include "engine/tween/tween_manager.h"

namespace pf {

Sequence Sequence::Append(Tween tween) const {
  if (TweenManager* m = TweenManager::Current()) m->Add(id_, TweenManager::Place::Append, 0.0f, tween.id(), {});
  // The copy carries the same id, so every call in a chain addresses the same sequence, even when
  // no manager exists.
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  if (TweenManager* m = TweenManager::Current()) m->Add(id_, TweenManager::Place::Join, 0.0f, tween.id(), {});
  return *this;
}

Sequence Sequence::Insert(float seconds, Tween tween) const {
  if (TweenManager* m = TweenManager::Current()) m->Add(id_, TweenManager::Place::Insert, seconds, tween.id(), {});
  return *this;
}

Sequence Sequence::Prepend(Tween tween) const {
  if (TweenManager* m = TweenManager::Current()) m->Add(id_, TweenManager::Place::Prepend, 0.0f, tween.id(), {});
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  // An interval has neither tween nor callback, so both are passed empty.
  if (TweenManager* m = TweenManager::Current()) m->Add(id_, TweenManager::Place::AppendInterval, seconds, {}, {});
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (TweenManager* m = TweenManager::Current()) m->Add(id_, TweenManager::Place::PrependInterval, seconds, {}, {});
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  if (TweenManager* m = TweenManager::Current())
    m->Add(id_, TweenManager::Place::AppendCallback, 0.0f, {}, std::move(fn));
  return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> fn) const {
  // Without a manager, fn is dropped uncalled when the method returns.
  if (TweenManager* m = TweenManager::Current())
    m->Add(id_, TweenManager::Place::InsertCallback, seconds, {}, std::move(fn));
  return *this;
}

}  // namespace pf
