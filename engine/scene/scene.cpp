#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace pf {

// Children before parents, so that no object outlives the one it is parented to.
Scene::~Scene() {
  roots_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

}  // namespace pf
