/*
 * Registers the text enums and component, and turns a TextRenderer into at most one text command
 * per Draw. The look is gathered in a TextStyle, while the string, sorting key and world transform
 * are passed beside it.
 */
#include "engine/render/text_renderer.h"

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"

namespace pf {

PF_REGISTER_ENUM(TextAlign) {
  return pf::DescribeEnum<TextAlign>("TextAlign")
      .Value("Left", TextAlign::Left)
      .Value("Center", TextAlign::Center)
      .Value("Right", TextAlign::Right);
}

PF_REGISTER_ENUM(TextBaseline) {
  return pf::DescribeEnum<TextBaseline>("TextBaseline")
      .Value("Top", TextBaseline::Top)
      .Value("Middle", TextBaseline::Middle)
      .Value("Bottom", TextBaseline::Bottom);
}

PF_REGISTER_COMPONENT(TextRenderer) {
  return pf::Describe<TextRenderer>("TextRenderer")
      .Inherits<Renderer>()
      .Field("text", &TextRenderer::text)
      .Field("fontSize", &TextRenderer::fontSize)
      .Field("color", &TextRenderer::color)
      .Field("align", &TextRenderer::align)
      .Field("baseline", &TextRenderer::baseline)
      .Field("bold", &TextRenderer::bold)
      .Field("wrapWidth", &TextRenderer::wrapWidth);
}

void TextRenderer::Draw(DrawList& list, const RenderContext& context) {
  // Text that is emptied or faded to alpha 0 leaves the list untouched.
  if (text.empty() || color.a <= 0) return;
  // The style is built anew on each call, so a changed field shows at the next Draw.
  TextStyle style;
  style.size = fontSize;
  style.color = color;
  style.align = align;
  style.baseline = baseline;
  style.bold = bold;
  style.wrapWidth = wrapWidth;
  list.AddText(MakeKey(context), transform().localToWorld(), text, style);
}

}  // namespace pf
