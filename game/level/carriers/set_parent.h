// SetParent: a trigger area that carries the loose objects inside it whose tags contain
// one of its listed tags (an entry "Coin" also takes "BoxCoin" and "BoxCoinFly"), by
// making them its children, and lets them go when they leave.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// A carrying area.
class SetParent final : public pf::Behaviour {
 public:
  /// Objects whose tags name what the area carries.
  std::vector<pf::Ref<pf::Transform>> AddTagTrigger;

  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  bool Carries(const pf::Collider2D& other) const;
};

}  // namespace pinfall
