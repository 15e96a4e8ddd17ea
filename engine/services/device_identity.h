// DeviceIdentity: the identifier the device report sends for this install. It is a random
// value made on first use and kept in the preference store, not a hardware id: it names
// the install and nothing else, and goes away with the game's data. It is an identifier,
// so nothing writes it to the log.
#pragma once

#include <string>

namespace pf {

class PreferenceStore;

/// This install's identifier and the random identifiers the services make.
class DeviceIdentity {
 public:
  DeviceIdentity() = delete;

  /// Preference key under which the identifier is kept.
  static constexpr const char* kPreferenceKey = "DeviceIdentifier";

  /// The install's identifier: 32 lowercase hexadecimal digits. Made and saved on first
  /// use; a stored value of any other form is replaced (and the replacement saved).
  static std::string Get(PreferenceStore& prefs);
  /// A fresh random identifier of the same form, from the system's entropy source (never
  /// from the game's seeded random source, which would give every install the same one).
  static std::string NewRandomIdentifier();
  /// True for 32 lowercase hexadecimal digits.
  static bool IsWellFormed(const std::string& id);
};

}  // namespace pf
