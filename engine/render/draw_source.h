// DrawSource: something that is not a renderer component but still draws every frame,
// such as the interface canvas, which walks its own tree and adds screen-space commands
// on top of the world. Sources are called after every renderer, in the order they were
// added to the render system.
#pragma once

namespace pf {

class DrawList;
struct RenderContext;

/// Adds commands to a frame's draw list. The render system only observes sources: the
/// owner adds it (RenderSystem::AddDrawSource) and removes it before it is destroyed.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  /// Adds this frame's commands. Called during the render step, or between frames when
  /// a screenshot is taken; must not change the world.
  virtual void CollectDraws(DrawList& list, const RenderContext& context) = 0;
};

}  // namespace pf
