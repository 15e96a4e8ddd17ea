// The suction pipes with an air stream: an edge collider from the pipe's mouth straight
// down, cut every frame where a ray finds the ground so the stream ends on whatever lies
// below, and an effect that shows it.
//   Pipe_inLv35       pulls the hero up into it (the pull is the stream's point effector);
//   absorb_pipeLv166  holds the hero and wooden boxes as its children while they are in it;
//   absorb_pipeLv48   holds the hero only, the stream a little longer than the ray.
// The hero enters and leaves with several colliders; a pipe takes it on the first and lets
// go on the last, so a half-left hero is never unlocked inside the stream.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Collider2D;
class EdgeCollider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

class HeroController;

/// What the three stream pipes share.
class StreamPipe : public pf::Behaviour {
 public:
  /// What ends the stream.
  pf::LayerMask GroundLayer;
  /// The stream's points, local units; the second is the one cut to the ground.
  std::vector<pf::Vec2> LstPoint;

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 protected:
  /// The hero's first collider came into the stream.
  virtual void HeroIn(HeroController& hero) = 0;
  /// The hero's last collider left the stream.
  virtual void HeroOut(HeroController& hero) = 0;
  /// A collider that is not the hero's came in or left.
  virtual void OtherIn(pf::Collider2D&) {}
  virtual void OtherOut(pf::Collider2D&) {}

  /// Puts LstPoint on the stream collider when they differ.
  void ApplyPoints();
  /// The first ground hit from `origin` along `direction` within `distance`, or a negative.
  float GroundDistance(pf::Vec2 origin, pf::Vec2 direction, float distance) const;
  static void Show(const pf::Ref<pf::GameObject>& fx, bool on);

  pf::Ref<pf::EdgeCollider2D> stream_;
  int heroColliders_ = 0;
};

/// The pipe that pulls the hero up into it. Its pull holds him at the mouth, where the
/// stream would keep him for as long as he is in it: once drawn up within kArrivalDepth
/// of the mouth he is given back to the player, still held up, to step off at the top.
class Pipe_inLv35 final : public StreamPipe {
 public:
  /// How far below the mouth the hero's feet count as arrived.
  static constexpr float kArrivalDepth = 0.75f;

  pf::Ref<pf::GameObject> FxPipeActive;
  float DistanceHit = 10;
  /// The stream's second point as built in the scene.
  pf::Vec2 oldPoint;

  void OnCreate() override;
  void OnUpdate() override;

 protected:
  void HeroIn(HeroController& hero) override;
  void HeroOut(HeroController& hero) override;

 private:
  /// The hero is locked by this pipe's pull and has not yet arrived at its mouth.
  bool lifting_ = false;
};

/// The pipe that holds the hero and boxes in its stream.
class absorb_pipeLv166 final : public StreamPipe {
 public:
  pf::Ref<pf::GameObject> Fx;
  pf::Vec2 DirectRayCast{0, -1};
  /// Keep the effect on even when the stream is short.
  bool NonOffEffect = false;
  /// Ray length and full stream length.
  float _distance = 5;

  void OnUpdate() override;

 protected:
  void HeroIn(HeroController& hero) override;
  void HeroOut(HeroController& hero) override;
  void OtherIn(pf::Collider2D& other) override;
  void OtherOut(pf::Collider2D& other) override;
};

/// The pipe that holds the hero, its stream reaching a little past the ground hit.
class absorb_pipeLv48 final : public StreamPipe {
 public:
  pf::Ref<pf::GameObject> Fx;
  pf::Vec2 DirectRayCast{0, -1};
  bool NonOffEffect = false;

  void OnUpdate() override;

 protected:
  void HeroIn(HeroController& hero) override;
  void HeroOut(HeroController& hero) override;
};

}  // namespace pinfall
