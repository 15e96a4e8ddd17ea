// CanvasGroup: fades and locks a whole interface subtree at once: its alpha multiplies
// every graphic below it, and it can make the subtree ignore the pointer or make its
// buttons and toggles non-interactable (how a popup is faded in, or frozen while it
// animates).
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

class GameObject;

/// Group settings for the object and everything below it.
class CanvasGroup final : public Behaviour, public PointerTransparent {
 public:
  /// Multiplies the alpha of every graphic in the subtree, 0..1.
  float alpha = 1;
  /// False: the pointer passes through the subtree as if it were not there.
  bool blocksRaycasts = true;
  /// False: buttons and toggles in the subtree do nothing.
  bool interactable = true;

  /// False when an active group at `object` or above it turns interaction off.
  static bool AllowsInteraction(const GameObject& object);

 private:
  // Counts the groups alive, so that an interface without any (every control asks each
  // frame) skips the walk up its parents.
  struct Alive {
    Alive();
    Alive(const Alive&);
    Alive& operator=(const Alive&) = default;
    ~Alive();
  };
  Alive alive_;
};

}  // namespace pf
