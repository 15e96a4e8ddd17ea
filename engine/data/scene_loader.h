// Scene loader: turns a scene file (or a template file) into objects. A file is read,
// its templates expanded, every field read into freshly made (not yet attached)
// components and every reference and callback entry resolved before anything enters the
// world; so a file with errors is never half-loaded. Building then creates the objects
// inside a World::ConstructionScope, attaches the prepared components and fills the
// references, and only when the scope closes do their moments run: a component's
// OnCreate already sees every field of every object of the file.
//
// The file form:
//   { "scene": "Level 7",
//     "objects": [
//       { "id": "pin1", "name": "Pin", "tag": "Ground", "layer": "Ground", "active": true,
//         "position": [0.5, 1.2], "rotation": 0, "scale": [1, 1], "z": 0, "parent": "frame",
//         "components": [ { "type": "BarInOut", "enabled": true, "Bar": "pin1", "PossIn": 0.5 } ],
//         "children": [ { "name": "Tip", ... } ] },
//       { "id": "lever", "template": "Lever", "position": [-2, 3],
//         "override": { "SwitchLever": { "SwitchLeverChanged": [
//                           { "target": "pin1", "call": "BarInOut.ChangInOutFloat" } ] },
//                       "Handle": { "active": false, "SpriteRenderer": { "order": 7 } } } } ] }
// A template file has the same form (without "scene") and exactly one root object.
// References and callback targets name an object by id, or by a path whose first part is
// an id or a root's name ("cart/wheel1"); values written in a template resolve among the
// template's own objects, values written in a scene (overrides included) among the
// scene's. Every error names the file, the object, the component and the field.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"

namespace pf {

class Transform;
class GameObject;
class TypeDescription;
struct ScenePlan;

/// A file read and checked, ready to build once. Owns the prepared components until then.
class PreparedScene {
 public:
  explicit PreparedScene(std::unique_ptr<ScenePlan> plan);
  ~PreparedScene();
  PreparedScene(const PreparedScene&) = delete;
  PreparedScene& operator=(const PreparedScene&) = delete;

  /// True when the file had no errors (only then may it be built).
  bool ok() const;
  /// Every error found, one line each.
  const std::vector<std::string>& errors() const;
  /// Number of objects the file will create.
  std::size_t objectCount() const;
  /// The distinct component types the file uses, in first-use order.
  std::vector<const TypeDescription*> componentTypes() const;

  /// Creates the objects (roots under `parent`, or scene roots in the active scene) and
  /// returns the roots in file order. Runs inside its own construction scope, so the
  /// moments run before it returns unless an outer scope is open. Only once, only if ok().
  std::vector<GameObject*> Build(World& world, Transform* parent = nullptr);

 private:
  std::unique_ptr<ScenePlan> plan_;
};

/// Reading scene files.
class SceneLoader {
 public:
  /// Reads scene text. `label` names the file in messages ("Level 3.json");
  /// `expectedScene`, when not empty, must equal the file's "scene" value.
  [[nodiscard]] static std::unique_ptr<PreparedScene> PrepareScene(std::string_view label, std::string_view text,
                                                                   std::string_view expectedScene = {});
  /// Reads template text (one root object).
  [[nodiscard]] static std::unique_ptr<PreparedScene> PrepareTemplate(std::string_view label, std::string_view text);

  /// True when `name` can name a file inside the scenes folder: not empty, no path
  /// separators, no "..", no control characters. Scene names come from game data.
  static bool IsSafeSceneName(std::string_view name);
  /// The file of scene `name`: <assets>/scenes/<name>.json (name checked as above; an
  /// unsafe name gives an empty path).
  static std::filesystem::path ScenePath(std::string_view name);

  /// Installs on `world` the scene source that loads <assets>/scenes/<name>.json. A
  /// missing or broken file is logged (tag "Scene", one line per error) and the current
  /// scene stays.
  static void Install(World& world);
  /// A scene builder for scene text given directly (tests, tools): an empty builder,
  /// with the errors logged, when the text has errors.
  static SceneBuilder BuilderFromText(const std::string& label, std::string_view text,
                                      std::string_view expectedScene = {});
};

}  // namespace pf
