/*
 * Finds animation figures and animator controllers by name, reading each from a JSON file in one
 * folder on first request and answering later requests from a map. A name that is refused or
 * cannot be read still gets an object holding just that name, which is stored like the others, so
 * its error is logged once and callers always receive a reference. Text already in memory can be
 * registered in the same maps, in which case parse errors go back to the caller rather than to the
 * log.
 */
#include "engine/anim/animation_library.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/platform/file_read.h"

namespace pf {
namespace {

// Leaves `out` untouched when the read fails.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
  FileReadResult read = ReadTextFile(path);
  if (!read.ok()) return false;
  out = std::move(read.text);
  return true;
}

// Names come from scene files: nothing that could reach outside the animation folder.
bool IsPlainName(std::string_view name) {
  // Two dots are refused anywhere, so "a..b" fails as well as "../a"; an empty name fails too.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

AnimationLibrary::AnimationLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

// "hero" is read from hero.json in the folder. The map holds pointers, so a returned reference
// stays good when later loads make the map grow.
const FigureData& AnimationLibrary::Figure(std::string_view name) {
  if (auto it = figures_.find(name); it != figures_.end()) return *it->second;
  const std::filesystem::path path = folder_ / (std::string(name) + ".json");
  auto figure = std::make_unique<FigureData>();
  std::string text;
  // This test has to come before the read: until here the path has only been put together, not
  // opened.
  if (!IsPlainName(name)) {
    Log::Error("Anim", Str("figure '", name, "': not a plain file name; every animation of it will be unknown"));
    figure->name = std::string(name);
  } else if (!ReadFile(path, text)) {
    Log::Error("Anim", Str("figure '", name, "': no animation data at ", path.string(),
                           "; every animation of it will be unknown"));
    figure->name = std::string(name);
  } else {
    // Parse errors do not discard the result; whatever figure the parser returns is stored.
    FigureParseResult parsed = ParseFigureData(text, path.string(), name);
    for (const std::string& e : parsed.errors) Log::Error("Anim", e);
    *figure = std::move(parsed.figure);
  }
  // Taken before the move below, which empties `figure` but leaves the object itself where it is.
  const FigureData& ref = *figure;
  figures_.emplace(std::string(name), std::move(figure));
  return ref;
}

// Works as the figure lookup does, but with its own map and file ending, so a figure and a
// controller can both be called "hero".
const AnimatorController& AnimationLibrary::Controller(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return *it->second;
  const std::filesystem::path path = folder_ / (std::string(name) + ".controller.json");
  auto controller = std::make_unique<AnimatorController>();
  std::string text;
  if (!IsPlainName(name)) {
    Log::Error("Anim",
               Str("animator controller '", name, "': not a plain file name; every state of it will be unknown"));
    controller->name = std::string(name);
  } else if (!ReadFile(path, text)) {
    Log::Error("Anim", Str("animator controller '", name, "': no file at ", path.string(),
                           "; every state of it will be unknown"));
    controller->name = std::string(name);
  } else {
    ControllerParseResult parsed = ParseAnimatorController(text, path.string(), name);
    for (const std::string& e : parsed.errors) Log::Error("Anim", e);
    *controller = std::move(parsed.controller);
  }
  const AnimatorController& ref = *controller;
  controllers_.emplace(std::string(name), std::move(controller));
  return ref;
}

// The name must be new because emplace keeps an existing entry and would drop this one. A failed
// lookup also occupies its name, so register before anything asks for it.
std::vector<std::string> AnimationLibrary::AddFigure(std::string_view name, std::string_view jsonText) {
  PF_ASSERT(!figures_.contains(name), "AddFigure: this figure name is already loaded; pick a new name");
  FigureParseResult parsed = ParseFigureData(jsonText, Str("figure '", name, "'"), name);
  figures_.emplace(std::string(name), std::make_unique<FigureData>(std::move(parsed.figure)));
  // The explicit move avoids a copy, as a member of a local is not moved on return by itself.
  return std::move(parsed.errors);
}

std::vector<std::string> AnimationLibrary::AddController(std::string_view name, std::string_view jsonText) {
  PF_ASSERT(!controllers_.contains(name), "AddController: this controller name is already loaded; pick a new name");
  ControllerParseResult parsed = ParseAnimatorController(jsonText, Str("controller '", name, "'"), name);
  controllers_.emplace(std::string(name), std::make_unique<AnimatorController>(std::move(parsed.controller)));
  return std::move(parsed.errors);
}

}  // namespace pf
