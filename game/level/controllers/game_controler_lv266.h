// GameControlerLv266: four sliding bars that five buttons set to preset patterns. Each
// pattern moves two bars to fixed offsets from where they stood when the level began
// (the patterns replace one another, they never add up), and Default puts all four back.
// Every move takes MoveTime; the grinding sound stops when a pattern's first move ends.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class Transform;
}  // namespace pf

namespace pinfall {

/// The controller of the four pattern bars.
class GameControlerLv266 final : public pf::Behaviour {
 public:
  pf::Ref<pf::Transform> Bar1;
  pf::Ref<pf::Transform> Bar2;
  pf::Ref<pf::Transform> Bar3;
  pf::Ref<pf::Transform> Bar4;
  /// Each bar's local position before the first frame.
  pf::Vec2 DefaultPossBar1, DefaultPossBar2, DefaultPossBar3, DefaultPossBar4;
  pf::Ref<pf::AudioSource> audioSource;
  pf::Tween barTween1, barTween2, barTween3, barTween4;
  /// Seconds of every bar move.
  float MoveTime = 0.5f;

  /// Bar 2 down 0.5, bar 3 up 0.5.
  void Auto1();
  /// Bar 1 down 0.5, bar 3 up 1.5.
  void Auto2();
  /// Bar 2 down 1.5, bar 4 up 0.5.
  void Auto3();
  /// Bar 1 up 1, bar 4 down 0.5.
  void Auto4();
  /// All four back where they began.
  void Default();

  void OnCreate() override;
  void OnStart() override;

 private:
  /// Moves bar `index` (1..4) to its start height plus `offset`; the first move of a
  /// pattern stops the sound when it ends.
  void MoveBar(int index, float offset, bool stopsSound);
};

}  // namespace pinfall
