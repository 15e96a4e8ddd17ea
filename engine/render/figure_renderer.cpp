/*
 * Exposes the pose fields to the component registry and turns them into draw commands. Draw
 * refreshes the fields from a SkeletonPlayer on the same object when there is one, then packs them
 * into a FigurePose for PaintFigure, so pose values set by hand on such an object last only until
 * its next visible draw.
 */
#include "engine/render/figure_renderer.h"

#include "engine/anim/skeleton_player.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/render/figure_painter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pf {

PF_REGISTER_COMPONENT(FigureRenderer) {
  return pf::Describe<FigureRenderer>("FigureRenderer")
      .Inherits<Renderer>()
      .Field("figure", &FigureRenderer::figure)
      .Field("animation", &FigureRenderer::animation)
      .Field("time", &FigureRenderer::time)
      .Field("duration", &FigureRenderer::duration)
      .Field("loop", &FigureRenderer::loop)
      .Field("flip", &FigureRenderer::flip)
      .Field("skin", &FigureRenderer::skin)
      .Field("color", &FigureRenderer::color);
}

void FigureRenderer::SetPose(std::string_view animationName, float seconds, float length, bool looping, bool flipped,
                             std::string_view skinName) {
  animation.assign(animationName);
  time = seconds;
  duration = length;
  loop = looping;
  flip = flipped;
  skin.assign(skinName);
}

void FigureRenderer::Draw(DrawList& list, const RenderContext& context) {
  if (color.a <= 0) return;
  // A skeleton on the same object drives the pose; without one the fields stand as set.
  if (const auto* skeleton = gameObject().GetComponent<SkeletonPlayer>()) {
    const SkeletonPose p = skeleton->Pose();
    // The field defaults to "hero", so the skeleton's figure name counts only when the field was
    // cleared, and once copied it stays.
    if (figure.empty()) figure.assign(p.figure);
    SetPose(p.animation, p.time, p.duration, p.loop, p.flipX, p.skin);
  }
  FigurePose pose;
  // The pose views this component's strings, so they must not change until PaintFigure returns.
  pose.animation = animation;
  pose.time = time;
  pose.duration = duration;
  pose.loop = loop;
  pose.flip = flip;
  pose.skin = skin;
  pose.tint = color;
  // PaintFigure stays first in the condition so the placeholder is drawn each frame while the
  // error is logged once.
  if (!PaintFigure(list, MakeKey(context), transform().localToWorld(), figure, pose) && !reported_) {
    reported_ = true;
    Log::Error("Render", Str(gameObject().name(), ": no figure painter named '", figure, "'; drawing a placeholder"));
  }
}

}  // namespace pf
