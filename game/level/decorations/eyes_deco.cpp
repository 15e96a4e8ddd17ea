/*
 * Starts one endless tween that drives a sprite's colour through a pair of read and write
 * callbacks.
 */
#include "game/level/decorations/eyes_deco.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace pinfall {

void EyesDeco::OnStart() {
  spriteRenderer = gameObject().GetComponent<pf::SpriteRenderer>();
  // A zero-length fade repeated forever would never let the frame move on.
  if (!spriteRenderer.Get() || !(Time > 0)) return;
  // The callbacks capture this copy and look the sprite up on every call, so a sprite that has
  // gone reads as clear and is not written.
  pf::Ref<pf::SpriteRenderer> sprite = spriteRenderer;
  // InQuint follows the fifth power of time: with Time at 6, the fade is only 0.5^5, about 3%,
  // done after 3 s.
  fade_ = pf::Tweens::Fade(
              *this,
              [sprite] {
                const pf::SpriteRenderer* s = sprite.Get();
                return s ? s->color : pf::Color::Clear();
              },
              [sprite](pf::Color c) {
                if (pf::SpriteRenderer* s = sprite.Get()) s->color = c;
              },
              0.0f, Time)
              .SetEase(pf::Ease::InQuint)
              .SetLoops(-1, pf::LoopType::Yoyo)
              .SetDelay(std::max(0.0f, Delay));
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::EyesDeco) {
  using pinfall::EyesDeco;
  return pf::Describe<EyesDeco>("EyesDeco").Field("Delay", &EyesDeco::Delay).Field("Time", &EyesDeco::Time);
}
