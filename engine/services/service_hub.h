// ServiceHub: the outside services of one running game — analytics, attribution, ad
// mediation, in-app purchases and the web-form transport — with the settings they were
// made from, the main-thread queue their results travel through and the wall clock
// they stamp with. It is an engine system: each frame, after routines and timers, it
// pumps the queue, which is the one place service callbacks reach the game.
//
// The first Of(engine) builds the local implementations from <assets>/config.json and
// <data dir>/config.json. A phone build, or a test, replaces any of them with Set...
// before the game's managers start using them.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/services/main_thread_queue.h"
#include "engine/services/service_config.h"
#include "engine/services/wall_clock.h"
#include "engine/time/engine_system.h"

namespace pf {

class Engine;
class AnalyticsService;
class AttributionService;
class AdMediation;
class PurchaseService;
class WebFormTransport;

/// Owns the services of one engine. Main thread only.
class ServiceHub final : public EngineSystem {
 public:
  /// Builds the local services from `config`; data files go to the engine's data folder.
  ServiceHub(Engine& engine, ServiceConfig config);
  ~ServiceHub() override;

  /// A hub for `engine` with the service settings read (the shipped config.json under
  /// the data folder's own).
  static std::unique_ptr<ServiceHub> Create(Engine& engine);
  /// The engine's hub. Asserts when the engine has none (the game's runtime set-up adds
  /// one; a test adds its own with AddSystem).
  static ServiceHub& Of(Engine& engine);

  const ServiceConfig& config() const { return config_; }
  MainThreadQueue& queue() { return queue_; }
  WallClock& clock() { return clock_; }
  Engine& engine() const { return engine_; }

  AnalyticsService& analytics() { return *analytics_; }
  AttributionService& attribution() { return *attribution_; }
  AdMediation& ads() { return *ads_; }
  PurchaseService& purchases() { return *purchases_; }
  WebFormTransport& web() { return *web_; }

  /// Replace a service (a phone SDK, or a test double). Do it before the game uses it:
  /// results of the old service that are still queued are dropped.
  void SetAnalytics(std::unique_ptr<AnalyticsService> service);
  void SetAttribution(std::unique_ptr<AttributionService> service);
  void SetAds(std::unique_ptr<AdMediation> service);
  void SetPurchases(std::unique_ptr<PurchaseService> service);

  /// True the first time it is asked for `key` in this run (this engine), false after:
  /// how once-per-run jobs such as the device report stay once per run.
  bool FirstTimeThisRun(std::string_view key);

  void Animate(float deltaTime, float unscaledDeltaTime) override;

 private:
  Engine& engine_;
  ServiceConfig config_;
  WallClock clock_;
  MainThreadQueue queue_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<AttributionService> attribution_;
  std::unique_ptr<AdMediation> ads_;
  std::unique_ptr<PurchaseService> purchases_;
  std::unique_ptr<WebFormTransport> web_;
  std::set<std::string, std::less<>> doneThisRun_;
};

}  // namespace pf
