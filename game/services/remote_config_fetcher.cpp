/*
 * Fills a one-entry table of defaults when the component starts, and turns a fetch result into a
 * log line.
 */
#include "game/services/remote_config_fetcher.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"

namespace pinfall {

void RemoteConfigFetcher::InitializeRemoteConfig() {
  // Clearing first makes a repeated call rebuild the table instead of adding to it.
  defaults_.clear();
  defaults_["config_active_buttonShield"] = 0;
}

// The status is only logged; the defaults stay as they are.
void RemoteConfigFetcher::FetchComplete(FetchStatus status) {
  switch (status) {
    case FetchStatus::Canceled: pf::Log::Info("RemoteConfig", "Fetch canceled."); break;
    case FetchStatus::Faulted: pf::Log::Info("RemoteConfig", "Fetch encountered an error."); break;
    case FetchStatus::Completed: pf::Log::Info("RemoteConfig", "Fetch completed successfully!"); break;
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RemoteConfigFetcher) {
  return pf::Describe<pinfall::RemoteConfigFetcher>("RemoteConfigFetcher");
}
