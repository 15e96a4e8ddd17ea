/*
 * Turns two pipe flaps with one tween each. Opening and closing both kill the running pair first,
 * so the latest call wins and each flap turns on from its current angle. The sign is tied to the
 * right flap's opening tween alone; the left flap has no callback.
 */
#include "game/level/fluids/lava_pipe_controller_lv31.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace pinfall {

namespace {
// The lists come from the editor and may be short: {0, 0, -30} gives -30, while a list of two
// gives 0, the closed angle.
float Z(const std::vector<float>& euler) { return euler.size() >= 3 ? euler[2] : 0.0f; }
}  // namespace

void LavaPipeControllerLv31::OnStart() {
  if (pf::GameObject* off = StatusOff.Get()) off->SetActive(false);
}

void LavaPipeControllerLv31::KillTweens() {
  // Without this, an old and a new tween would both drive the same flap when the control is
  // switched within the turn time.
  left_.Kill();
  right_.Kill();
}

void LavaPipeControllerLv31::OpenPipeLava() {
  KillTweens();
  if (pf::Transform* l = PipeLeft.Get()) left_ = pf::Tweens::RotateLocal(*l, Z(RotationLeft), kTurnSeconds);
  if (pf::Transform* r = PipeRight.Get()) {
    // The callback holds its own copy of the reference instead of this component, and looks the
    // sign up only when the turn ends.
    pf::Ref<pf::GameObject> off = StatusOff;
    right_ = pf::Tweens::RotateLocal(*r, Z(RotationRight), kTurnSeconds);
    right_.SetEase(pf::Ease::Linear).OnComplete([off] {
      if (pf::GameObject* o = off.Get()) o->SetActive(true);
    });
  }
  left_.SetEase(pf::Ease::Linear);
}

void LavaPipeControllerLv31::ClosePipeLava() {
  KillTweens();
  if (pf::Transform* l = PipeLeft.Get()) left_ = pf::Tweens::RotateLocal(*l, 0.0f, kTurnSeconds);
  if (pf::Transform* r = PipeRight.Get()) right_ = pf::Tweens::RotateLocal(*r, 0.0f, kTurnSeconds);
  left_.SetEase(pf::Ease::Linear);
  right_.SetEase(pf::Ease::Linear);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::LavaPipeControllerLv31) {
  return pf::Describe<pinfall::LavaPipeControllerLv31>("LavaPipeControllerLv31")
      .Field("PipeLeft", &pinfall::LavaPipeControllerLv31::PipeLeft)
      .Field("PipeRight", &pinfall::LavaPipeControllerLv31::PipeRight)
      .Field("RotationLeft", &pinfall::LavaPipeControllerLv31::RotationLeft)
      .Field("RotationRight", &pinfall::LavaPipeControllerLv31::RotationRight)
      .Field("StatusOff", &pinfall::LavaPipeControllerLv31::StatusOff)
      .Operation("OpenPipeLava", &pinfall::LavaPipeControllerLv31::OpenPipeLava)
      .Operation("ClosePipeLava", &pinfall::LavaPipeControllerLv31::ClosePipeLava);
}
