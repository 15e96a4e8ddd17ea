/*
 * Registers the loadable fields, multiplies colour and tint channel by channel, and gives each
 * created graphic's object the rectangle that layout and drawing rely on.
 */
#include "engine/ui/graphic.h"

#include "engine/data/component_registry.h"

namespace pf {

PF_REGISTER_COMPONENT(Graphic) {
  return pf::Describe<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

void Graphic::OnCreate() { RectTransform::Ensure(gameObject()); }

}  // namespace pf
