/*
 * Turns a figure's JSON text into a FigureData, adding a message for each problem it finds instead
 * of giving up at the first. Reading ends early only when the text is not a JSON object or has no
 * animations array; otherwise a bad entry is skipped or repaired and the walk goes on. Order
 * matters: skins are read before the default skin, which is checked against them, and a duration
 * before the events that are clamped to it. The two lookups also serve the parser as its duplicate
 * checks.
 */
#include "engine/anim/figure_data.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace pf {

using nlohmann::json;

// The pointer leads into `animations`, so it holds only while that vector is unchanged. Track
// entries keep such pointers for as long as they play.
const AnimationData* FigureData::FindAnimation(std::string_view animationName) const {
  for (const AnimationData& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

bool FigureData::HasSkin(std::string_view skinName) const {
  return std::find(skins.begin(), skins.end(), skinName) != skins.end();
}

namespace {

// A number that is finite, or nothing.
bool ReadFinite(const json& v, float& out) {
  // A number written as a text ("0.5") is refused rather than converted. `out` is written only on
  // success, so a failed read leaves the caller's default in place.
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

// `anim.duration` must already hold its final value, because event times are checked against it.
// Bad events are left out one by one; the rest still load.
void ReadEvents(const json& list, AnimationData& anim, const std::string& where, std::vector<std::string>& errors) {
  if (!list.is_array()) {
    errors.push_back(Str(where, ": \"events\" must be an array of {\"name\", \"time\"}"));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    const std::string at = Str(where, " event ", i);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
      errors.push_back(Str(at, ": expected an object with a non-empty \"name\" text"));
      continue;
    }
    AnimationEvent ev;
    ev.name = e["name"].get<std::string>();
    if (!e.contains("time") || !ReadFinite(e["time"], ev.time)) {
      errors.push_back(Str(at, " '", ev.name, "': \"time\" must be a finite number of seconds"));
      continue;
    }
    // With a duration of 0.8, an event at 1.0 is reported and moved to 0.8, and one at -0.1 is
    // moved to 0. Without this, an event past the end would never be reached by a non-looping
    // animation.
    if (ev.time < 0 || ev.time > anim.duration) {
      errors.push_back(Str(at, " '", ev.name, "': time ", ev.time, " lies outside 0..", anim.duration,
                           "; moved to the nearest end"));
      ev.time = std::clamp(ev.time, 0.0f, anim.duration);
    }
    anim.events.push_back(std::move(ev));
  }
  // The stable sort keeps file order among events that share a time, so they are also delivered in
  // that order.
  std::stable_sort(anim.events.begin(), anim.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace

FigureParseResult ParseFigureData(std::string_view jsonText, std::string_view source, std::string_view expectedName) {
  FigureParseResult result;
  FigureData& fig = result.figure;
  fig.name = std::string(expectedName);
  auto& errors = result.errors;

  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  const json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    errors.push_back(Str(source, ": not a JSON object"));
    return result;
  }
  for (const auto& [key, value] : root.items())
    if (key != "figure" && key != "skins" && key != "defaultSkin" && key != "animations")
      errors.push_back(Str(source, ": unknown key \"", key, "\" (expected figure, skins, defaultSkin, animations)"));

  if (root.contains("figure")) {
    if (!root["figure"].is_string()) {
      errors.push_back(Str(source, ": \"figure\" must be a text"));
    } else if (!expectedName.empty() && root["figure"].get<std::string>() != expectedName) {
      errors.push_back(Str(source, ": declares figure '", root["figure"].get<std::string>(), "' but is loaded as '",
                           expectedName, "'"));
    } else if (expectedName.empty()) {
      fig.name = root["figure"].get<std::string>();
    }
  }

  if (root.contains("skins")) {
    const json& skins = root["skins"];
    if (!skins.is_array()) {
      errors.push_back(Str(source, ": \"skins\" must be an array of texts"));
    } else {
      for (std::size_t i = 0; i < skins.size(); ++i) {
        if (!skins[i].is_string() || skins[i].get<std::string>().empty()) {
          errors.push_back(Str(source, ": skin ", i, " must be a non-empty text"));
          continue;
        }
        std::string skin = skins[i].get<std::string>();
        if (fig.HasSkin(skin)) {
          errors.push_back(Str(source, ": skin '", skin, "' is listed twice"));
          continue;
        }
        fig.skins.push_back(std::move(skin));
      }
    }
  }
  // A default that is not in the list is reported and leaves `defaultSkin` empty, so the fallback
  // below picks the first listed skin.
  if (root.contains("defaultSkin")) {
    if (!root["defaultSkin"].is_string() || !fig.HasSkin(root["defaultSkin"].get<std::string>()))
      errors.push_back(Str(source, ": \"defaultSkin\" must name one of the listed skins"));
    else fig.defaultSkin = root["defaultSkin"].get<std::string>();
  }
  if (fig.defaultSkin.empty() && !fig.skins.empty()) fig.defaultSkin = fig.skins.front();

  if (!root.contains("animations") || !root["animations"].is_array()) {
    errors.push_back(Str(source, ": \"animations\" must be an array of {\"name\", \"duration\", \"events\"?}"));
    return result;
  }
  const json& anims = root["animations"];
  for (std::size_t i = 0; i < anims.size(); ++i) {
    const json& a = anims[i];
    const std::string at = Str(source, " animation ", i);
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty()) {
      errors.push_back(Str(at, ": expected an object with a non-empty \"name\" text"));
      continue;
    }
    AnimationData anim;
    anim.name = a["name"].get<std::string>();
    const std::string where = Str(source, " animation '", anim.name, "'");
    // Tested before the other keys are read, so a repeated animation yields this one message and
    // nothing about its contents.
    if (fig.FindAnimation(anim.name)) {
      errors.push_back(Str(where, ": listed twice; the first one is kept"));
      continue;
    }
    for (const auto& [key, value] : a.items())
      if (key != "name" && key != "duration" && key != "events")
        errors.push_back(Str(where, ": unknown key \"", key, "\" (expected name, duration, events)"));
    if (!a.contains("duration") || !ReadFinite(a["duration"], anim.duration) || anim.duration < 0) {
      errors.push_back(Str(where, ": \"duration\" must be a finite number of seconds >= 0; using 0"));
      // The reset is needed for negative input: ReadFinite has by then stored the value, for
      // example -1, in `anim.duration`.
      anim.duration = 0;
    }
    // If the duration fell back to 0, an event at 0.2 is reported as well and moved to 0.
    if (a.contains("events")) ReadEvents(a["events"], anim, where, errors);
    fig.animations.push_back(std::move(anim));
  }
  return result;
}

}  // namespace pf
