/*
 * Turns a label's settings into one text command. The alignment picks a point on the rectangle
 * together with the matching align and baseline, so the text extends from that point into the
 * rectangle; sizes are multiplied by the context's pixel scale on the way.
 */
#include "engine/ui/text.h"

#include "engine/data/component_registry.h"

namespace pf {

PF_REGISTER_ENUM(TextAnchor) {
  return pf::DescribeEnum<TextAnchor>("TextAnchor")
      .Value("UpperLeft", TextAnchor::UpperLeft)
      .Value("UpperCenter", TextAnchor::UpperCenter)
      .Value("UpperRight", TextAnchor::UpperRight)
      .Value("MiddleLeft", TextAnchor::MiddleLeft)
      .Value("MiddleCenter", TextAnchor::MiddleCenter)
      .Value("MiddleRight", TextAnchor::MiddleRight)
      .Value("LowerLeft", TextAnchor::LowerLeft)
      .Value("LowerCenter", TextAnchor::LowerCenter)
      .Value("LowerRight", TextAnchor::LowerRight);
}

PF_REGISTER_COMPONENT(Text) {
  return pf::Describe<Text>("Text")
      .Inherits<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("wrap", &Text::wrap);
}

void Text::Draw(const UiDrawContext& context, const UiRect& rect) {
  // Written as a negation so that a NaN size is rejected too.
  if (text.empty() || !(fontSize > 0)) return;
  TextStyle style;
  style.color = DrawColor(context.alpha);
  if (style.color.a <= 0) return;
  // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so
  // column 5 % 3 = 2 and row 5 / 3 = 1. Reordering the enum would break this.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  Vec2 anchor;
  anchor.x = column == 0 ? rect.x : column == 1 ? rect.x + rect.w * 0.5f : rect.x + rect.w;
  // y points up here, so the top row sits at rect.y + rect.h.
  anchor.y = row == 0 ? rect.y + rect.h : row == 1 ? rect.y + rect.h * 0.5f : rect.y;
  style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  style.baseline = row == 0 ? TextBaseline::Top : row == 1 ? TextBaseline::Middle : TextBaseline::Bottom;
  style.size = fontSize * context.pixelScale;
  style.bold = bold;
  style.wrapWidth = wrap ? rect.w * context.pixelScale : 0;
  // Text is set in window pixels at its anchor point, upright.
  const Vec2 at = context.toWindow.Apply(anchor);
  context.list->AddText(context.key, Affine2{1, 0, 0, 1, at.x, at.y}, text, style);
}

}  // namespace pf
