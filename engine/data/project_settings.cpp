/*
 * Reads the layer names, gravity and fixed step out of project.json and keeps one parsed copy for
 * the whole program. Parse starts from Defaults and overwrites only the values that pass their
 * checks, so a bad entry costs an error line and not the rest of the file. Current reads the file,
 * calls Parse, logs what it reported and stores both results in the static behind Cache;
 * CurrentErrors goes through Current first, and ClearCache makes the next call read again.
 */
#include "engine/data/project_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_read.h"
#include "engine/platform/paths.h"

namespace pf {

namespace {

using Json = nlohmann::json;

struct CachedSettings {
  std::string path;
  ProjectSettings settings;
  std::vector<std::string> errors;
  bool loaded = false;
};

CachedSettings& Cache() {
  static CachedSettings cache;
  return cache;
}

// The limit lies just under the largest float, so the cast cannot overflow. `out` is written only
// on success.
bool FiniteNumber(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

int ProjectSettings::LayerFromName(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (layerNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

// Layer 3 and those from 6 up stay empty, which means unused.
ProjectSettings ProjectSettings::Defaults() {
  ProjectSettings s;
  s.layerNames[0] = "Default";
  s.layerNames[1] = "TransparentFX";
  s.layerNames[2] = "Ignore Raycast";
  s.layerNames[4] = "Water";
  s.layerNames[5] = "UI";
  return s;
}

ProjectSettings ProjectSettings::Parse(std::string_view text, std::vector<std::string>& errors) {
  ProjectSettings s = Defaults();
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    errors.push_back("project.json: expected a JSON object");
    return s;
  }
  if (auto it = doc.find("layers"); it != doc.end()) {
    // Either a list of 32 names by number or an object {"8": "Ground"}.
    auto setLayer = [&](int index, const Json& name) {
      if (index < 0 || index > 31) {
        errors.push_back(Str("project.json: layer ", index, " is outside 0..31"));
      } else if (!name.is_string() && !name.is_null()) {
        errors.push_back(Str("project.json: layer ", index, ": expected a name, got ", name.dump()));
      } else {
        // A null entry clears the name, built-in ones included; entries left out of a short list
        // keep their defaults.
        s.layerNames[static_cast<std::size_t>(index)] = name.is_string() ? name.get<std::string>() : "";
      }
    };
    if (it->is_array()) {
      for (std::size_t i = 0; i < it->size(); ++i) setLayer(static_cast<int>(i), (*it)[i]);
    } else if (it->is_object()) {
      for (auto& [key, value] : it->items()) {
        char* end = nullptr;
        const long index = std::strtol(key.c_str(), &end, 10);
        if (key.empty() || *end != '\0') errors.push_back(Str("project.json: layer key \"", key, "\" is not a number"));
        else setLayer(static_cast<int>(index), value);
      }
    } else {
      errors.push_back("project.json: \"layers\": expected a list of names or an object of number: name");
    }
    // Runs after the built-in names are merged in: calling layer 8 "Water" clashes with layer 4
    // unless layer 4 is renamed too. Each pair is reported once, lower number first.
    for (int i = 0; i < 32; ++i)
      for (int j = 0; j < i; ++j)
        if (!s.layerNames[static_cast<std::size_t>(i)].empty() &&
            s.layerNames[static_cast<std::size_t>(i)] == s.layerNames[static_cast<std::size_t>(j)])
          errors.push_back(Str("project.json: layer name \"", s.layerNames[static_cast<std::size_t>(i)],
                               "\" is used by layers ", j, " and ", i));
  }
  if (auto it = doc.find("gravity"); it != doc.end()) {
    // Filled apart from `s`, so [3, "x"] leaves the default gravity whole instead of changing only
    // x.
    Vec2 g;
    if (it->is_array() && it->size() == 2 && FiniteNumber((*it)[0], g.x) && FiniteNumber((*it)[1], g.y)) s.gravity = g;
    else errors.push_back(Str("project.json: \"gravity\": expected [x, y], got ", it->dump()));
  }
  if (auto it = doc.find("fixedDeltaTime"); it != doc.end()) {
    float f = 0;
    // The test is on the narrowed float, so a value such as 1e-60, which becomes 0 as a float, is
    // refused as well.
    if (FiniteNumber(*it, f) && f > 0) s.fixedDeltaTime = f;
    else errors.push_back(Str("project.json: \"fixedDeltaTime\": expected a number above 0, got ", it->dump()));
  }
  return s;
}

const ProjectSettings& ProjectSettings::Current() {
  CachedSettings& cache = Cache();
  const std::filesystem::path file = Paths::AssetsDir() / "project.json";
  if (cache.loaded && cache.path == file.string()) return cache.settings;
  // Set before the read, so a missing file is also remembered and logged once, not on every call.
  cache.loaded = true;
  cache.path = file.string();
  cache.errors.clear();
  const FileReadResult read = ReadTextFile(file);
  if (!read.ok()) {
    cache.errors.push_back(
        Str("project.json: cannot read ", file.string(), " (", read.error, "); using the built-in layers"));
    cache.settings = Defaults();
  } else {
    cache.settings = Parse(read.text, cache.errors);
  }
  for (const std::string& e : cache.errors) Log::Error("Data", e);
  return cache.settings;
}

// Only drops the flag; references handed out earlier still point at the same static object, whose
// contents change at the next read.
void ProjectSettings::ClearCache() { Cache().loaded = false; }

const std::vector<std::string>& ProjectSettings::CurrentErrors() {
  Current();
  return Cache().errors;
}

}  // namespace pf
