/*
 * Counts listed colliders entering and leaving a trigger, and moves the plate's top on the first
 * arrival and the last departure. OnTriggerBegin and OnTriggerEnd share count and isDown.
 * ButtonDown and ButtonUp set isDown and start the tween but leave count and the event lists
 * alone, so a direct call announces nothing.
 */
#include "game/level/mechanisms/red_button_trigger.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"

namespace pinfall {

namespace {
constexpr float kDownY = 0.037f;
constexpr float kUpY = 0.15f;
constexpr float kMoveSeconds = 0.1f;
}  // namespace

void RedButtonTrigger::ButtonDown() {
  isDown = true;
  SoundManager& sounds = SoundManager::Instance();
  sounds.PlaySound(sounds.Button_red_on_Off, 1.0f, false);
  // Without this, a plate reversed within its 0.1 s would have two tweens setting its height.
  tween.Kill();
  if (pf::Transform* top = Icon.Get())
    tween = pf::Tweens::MoveLocalY(*top, kDownY, kMoveSeconds).SetEase(pf::Ease::Linear);
}

void RedButtonTrigger::ButtonUp() {
  isDown = false;
  tween.Kill();
  if (pf::Transform* top = Icon.Get())
    tween = pf::Tweens::MoveLocalY(*top, kUpY, kMoveSeconds).SetEase(pf::Ease::Linear);
}

// One match per body: a tag listed twice must not count a body twice.
bool RedButtonTrigger::Listed(const pf::Collider2D& other) const {
  const std::string& tag = other.gameObject().tag();
  // Tags are read from the listed objects at each test, and an entry that no longer resolves is
  // skipped.
  for (const pf::Ref<pf::Transform>& entry : AddTagTrigger)
    if (const pf::Transform* t = entry.Get(); t && t->gameObject().tag() == tag) return true;
  return false;
}

void RedButtonTrigger::OnTriggerBegin(pf::Collider2D& other) {
  if (clickEventDown.persistentCalls().empty()) return;
  if (!Listed(other)) return;
  // Counted before the isDown test, so a second arrival still holds the plate when the first one
  // leaves.
  ++count;
  if (isDown) return;
  ButtonDown();
  clickEventDown.Invoke();
}

void RedButtonTrigger::OnTriggerEnd(pf::Collider2D& other) {
  if (clickEventUp.persistentCalls().empty()) return;
  if (!isDown || !Listed(other)) return;
  --count;
  // With two listed colliders on the plate, count goes 2, 1, 0 as they leave, and it rises at 0.
  if (count != 0) return;
  ButtonUp();
  clickEventUp.Invoke();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RedButtonTrigger) {
  using pinfall::RedButtonTrigger;
  return pf::Describe<RedButtonTrigger>("RedButtonTrigger")
      .Field("Icon", &RedButtonTrigger::Icon)
      .Field("clickEventDown", &RedButtonTrigger::clickEventDown)
      .Field("clickEventUp", &RedButtonTrigger::clickEventUp)
      .Field("AddTagTrigger", &RedButtonTrigger::AddTagTrigger)
      .Operation("ButtonDown", &RedButtonTrigger::ButtonDown)
      .Operation("ButtonUp", &RedButtonTrigger::ButtonUp);
}
