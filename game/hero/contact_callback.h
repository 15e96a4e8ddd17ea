// ContactCallback: the action list a contact relay announces through. Level data binds
// operations to it like any callback list: an operation that takes a collider receives
// the one that arrived or left; others run with nothing, or with the value written in
// their entry. Code may also listen with that collider.
// ReportArrival and ReportDeparture hold the counting both relays share: each entry of
// a relay reports the first arrival and the last departure of objects with its tag.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/callback_list.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"

namespace pinfall {

/// Scene entries of a relay, plus code listeners; both receive the other collider.
class ContactCallback : public pf::CallbackList<pf::Collider2D&> {
 public:
  using ColliderListener = std::function<void(pf::Collider2D& other)>;

  /// Adds a code listener that is told which collider arrived or left; it runs after
  /// the scene entries.
  void AddColliderListener(ColliderListener listener) { AddListener(std::move(listener)); }
  std::size_t colliderListenerCount() const { return listenerCount(); }
};

/// Counts an arrival of `other` in every entry whose TagCompare is its tag, in array
/// order; an entry that had no such object announces EnterCallback.
template <typename Entry>
void ReportArrival(std::vector<Entry>& entries, pf::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  for (Entry& entry : entries) {
    if (entry.TagCompare != tag) continue;
    if (entry.TriggerTimes++ == 0) entry.EnterCallback.Invoke(other);
  }
}

/// Counts a departure; the entry whose last such object left announces ExitCallback. A
/// departure the entry never saw arrive (its relay was off then) is not counted, so the
/// count cannot go below zero and swallow the next arrival.
template <typename Entry>
void ReportDeparture(std::vector<Entry>& entries, pf::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  for (Entry& entry : entries) {
    if (entry.TagCompare != tag || entry.TriggerTimes <= 0) continue;
    if (entry.TriggerTimes-- == 1) entry.ExitCallback.Invoke(other);
  }
}

}  // namespace pinfall

namespace pf {
/// Relay lists are read from scene files like any callback list.
template <>
struct FieldCodec<pinfall::ContactCallback> {
  static bool Read(FieldReader& reader, pinfall::ContactCallback& list) { return reader.ReadCallbackList(list); }
};
}  // namespace pf
