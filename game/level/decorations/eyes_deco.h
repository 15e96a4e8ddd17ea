// EyesDeco: eyes (or any sprite) that glimmer in the dark: after `Delay` seconds the
// sprite fades out over `Time` seconds, slowly and then all at once, and back, forever.
// Without a SpriteRenderer on the object it stays as it is.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class SpriteRenderer;
}

namespace pinfall {

/// The fading decoration.
class EyesDeco final : public pf::Behaviour {
 public:
  float Delay = 1.0f;
  float Time = 6.0f;
  pf::Ref<pf::SpriteRenderer> spriteRenderer;

  void OnStart() override;

 private:
  pf::Tween fade_;
};

}  // namespace pinfall
