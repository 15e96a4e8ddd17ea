// PhysicsTestAssets: an assets folder of the test's own with a project.json, for tests of
// layer names and the collision matrix. Restores the default folder when it goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/project_settings.h"
#include "engine/platform/paths.h"
#include "tests/support/test_engine.h"

namespace pf::test {

class PhysicsTestAssets {
 public:
  explicit PhysicsTestAssets(const std::string& projectJson) {
    std::ofstream(dir_.path() / "project.json", std::ios::binary) << projectJson;
    Paths::SetAssetsDir(dir_.path());
    ProjectSettings::ClearCache();
  }
  ~PhysicsTestAssets() {
    Paths::SetAssetsDir({});
    ProjectSettings::ClearCache();
  }
  PhysicsTestAssets(const PhysicsTestAssets&) = delete;
  PhysicsTestAssets& operator=(const PhysicsTestAssets&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

/// The layers the physics tests name.
inline constexpr const char* kTestProject =
    R"({"layers": {"0": "Default", "2": "Ignore Raycast", "8": "Ground", "9": "Hero", "10": "Lava"},
        "gravity": [0, -5], "fixedDeltaTime": 0.01,
        "collisionMatrix": {"Hero": ["Default", "Ground"], "Lava": ["Ground", "Lava"]}})";

}  // namespace pf::test
