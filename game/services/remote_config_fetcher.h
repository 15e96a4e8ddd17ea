// RemoteConfigFetcher: the remote-configuration holder. It declares the one default the
// game knows ("config_active_buttonShield" = 0) and nothing more: no fetch is started,
// so the saved ActiveButtonShield keeps its value. The fetch-completion handler is kept
// for the day a fetch is added.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/behaviour.h"

namespace pinfall {

/// Sits on the API's object; API keeps a reference to it.
class RemoteConfigFetcher final : public pf::Behaviour {
 public:
  /// How a fetch ended.
  enum class FetchStatus { Canceled, Faulted, Completed };

  void OnStart() override { InitializeRemoteConfig(); }
  /// Builds the defaults table.
  void InitializeRemoteConfig();
  /// Logs how a fetch ended.
  void FetchComplete(FetchStatus status);
  const std::map<std::string, std::int64_t>& defaults() const { return defaults_; }

 private:
  std::map<std::string, std::int64_t> defaults_;
};

}  // namespace pinfall
