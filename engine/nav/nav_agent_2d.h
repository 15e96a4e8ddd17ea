// NavAgent2D: steers its object along paths of the level's NavArea2D at a fixed speed,
// the way flying creatures get around walls.
//
// Each fixed step the agent heads for the next corner of its path: it sets the velocity
// of its own Rigidbody2D (a kinematic or gravity-free dynamic body, so contacts still
// report) or, without a body, moves its transform. Within `stoppingDistance` of the
// destination it stops, and reports the arrival once.
//
// Reports come in three forms, all from the agent's fixed step, never from inside the
// SetDestination call that caused them, so a listener may set the next destination or
// unsubscribe itself:
//   - reached listeners, for every destination reached;
//   - invalid listeners, for every destination the area rejects (outside it, blocked,
//     or cut off); the agent then stands still;
//   - the completion callback of one SetDestination call: true when that destination is
//     reached, false when it is rejected or replaced by a newer one.
//
// Switched off (SetEnabled(false)) the agent stops steering and leaves its body to the
// forces acting on it; switched on again it plans afresh from where it stands.
// The path buffer is reserved once, so steering and re-planning do not allocate.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

class NavArea2D;
class Rigidbody2D;

/// A path-following mover.
class NavAgent2D final : public Behaviour {
 public:
  using ListenerId = std::uint32_t;

  /// Flying speed in world units per second.
  float speed = 2;
  /// The agent has arrived once this close to its destination (world units).
  float stoppingDistance = 0.05f;
  /// The area it paths through; the first NavArea2D of the scene when left empty.
  Ref<NavArea2D> area;

  /// Heads for `destination`. Returns false when the area rejects it (the invalid
  /// listeners then hear of it at the next fixed step).
  bool SetDestination(Vec2 destination);
  /// The same, and `done(success)` is called once for this destination.
  bool SetDestination(Vec2 destination, std::function<void(bool)> done);
  /// Stops where it is and forgets the destination (its completion callback gets false).
  void ResetPath();

  /// Subscribes to every arrival, or to every refused destination; the id unsubscribes.
  ListenerId AddReachedListener(std::function<void()> listener);
  ListenerId AddInvalidListener(std::function<void()> listener);
  /// Removes a listener by the id its Add returned; unknown ids are ignored.
  void RemoveListener(ListenerId id);

  /// True while it has a destination it has not reached.
  bool hasPath() const { return moving_; }
  /// The destination last set (reached or not).
  Vec2 destination() const { return destination_; }
  /// The corners still ahead, the destination last.
  const std::vector<Vec2>& corners() const { return path_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnFixedUpdate() override;

 private:
  enum class Report : std::uint8_t { None, Reached, Invalid };
  struct Listener {
    ListenerId id;
    Report kind;
    std::function<void()> fn;
  };

  NavArea2D* Area();
  bool Plan();
  void Steer(Vec2 velocity);
  void Deliver(Report report);
  ListenerId AddListener(Report kind, std::function<void()> listener);

  Ref<Rigidbody2D> body_;
  std::vector<Vec2> path_;
  std::size_t corner_ = 0;
  Vec2 destination_;
  bool moving_ = false;
  Report pending_ = Report::None;
  std::function<void(bool)> done_;
  // Callbacks of replaced destinations, told false at the next fixed step.
  std::vector<std::function<void(bool)>> dropped_;
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
  bool delivering_ = false;
};

}  // namespace pf
