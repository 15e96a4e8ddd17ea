/*
 * Turns game moments into attribution events through a token table filled once. OnCreate makes the
 * first instance persistent and copies the well-formed tokens from the configuration into tokens_.
 * The Event_ methods later build a moment's name and hand it to Track, where a name without an
 * entry ends quietly, so the table alone decides what is sent.
 */
#include "game/services/attribution_manager.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/services/attribution_service.h"
#include "engine/services/service_hub.h"

namespace pinfall {
namespace {
constexpr const char* kTag = "Attribution";
}  // namespace

pf::Ref<AttributionManager> AttributionManager::Instance;

bool AttributionManager::IsWellFormedToken(std::string_view token) {
  if (token.size() != 6) return false;
  // Plain character ranges keep the locale out of it: "abc123" passes, "Abc123" fails on its
  // capital.
  for (char c : token)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

void AttributionManager::OnCreate() {
  if (Instance && Instance.Get() != this) {
    gameObject().world().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().world().DontDestroyOnLoad(gameObject());
  const pf::ServiceConfig& config = pf::ServiceHub::Of(engine()).config();
  // Only names in kMoments are looked up, so a token configured for "Level_Up_4" would never reach
  // the table.
  for (std::string_view moment : kMoments) {
    const std::string key = pf::Str("attribution.tokens.", moment);
    const std::string token = config.Text(key);
    if (token.empty()) continue;
    if (!IsWellFormedToken(token)) {
      pf::Log::Warning(kTag, pf::Str(config.Origin(key), ": \"", key, "\" is not 6 lowercase letters or digits; ",
                                     moment, " is not tracked"));
      continue;
    }
    tokens_[std::string(moment)] = token;
  }
}

void AttributionManager::OnDestroy() {
  if (Instance == this) Instance.Reset();
}

void AttributionManager::Track(const std::string& moment) {
  const auto it = tokens_.find(moment);
  if (it == tokens_.end()) return;
  pf::ServiceHub::Of(engine()).attribution().TrackEvent(pf::AttributionEvent(it->second));
}

void AttributionManager::Event_Tuto_Completed() { Track("Tuto_Completed"); }
// Level 3 builds "Level_Up_3", which must match the kMoments spelling exactly to be found.
void AttributionManager::Event_Level_Up(std::int32_t Level) { Track(pf::Str("Level_Up_", Level)); }
void AttributionManager::Event_Banner(std::int32_t value) { Track(pf::Str("Banner_", value)); }
void AttributionManager::Event_Interstitial(std::int32_t value) { Track(pf::Str("Interstitial_", value)); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::AttributionManager) {
  return pf::Describe<pinfall::AttributionManager>("AttributionManager");
}
