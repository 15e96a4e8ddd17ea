/*
 * Each draw copies the pose of the SkeletonPlayer on the same object into a FigurePose, works out
 * one scale and a foot point from the rectangle, and hands them to the figure painter the pose
 * names. The pose is read afresh each time; the only state kept here is the flag that limits error
 * logging.
 */
#include "game/ui/skin_preview_graphic.h"

#include <algorithm>

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/render/figure_painter.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void SkinPreviewGraphic::Draw(const pf::UiDrawContext& context, const pf::UiRect& rect) {
  const pf::Color tint = DrawColor(context.alpha);
  if (tint.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
  const auto* skeleton = gameObject().GetComponent<pf::SkeletonPlayer>();
  if (!skeleton) {
    // Both errors in this method share reported_, so whichever comes first silences the other.
    if (!reported_) pf::Log::Error("Ui", pf::Str(gameObject().name(), ": a skin preview needs a SkeletonGraphic"));
    reported_ = true;
    return;
  }
  const pf::SkeletonPose p = skeleton->Pose();
  pf::FigurePose pose;
  pose.animation = p.animation;
  pose.time = p.time;
  pose.duration = p.duration;
  pose.loop = p.loop;
  pose.flip = p.flipX;
  pose.skin = p.skin;
  pose.tint = tint;
  const pf::FigurePainter* painter = pf::FindFigurePainter(p.figure);
  const pf::Vec2 extent = painter ? painter->Extent() : pf::Vec2{1, 1};
  // Room above the figure for the happy jump, which leaves the painter's extent.
  constexpr float kHeadroom = 1.25f;
  // The smaller ratio wins, so the figure fits both ways undistorted. An extent of 1 by 2 in a
  // rectangle of 100 by 200 allows 100 by width and 200 / 2.5 = 80 by height, so k is 80. The 0.01
  // floor avoids dividing by zero.
  const float k = std::min(rect.w / std::max(extent.x, 0.01f), rect.h / (std::max(extent.y, 0.01f) * kHeadroom));
  const pf::Vec2 foot{rect.x + rect.w * 0.5f, rect.y};
  const pf::Affine2 place{k, 0, 0, k, foot.x, foot.y};
  // PaintFigure stands first in the condition so that it runs on every draw, even after an error
  // was reported.
  if (!pf::PaintFigure(*context.list, context.key, context.toWindow * place, p.figure, pose) && !reported_) {
    reported_ = true;
    pf::Log::Error("Ui", pf::Str(gameObject().name(), ": no figure painter named '", p.figure, "'"));
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SkinPreviewGraphic) {
  return pf::Describe<pinfall::SkinPreviewGraphic>("SkinPreviewGraphic").Inherits<pf::Graphic>();
}
