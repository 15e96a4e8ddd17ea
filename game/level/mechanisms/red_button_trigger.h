// RedButtonTrigger: a pressure plate. Bodies whose tag is one of its listed objects' tags
// press it down as they enter its trigger; it stays down while any of them is on it and
// comes up when the last one leaves. A plate whose down list has no scene targets ignores
// every body; one whose up list has none never comes up once pressed.
#pragma once

#include <vector>

#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The pressure plate.
class RedButtonTrigger final : public pf::Behaviour {
 public:
  /// The plate's moving top.
  pf::Ref<pf::Transform> Icon;
  /// Heard when the plate goes down.
  pf::CallbackList<> clickEventDown;
  /// Heard when the plate comes up.
  pf::CallbackList<> clickEventUp;
  /// Objects whose tags are the tags that press the plate.
  std::vector<pf::Ref<pf::Transform>> AddTagTrigger;
  /// The running plate movement, or none.
  pf::Tween tween;
  /// The plate is down.
  bool isDown = false;
  /// Bodies with a listed tag now on the plate.
  int count = 0;

  /// Moves the plate down (with its click).
  void ButtonDown();
  /// Moves the plate up.
  void ButtonUp();

  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  bool Listed(const pf::Collider2D& other) const;
};

}  // namespace pinfall
