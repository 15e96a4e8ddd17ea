/*
 * Finds a creature's skeleton and drives track 0 on it, checking the reference on each call so
 * that a missing skeleton skips only the animation.
 */
#include "game/level/creatures/creature_skeleton.h"

#include <utility>

#include "engine/scene/game_object.h"

namespace pinfall::creatures {

pf::Ref<pf::SkeletonAnimation> FindSkeleton(const pf::GameObject& object) {
  return pf::Ref<pf::SkeletonAnimation>(object.GetComponentInChildren<pf::SkeletonAnimation>(true));
}

void Play(const pf::Ref<pf::SkeletonAnimation>& skeleton, std::string_view name, bool loop) {
  if (pf::SkeletonAnimation* s = skeleton.Get()) s->SetAnimation(0, name, loop);
}

void PlayStartThenLoop(const pf::Ref<pf::SkeletonAnimation>& skeleton, std::string_view start, std::string_view loop,
                       std::function<void()> started) {
  pf::SkeletonAnimation* s = skeleton.Get();
  pf::TrackEntry entry = s ? s->SetAnimation(0, start, false) : pf::TrackEntry{};
  // An empty entry means start did not play, so its completion would never come; loop is still
  // tried before started runs.
  if (!entry || !s) {
    if (s) s->SetAnimation(0, loop, true);
    if (started) started();
    return;
  }
  s->AddAnimation(0, loop, true, 0);
  // The callback outlives this call, so it owns started by move.
  entry.OnComplete([started = std::move(started)](pf::TrackEntry) {
    if (started) started();
  });
}

}  // namespace pinfall::creatures
