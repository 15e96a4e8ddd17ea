/*
 * Checks which names SortingLayers takes from a project file's "sortingLayers" list, and that its
 * built-in list stays in force when that list is absent or malformed.
 */
#include "engine/render/sorting_layers.h"

#include <fstream>

#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before a loader
// opens the file.
void Write(const std::filesystem::path& file, const char* text) { std::ofstream(file) << text; }

TEST(RenderSortingLayersTest, TheProjectFileSetsTheLayersAndTheirOrder) {
  test::TempDir dir;
  Write(dir.path() / "project.json", R"({ "layers": ["Ground"], "sortingLayers": ["Sky", "Default", "Front"] })");
  SortingLayers layers;
  layers.LoadProjectFile(dir.path() / "project.json");
  EXPECT_EQ(layers.IndexOf("Sky"), 0);
  EXPECT_EQ(layers.IndexOf("Front"), 2);
}

TEST(RenderSortingLayersTest, WithoutAProjectListTheBuiltInLayersStay) {
  test::TempDir dir;
  test::QuietErrors quiet;
  LogCapture log;
  SortingLayers layers;
  layers.LoadProjectFile(dir.path() / "missing.json");
  Write(dir.path() / "other.json", R"({ "layers": [] })");
  layers.LoadProjectFile(dir.path() / "other.json");
  // A missing file and a file without the key are both silent; this must be checked before
  // bad.json adds its log line.
  EXPECT_TRUE(log.lines().empty());
  Write(dir.path() / "bad.json", R"({ "sortingLayers": ["A", 3] })");
  layers.LoadProjectFile(dir.path() / "bad.json");
  EXPECT_TRUE(log.Contains("\"sortingLayers\" must be a non-empty list of names"));
  EXPECT_EQ(layers.names(), (std::vector<std::string>{"Background", "Default", "Foreground", "UI"}));
}

TEST(RenderSortingLayersTest, AnUnknownLayerDrawsInDefaultAndIsLoggedOnce) {
  test::QuietErrors quiet;
  LogCapture log;
  SortingLayers layers;
  // 1 is the position of Default in the built-in list, after Background at 0.
  EXPECT_EQ(layers.IndexOf("Mist"), 1);
  EXPECT_EQ(layers.IndexOf("Mist"), 1);
  EXPECT_EQ(log.Count("unknown sorting layer 'Mist'"), 1);
}

}  // namespace
}  // namespace pf
