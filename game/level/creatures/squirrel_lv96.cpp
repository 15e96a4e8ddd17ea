/*
 * Drives a squirrel's rigid body sideways once it has been told to run. OnStart leaves it still
 * and idling, SquirrelIsRun sets the flag, and OnUpdate rewrites the velocity from then on, so a
 * new Speed takes effect at the next update.
 */
#include "game/level/creatures/squirrel_lv96.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/level/creatures/creature_skeleton.h"

namespace pinfall {

void SquirrelLv96::OnCreate() {
  body_ = gameObject().GetComponent<pf::Rigidbody2D>();
  skeleton_ = creatures::FindSkeleton(gameObject());
  if (!body_) pf::Log::Error("SquirrelLv96", pf::Str(gameObject().name(), ": SquirrelLv96 needs a Rigidbody2D to run"));
}

void SquirrelLv96::OnStart() {
  _veclocity = {0, 0};
  if (pf::Rigidbody2D* body = body_.Get()) body->SetVelocity(_veclocity);
  creatures::Play(skeleton_, Idle, true);
}

void SquirrelLv96::SquirrelIsRun() {
  // Without this check a repeated command would play the run animation again.
  if (IsRun) return;
  IsRun = true;
  creatures::Play(skeleton_, Run, true);
}

void SquirrelLv96::SquirrelSpeed(float speed) {
  // NaN and infinity are dropped and the former Speed stays, since either would go straight into
  // the body's velocity.
  if (std::isfinite(speed)) Speed = speed;
}

void SquirrelLv96::OnUpdate() {
  if (!IsRun) return;
  pf::Rigidbody2D* body = body_.Get();
  if (!body) return;
  // Scale x gives both direction and a factor: scale -0.5 with Speed 4 runs at -2. The vertical
  // velocity is passed through so that falling goes on undisturbed.
  _veclocity = {transform().localScale().x * Speed, body->velocity().y};
  body->SetVelocity(_veclocity);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SquirrelLv96) {
  using pinfall::SquirrelLv96;
  return pf::Describe<SquirrelLv96>("SquirrelLv96")
      .Field("Idle", &SquirrelLv96::Idle)
      .Field("Run", &SquirrelLv96::Run)
      .Field("Speed", &SquirrelLv96::Speed)
      .Field("IsRun", &SquirrelLv96::IsRun)
      .Operation("SquirrelIsRun", &SquirrelLv96::SquirrelIsRun)
      .Operation("SquirrelSpeed", &SquirrelLv96::SquirrelSpeed);
}
