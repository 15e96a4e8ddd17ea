/*
 * Drops rocks from two pipes and tilts a beam by the difference between their counts. Both buttons
 * run the same Drop, which counts the rock, places a copy near its pipe and sends the beam to a
 * new absolute angle. A pipe at its limit ignores its button.
 */
#include "game/level/controllers/base_machine_lv20.h"

#include "engine/core/random.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "engine/tween/tweens.h"

namespace pinfall {

void BaseMachineLv20::ButtonR1() { Drop(CountRock1, Pipe1); }

void BaseMachineLv20::ButtonR2() { Drop(CountRock2, Pipe2); }

void BaseMachineLv20::Drop(int& count, const pf::Ref<pf::Transform>& pipe) {
  if (count >= kMaxRocksPerPipe) return;
  ++count;
  pf::Random& random = engine().random();
  pf::Vec2 scatter;
  // Redraws until the point lies in the unit circle, which keeps the scatter even: (0.9, 0.9)
  // gives 1.62 and is refused, (0.6, 0.6) gives 0.72 and passes.
  do {
    scatter = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  } while (scatter.LengthSquared() > 1.0f);
  const pf::Transform* from = pipe.Get();
  if (pf::GameObject* rock = pf::Templates::Instantiate(gameObject().world(), Rock); rock && from) {
    rock->transform().SetPosition(from->position() + scatter * kScatterRadius);
    rock->transform().SetRotation(0);
    rock->SetActive(true);
  }
  // The count was raised through the reference above, so this rock is included: 4 against 1 gives
  // 9 degrees.
  StartAngle = kDegreesPerRock * static_cast<float>(CountRock1 - CountRock2);
  // A press before the beam has settled replaces the pending turn, and the delay starts again.
  tweenAngle.Kill();
  if (pf::Transform* beam = Bar_Machine.Get())
    tweenAngle =
        pf::Tweens::RotateLocal(*beam, StartAngle, kTurnSeconds).SetEase(pf::Ease::Linear).SetDelay(kTurnDelay);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BaseMachineLv20) {
  using pinfall::BaseMachineLv20;
  return pf::Describe<BaseMachineLv20>("BaseMachineLv20")
      .Field("Bar_Machine", &BaseMachineLv20::Bar_Machine)
      .Field("Pipe1", &BaseMachineLv20::Pipe1)
      .Field("Pipe2", &BaseMachineLv20::Pipe2)
      .Field("Rock", &BaseMachineLv20::Rock)
      .Field("CountRock1", &BaseMachineLv20::CountRock1)
      .Field("CountRock2", &BaseMachineLv20::CountRock2)
      .Operation("ButtonR1", &BaseMachineLv20::ButtonR1)
      .Operation("ButtonR2", &BaseMachineLv20::ButtonR2);
}
