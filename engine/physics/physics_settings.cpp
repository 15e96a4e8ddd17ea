/*
 * Keeps the layer collision matrix, one 32-bit row per layer, and fills it from project.json.
 * FromProject copies gravity and the fixed step from the project settings, then has
 * ParseCollisionMatrix turn layer names into bits. Parsing collects rows separately before making
 * them symmetric, and SetLayersCollide writes both directions, so either layer's row gives the
 * same answer.
 */
#include "engine/physics/physics_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/project_settings.h"
#include "engine/platform/file_read.h"
#include "engine/platform/paths.h"

namespace pf {

namespace {

// Unnamed slots hold empty strings, so an empty name is refused before it can match one. If two
// layers share a name, the lower index wins.
int LayerIndex(const std::array<std::string, 32>& names, const std::string& name) {
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

}  // namespace

// A layer outside 0..31 collides with nothing, which also keeps the shift and the array index in
// range.
bool PhysicsSettings::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (collisionMatrix[static_cast<std::size_t>(a)] >> static_cast<unsigned>(b) & 1u) != 0;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int row, int bit) {
    auto& r = collisionMatrix[static_cast<std::size_t>(row)];
    const std::uint32_t mask = 1u << static_cast<unsigned>(bit);
    r = collide ? (r | mask) : (r & ~mask);
  };
  set(a, b);
  set(b, a);
}

void PhysicsSettings::ParseCollisionMatrix(std::string_view projectJson, const std::array<std::string, 32>& layerNames,
                                           PhysicsSettings& settings, std::vector<std::string>& errors) {
  using Json = nlohmann::json;
  // The last argument turns exceptions off; broken text gives a discarded value instead.
  const Json doc = Json::parse(projectJson.begin(), projectJson.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return;  // ProjectSettings reports a broken file
  const auto it = doc.find("collisionMatrix");
  if (it == doc.end()) return;
  if (!it->is_object()) {
    errors.push_back(
        Str("project.json: \"collisionMatrix\": expected an object of layer name: [layer names], got ", it->dump()));
    return;
  }
  // Rows first, then the symmetric closure: a pair collides only if no row excludes it.
  std::array<std::uint32_t, 32> allowed = AllCollide();
  for (const auto& [key, value] : it->items()) {
    const int row = LayerIndex(layerNames, key);
    if (row < 0) {
      errors.push_back(Str("project.json: \"collisionMatrix\": no layer is called \"", key, "\""));
      continue;
    }
    if (!value.is_array()) {
      errors.push_back(
          Str("project.json: \"collisionMatrix\".\"", key, "\": expected a list of layer names, got ", value.dump()));
      continue;
    }
    std::uint32_t bits = 0;
    bool ok = true;
    for (const Json& name : value) {
      const int col = name.is_string() ? LayerIndex(layerNames, name.get<std::string>()) : -1;
      if (col < 0) {
        errors.push_back(Str("project.json: \"collisionMatrix\".\"", key, "\": ", name.dump(), " is not a layer name"));
        ok = false;
        continue;
      }
      bits |= 1u << static_cast<unsigned>(col);
    }
    // One bad name drops the whole row, and the layer stays at colliding with everything. Using
    // the partial row would silently exclude the layer whose name was misspelt.
    if (ok) allowed[static_cast<std::size_t>(row)] = bits;
  }
  // If layer 4 lists only layer 2 and neither 2 nor 7 has a row, 4 and 2 collide, while 4 and 7 do
  // not: bit 7 of row 4 is 0, so the bit is cleared in both rows. Every bit of the matrix is
  // overwritten.
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) {
      const bool ab = (allowed[static_cast<std::size_t>(a)] >> static_cast<unsigned>(b) & 1u) != 0;
      const bool ba = (allowed[static_cast<std::size_t>(b)] >> static_cast<unsigned>(a) & 1u) != 0;
      auto& row = settings.collisionMatrix[static_cast<std::size_t>(a)];
      const std::uint32_t mask = 1u << static_cast<unsigned>(b);
      row = (ab && ba) ? (row | mask) : (row & ~mask);
    }
}

PhysicsSettings PhysicsSettings::FromProject() {
  const ProjectSettings& project = ProjectSettings::Current();
  PhysicsSettings s;
  s.gravity = project.gravity;
  s.fixedDeltaTime = project.fixedDeltaTime;
  const std::filesystem::path file = Paths::AssetsDir() / "project.json";
  const FileReadResult read = ReadTextFile(file);
  // The matrix keeps its default, with all layers colliding, while gravity and the step are
  // already set.
  if (!read.ok()) return s;  // ProjectSettings has logged the file it could not read
  std::vector<std::string> errors;
  ParseCollisionMatrix(read.text, project.layerNames, s, errors);
  for (const std::string& e : errors) Log::Error("Physics", e);
  return s;
}

}  // namespace pf
