/*
 * Slides Target in a straight local line to one of two points, with a sound that lasts as long as
 * the slide. Each command starts the sound, kills the previous tween and stores a new one, whose
 * completion stops the sound. Without a Target a command does nothing, not even the sound.
 */
#include "game/level/carriers/move_poss_in_out.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace pinfall {

void MovePossInOut::OnCreate() { audioSource = gameObject().GetComponent<pf::AudioSource>(); }

void MovePossInOut::ChangInOutBool(bool t) {
  pf::Transform* target = Target.Get();
  if (!target) return;
  if (pf::AudioSource* source = audioSource.Get()) source->Play();
  tween.Kill();
  // PossIn and PossOut hold only x and y, so z is set apart from the slide.
  target->SetLocalZ(0.0f);
  // The callback keeps this copy instead of the component and looks the source up again when the
  // slide ends.
  pf::Ref<pf::AudioSource> source = audioSource;
  tween = pf::Tweens::MoveLocal(*target, t ? PossIn : PossOut, std::max(0.0f, MoveTime))
              .SetEase(pf::Ease::Linear)
              .OnComplete([source] {
                if (pf::AudioSource* s = source.Get()) s->Stop();
              });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MovePossInOut) {
  using pinfall::MovePossInOut;
  return pf::Describe<MovePossInOut>("MovePossInOut")
      .Field("PossIn", &MovePossInOut::PossIn)
      .Field("PossOut", &MovePossInOut::PossOut)
      .Field("Target", &MovePossInOut::Target)
      .Field("MoveTime", &MovePossInOut::MoveTime)
      .Operation("ChangInOutBool", &MovePossInOut::ChangInOutBool);
}
