// ServiceConfig: the settings of the outside services and of their local stand-ins (ad
// unit ids, attribution tokens, the device-report endpoint, load delays, failure odds...).
// They ship in <assets>/config.json; a config.json in the player's data folder overrides
// any of them key by key, so a tester can make ads fail or point the device report
// elsewhere without touching the game's files. Other parts of the game keep their own
// keys in the same file; this reader only answers the paths it is asked for.
//
// Values are addressed by dotted paths ("ads.rewarded.loadSeconds"). A value that is
// missing answers the caller's fallback quietly; a value of the wrong kind or out of
// range is logged (tag "Services", naming the file and the path, never the value, since
// some of these are keys) and answers the fallback too.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// Read-only view of the merged service settings. Move-only; main thread only.
class ServiceConfig {
 public:
  /// Name of the settings file in the assets and data folders.
  static constexpr const char* kFileName = "config.json";
  /// Deepest nesting of objects and arrays a settings file may have; a deeper file is
  /// ignored with a warning.
  static constexpr int kMaxDepth = 64;
  /// Largest settings file read, in bytes.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

  /// An empty configuration: every lookup answers its fallback.
  ServiceConfig();
  ~ServiceConfig();
  ServiceConfig(ServiceConfig&&) noexcept;
  ServiceConfig& operator=(ServiceConfig&&) noexcept;
  ServiceConfig(const ServiceConfig&) = delete;
  ServiceConfig& operator=(const ServiceConfig&) = delete;

  /// Reads `baseFile`, then lays `overrideFile` over it: objects merge key by key, any
  /// other value replaces. A missing override file is normal; a missing base file, or
  /// either file being unreadable, not a JSON object or nested deeper than kMaxDepth, is
  /// logged and that file is ignored.
  static ServiceConfig Load(const std::filesystem::path& baseFile, const std::filesystem::path& overrideFile);
  /// Parses `json` (named `origin` in messages); not an object = empty, logged.
  static ServiceConfig Parse(std::string_view json, std::string_view origin);
  /// Lays `other` over this configuration, as Load does with the override file.
  void Overlay(const ServiceConfig& other);

  /// True when `path` names a value of any kind.
  bool Has(std::string_view path) const;
  /// The file the value at `path` came from (the override file for overridden values),
  /// for messages of callers that check values further.
  std::string Origin(std::string_view path) const;
  /// The string at `path`, or `fallback`.
  std::string Text(std::string_view path, std::string_view fallback = {}) const;
  /// The number at `path`, or `fallback`; a number outside [min, max] is logged and
  /// answers `fallback`.
  double Number(std::string_view path, double fallback, double min = -1e300, double max = 1e300) const;
  /// The integer at `path`, or `fallback` (a number with a fraction is refused).
  int Integer(std::string_view path, int fallback) const;
  /// The boolean at `path`, or `fallback`.
  bool Flag(std::string_view path, bool fallback) const;
  /// Keys of the object at `path`, in the order the file lists them; empty when absent.
  std::vector<std::string> Keys(std::string_view path) const;
  /// The strings of the array at `path`; non-string elements are logged and skipped.
  std::vector<std::string> TextList(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pf
