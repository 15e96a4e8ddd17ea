/*
 * Slides four bars to preset heights and plays a sound while they move. OnStart records where each
 * bar stands, and every pattern goes through MoveBar, which measures its offset from that record
 * and not from the bar's current height. One bar in each pattern carries the task of stopping the
 * sound.
 */
#include "game/level/controllers/game_controler_lv266.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace pinfall {

void GameControlerLv266::OnCreate() {
  if (!audioSource) audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void GameControlerLv266::OnStart() {
  // These heights must be taken before any pattern runs, since a bar already moved would shift
  // every later target.
  if (const pf::Transform* bar = Bar1.Get()) DefaultPossBar1 = bar->localPosition();
  if (const pf::Transform* bar = Bar2.Get()) DefaultPossBar2 = bar->localPosition();
  if (const pf::Transform* bar = Bar3.Get()) DefaultPossBar3 = bar->localPosition();
  if (const pf::Transform* bar = Bar4.Get()) DefaultPossBar4 = bar->localPosition();
}

// Targets are absolute: Auto1 followed by Auto2 takes bar 3 to 1.5 above its start, not 2.0, while
// bar 2, which Auto2 does not name, stays 0.5 below.
void GameControlerLv266::MoveBar(int index, float offset, bool stopsSound) {
  pf::Ref<pf::Transform>* bars[] = {&Bar1, &Bar2, &Bar3, &Bar4};
  pf::Tween* tweens[] = {&barTween1, &barTween2, &barTween3, &barTween4};
  const pf::Vec2 starts[] = {DefaultPossBar1, DefaultPossBar2, DefaultPossBar3, DefaultPossBar4};
  const int i = index - 1;
  pf::Transform* bar = bars[i]->Get();
  // An earlier move of the same bar must end first, or two tweens would write its height at once.
  tweens[i]->Kill();
  if (!bar) return;
  *tweens[i] = pf::Tweens::MoveLocalY(*bar, starts[i].y + offset, MoveTime).SetEase(pf::Ease::Linear);
  if (stopsSound)
    tweens[i]->OnComplete([audio = audioSource] {
      if (pf::AudioSource* source = audio.Get()) source->Stop();
    });
}

namespace {
void StartSound(const pf::Ref<pf::AudioSource>& audio) {
  if (pf::AudioSource* source = audio.Get()) source->Play();
}
}  // namespace

void GameControlerLv266::Auto1() {
  StartSound(audioSource);
  MoveBar(2, -0.5f, true);
  MoveBar(3, 0.5f, false);
}

void GameControlerLv266::Auto2() {
  StartSound(audioSource);
  MoveBar(1, -0.5f, true);
  MoveBar(3, 1.5f, false);
}

void GameControlerLv266::Auto3() {
  StartSound(audioSource);
  MoveBar(2, -1.5f, true);
  MoveBar(4, 0.5f, false);
}

void GameControlerLv266::Auto4() {
  StartSound(audioSource);
  MoveBar(1, 1.0f, true);
  MoveBar(4, -0.5f, false);
}

void GameControlerLv266::Default() {
  StartSound(audioSource);
  // All four moves last MoveTime, so one callback is enough to stop the sound for the whole group.
  MoveBar(1, 0, true);
  MoveBar(2, 0, false);
  MoveBar(3, 0, false);
  MoveBar(4, 0, false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GameControlerLv266) {
  using pinfall::GameControlerLv266;
  return pf::Describe<GameControlerLv266>("GameControlerLv266")
      .Field("Bar1", &GameControlerLv266::Bar1)
      .Field("Bar2", &GameControlerLv266::Bar2)
      .Field("Bar3", &GameControlerLv266::Bar3)
      .Field("Bar4", &GameControlerLv266::Bar4)
      .Field("audioSource", &GameControlerLv266::audioSource)
      .Field("MoveTime", &GameControlerLv266::MoveTime)
      .Operation("Auto1", &GameControlerLv266::Auto1)
      .Operation("Auto2", &GameControlerLv266::Auto2)
      .Operation("Auto3", &GameControlerLv266::Auto3)
      .Operation("Auto4", &GameControlerLv266::Auto4)
      .Operation("Default", &GameControlerLv266::Default);
}
