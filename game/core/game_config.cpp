/*
 * Reads three text settings from config.json in the assets folder and hands them out by reference,
 * falling back to built-in values either key by key or as a whole. The accessors go through
 * Current, which fills a single slot on first use; after that the file is left alone until
 * ReloadSettings reads it again and overwrites the slot. A file that cannot be read, nests too
 * deeply or is not an object ends in a warning and the built-in values, so callers have no error
 * to handle.
 */
#include "game/core/game_config.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/file_read.h"
#include "engine/platform/paths.h"
#include "engine/services/service_config.h"

namespace pinfall {
namespace {

constexpr const char* kTag = "Config";

struct Settings {
  std::string storePagePrefix = "https://play.example.com/store/apps/details?id=";
  std::string displayName = "Pinfall";
  std::string packageIdentifier = "com.pinfall.game";
};

// Takes `key` from `doc` when it holds a non-empty string; anything else keeps the
// built-in value and says so, naming the file and the key.
void ReadText(const nlohmann::json& doc, const char* key, const std::string& file, std::string& value) {
  const auto it = doc.find(key);
  if (it == doc.end()) {
    pf::Log::Warning(kTag, pf::Str(file, ": \"", key, "\" is missing; using \"", value, "\""));
  } else if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    pf::Log::Warning(kTag, pf::Str(file, ": \"", key, "\" should be a non-empty string, found ", it->dump(),
                                   "; using \"", value, "\""));
  } else {
    value = it->get<std::string>();
  }
}

Settings Read() {
  Settings settings;
  const std::string file = (pf::Paths::AssetsDir() / "config.json").string();
  const pf::FileReadResult read = pf::ReadTextFile(file, pf::ServiceConfig::kMaxFileBytes);
  if (!read.ok()) {
    pf::Log::Warning(kTag, pf::Str(read.Describe(file), "; using the built-in settings"));
    return settings;
  }
  const std::string& text = read.text;
  // Depth is measured on the raw text before parsing, so a document nested too deeply is never
  // built in memory.
  if (pf::JsonNestingDepth(text, pf::ServiceConfig::kMaxDepth) > pf::ServiceConfig::kMaxDepth) {
    pf::Log::Warning(kTag, pf::Str(file, " nests deeper than ", pf::ServiceConfig::kMaxDepth,
                                   " levels; using the built-in settings"));
    return settings;
  }
  // Other parts of the game keep their own keys in the same file; only ours are read.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so it
  // lands here together with valid JSON of another kind, such as an array.
  if (!doc.is_object()) {
    pf::Log::Warning(kTag, pf::Str(file, " is not a JSON object; using the built-in settings"));
    return settings;
  }
  ReadText(doc, "storePagePrefix", file, settings.storePagePrefix);
  ReadText(doc, "displayName", file, settings.displayName);
  ReadText(doc, "packageIdentifier", file, settings.packageIdentifier);
  return settings;
}

std::optional<Settings>& Slot() {
  static std::optional<Settings> settings;
  return settings;
}

Settings& Current() {
  std::optional<Settings>& settings = Slot();
  if (!settings) settings = Read();
  return *settings;
}

}  // namespace

const std::string& GameConfig::LinkShare() { return Current().storePagePrefix; }
const std::string& GameConfig::DisplayName() { return Current().displayName; }
const std::string& GameConfig::PackageIdentifier() { return Current().packageIdentifier; }
std::string GameConfig::StorePageAddress() { return LinkShare() + PackageIdentifier(); }

std::string GameConfig::LevelSceneName(std::int32_t level) { return std::string(ScenceName) + std::to_string(level); }

// A slot that is already filled is assigned in place: references handed out earlier stay valid but
// show the new text afterwards.
void GameConfig::ReloadSettings() { Slot() = Read(); }

}  // namespace pinfall
