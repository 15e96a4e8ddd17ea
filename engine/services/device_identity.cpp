/*
 * Returns the stored install identifier when it has the right form; otherwise it makes a random
 * one, stores it and saves at once, so the next run finds the same value.
 */
#include "engine/services/device_identity.h"

#include <random>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace pf {

std::string DeviceIdentity::NewRandomIdentifier() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device entropy;
  std::string id;
  id.reserve(32);
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = entropy();
    // Digits come out lowest nibble first: a word of 0x1234abcd adds "dcba4321". Four words of
    // eight digits give the 32 that IsWellFormed demands.
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id += kHex[bits & 15];
  }
  return id;
}

bool DeviceIdentity::IsWellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string DeviceIdentity::Get(PreferenceStore& prefs) {
  std::string id = prefs.GetString(kPreferenceKey);
  if (IsWellFormed(id)) return id;
  if (prefs.HasKey(kPreferenceKey))
    Log::Warning("Services", "the stored install identifier is malformed; a new one is made");
  id = NewRandomIdentifier();
  prefs.SetString(kPreferenceKey, id);
  prefs.Save();
  return id;
}

}  // namespace pf
