/*
 * Builds the local services from layered settings, hands them to the game and takes them down in a
 * fixed order. Create merges the config files and makes the hub, and Of finds it again through the
 * engine. Most of the services are given the same queue when they are built, and Animate pumps it
 * so that posted results reach the game. A Set function destroys the old service as it assigns the
 * new one, so a reference taken earlier must not be kept across a swap.
 */
#include "engine/services/service_hub.h"

#include "engine/core/assert.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"
#include "engine/services/local_ad_mediation.h"
#include "engine/services/local_analytics.h"
#include "engine/services/local_attribution.h"
#include "engine/services/local_purchase_service.h"
#include "engine/services/web_form_transport.h"
#include "engine/time/engine.h"

namespace pf {

// The queue is given unscaled engine time as its clock, so changing the game's time scale does not
// change its timing.
ServiceHub::ServiceHub(Engine& engine, ServiceConfig config)
    : engine_(engine), config_(std::move(config)), queue_([&engine] { return engine.time().unscaledTime; }) {
  const std::filesystem::path dataDir = engine.prefs().directory();
  analytics_ = std::make_unique<LocalAnalytics>(config_, queue_, clock_, dataDir);
  attribution_ = std::make_unique<LocalAttribution>(clock_, dataDir);
  ads_ = std::make_unique<LocalAdMediation>(config_, queue_, engine.random());
  purchases_ = std::make_unique<LocalPurchaseService>(config_, queue_);
  web_ = std::make_unique<WebFormTransport>(queue_);
}

// The transport's worker posts into the queue, so it stops first; then nothing queued
// may run against the services being torn down.
ServiceHub::~ServiceHub() {
  web_.reset();
  queue_.Clear();
  // The remaining services go in the reverse of the order they were built in.
  purchases_.reset();
  ads_.reset();
  attribution_.reset();
  analytics_.reset();
}

std::unique_ptr<ServiceHub> ServiceHub::Create(Engine& engine) {
  const std::filesystem::path dataCopy = engine.prefs().directory() / ServiceConfig::kFileName;
  ServiceConfig config = ServiceConfig::Load(Paths::AssetsDir() / ServiceConfig::kFileName, dataCopy);
  // The settings folder is where a player's override belongs; the data-folder copy older
  // installs used is still read, beneath it.
  const std::filesystem::path settingsCopy = Paths::ConfigDir() / ServiceConfig::kFileName;
  std::error_code ec;
  // When both folders are the same one, the file has already been merged by the Load above and is
  // not laid on twice. If a folder does not exist, equivalent reports an error and answers false,
  // and the regular-file test then decides.
  if (!std::filesystem::equivalent(settingsCopy.parent_path(), dataCopy.parent_path(), ec) &&
      std::filesystem::is_regular_file(settingsCopy, ec))
    config.Overlay(ServiceConfig::Load(settingsCopy, {}));
  return std::make_unique<ServiceHub>(engine, std::move(config));
}

ServiceHub& ServiceHub::Of(Engine& engine) {
  ServiceHub* hub = engine.GetSystem<ServiceHub>();
  PF_ASSERT(hub != nullptr, "ServiceHub::Of: this engine has no service hub; add one when the engine is set up");
  return *hub;
}

void ServiceHub::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
  PF_ASSERT(service != nullptr, "give the hub a service; it never runs without one");
  analytics_ = std::move(service);
}
void ServiceHub::SetAttribution(std::unique_ptr<AttributionService> service) {
  PF_ASSERT(service != nullptr, "give the hub a service; it never runs without one");
  attribution_ = std::move(service);
}
void ServiceHub::SetAds(std::unique_ptr<AdMediation> service) {
  PF_ASSERT(service != nullptr, "give the hub a service; it never runs without one");
  ads_ = std::move(service);
}
void ServiceHub::SetPurchases(std::unique_ptr<PurchaseService> service) {
  PF_ASSERT(service != nullptr, "give the hub a service; it never runs without one");
  purchases_ = std::move(service);
}

// The insertion succeeds for a new key and fails for one already in the set, so asking is also
// what marks the key as done.
bool ServiceHub::FirstTimeThisRun(std::string_view key) { return doneThisRun_.emplace(key).second; }

void ServiceHub::Animate(float, float) { queue_.Pump(); }

}  // namespace pf
