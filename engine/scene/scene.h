// Scene: a named set of objects that is loaded and unloaded as one. The world holds the
// active scene (a level, the loading scene) and the persistent scene that keeps the
// objects marked DontDestroyOnLoad across loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pf {

class GameObject;

/// Owns its objects (std::unique_ptr, in creation order). Roots are kept in sibling order.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  /// Root objects in sibling order (what draw order and Find walk).
  const std::vector<GameObject*>& roots() const { return roots_; }
  /// Every object of the scene, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class World;
  friend class Transform;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace pf
