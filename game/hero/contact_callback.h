// ContactCallback: the action list a contact relay announces through. Level data binds
// operations to it like any callback list (they run with nothing, or with the value
// written in their entry); code may also listen with the collider that arrived or left.
// ReportArrival and ReportDeparture hold the counting both relays share: each entry of
// a relay reports the first arrival and the last departure of objects with its tag.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/callback_list.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"

namespace pinfall {

/// Scene entries of a relay, plus code listeners that receive the other collider.
class ContactCallback : public pf::CallbackList<> {
 public:
  using ColliderListener = std::function<void(pf::Collider2D& other)>;

  ContactCallback() = default;
  ContactCallback(const ContactCallback& other) : pf::CallbackList<>(other) { CopyColliderListeners(other); }
  ContactCallback& operator=(const ContactCallback& other) {
    if (this != &other) {
      pf::CallbackList<>::operator=(other);
      colliderListeners_.clear();
      CopyColliderListeners(other);
    }
    return *this;
  }
  ContactCallback(ContactCallback&&) noexcept = default;
  ContactCallback& operator=(ContactCallback&&) noexcept = default;
  ~ContactCallback() = default;

  /// Adds a code listener that is told which collider arrived or left.
  void AddColliderListener(ColliderListener listener) {
    if (listener) colliderListeners_.push_back(std::make_unique<ColliderListener>(std::move(listener)));
  }
  std::size_t colliderListenerCount() const { return colliderListeners_.size(); }

  /// Runs the scene entries and the plain listeners, then the collider listeners (those
  /// added while it runs wait for the next call).
  void Invoke(pf::Collider2D& other) const {
    pf::CallbackList<>::Invoke();
    const std::size_t count = colliderListeners_.size();
    for (std::size_t i = 0; i < count && i < colliderListeners_.size(); ++i) (*colliderListeners_[i])(other);
  }

 private:
  void CopyColliderListeners(const ContactCallback& other) {
    for (const auto& l : other.colliderListeners_) colliderListeners_.push_back(std::make_unique<ColliderListener>(*l));
  }
  std::vector<std::unique_ptr<ColliderListener>> colliderListeners_;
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
