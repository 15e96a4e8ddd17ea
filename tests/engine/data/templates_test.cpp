/*
 * Checks how template files become objects, both through a "template" key in a scene and through
 * Templates::Instantiate in code. The fixture writes a few templates into a temporary assets
 * folder, and single tests add more of their own. The main concerns are which value wins when the
 * template and the entry both set one, where references lead once a template is built, and what is
 * cached between uses. Broken templates must give null and a logged message and leave no objects
 * behind.
 */
#include "engine/data/templates.h"

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/paths.h"
#include "tests/support/test_engine.h"

namespace {

// Has two references so that both sides can be tested at once: the template fills handle from
// inside itself, while a scene's override fills driven from outside.
class TemplateTestLever : public pf::Behaviour {
 public:
  float angle = 10;
  int notches = 2;
  pf::Ref<pf::GameObject> handle;
  pf::Ref<pf::GameObject> driven;
  pf::CallbackList<bool> changed;
  // Starts at -1 so that a lever whose OnCreate never ran differs from one created with its
  // default angle of 10.
  int createdWithAngle = -1;
  void OnCreate() override { createdWithAngle = static_cast<int>(angle); }
};

class TemplateTestLamp : public pf::Behaviour {
 public:
  bool lit = false;
  void Light(bool on) { lit = on; }
};

}  // namespace

// changed is registered like any other field, which lets a scene file list the calls it should
// make.
PF_REGISTER_COMPONENT(TemplateTestLever) {
  return pf::Describe<TemplateTestLever>("TemplateTestLever")
      .Field("angle", &TemplateTestLever::angle)
      .Field("notches", &TemplateTestLever::notches)
      .Field("handle", &TemplateTestLever::handle)
      .Field("driven", &TemplateTestLever::driven)
      .Field("changed", &TemplateTestLever::changed);
}
// Light has to be registered as an operation, because the "call" entries in JSON find it by name.
PF_REGISTER_COMPONENT(TemplateTestLamp) {
  return pf::Describe<TemplateTestLamp>("TemplateTestLamp")
      .Field("lit", &TemplateTestLamp::lit)
      .Operation("Light", &TemplateTestLamp::Light);
}

namespace pf {
namespace {

class TemplatesTest : public test::TestEngine {
 protected:
  TemplatesTest() {
    Paths::SetAssetsDir(assets_.path());
    Templates::ClearCache();
    Write("project.json", R"({"layers": {"0": "Default", "8": "Ground"}})");
    // A lever whose handle is found by a path inside the template itself.
    Write("templates/Lever.json", R"({"objects": [
      {"id": "root", "name": "Lever", "layer": "Ground", "components": [ {"type": "TemplateTestLever", "handle": "root/Handle"} ],
       "children": [ {"name": "Handle", "position": [0, 1], "components": [ {"type": "TemplateTestLamp"} ]} ]} ]})");
    // The second entry names a parent that does not exist, so this template is broken; the test of
    // broken templates uses it. It does no harm to the others, which never instantiate it.
    Write("templates/Popups/PanelWin.json", R"({"objects": [
      {"name": "PanelWin", "children": [ {"name": "ButtonNext"} ]},
      {"name": "Inner", "parent": "nothing"} ]})");
    // Title hangs under "p" through its "parent" key, so two entries still make one root, as a
    // template requires.
    Write("templates/Popups/PanelLose.json", R"({"objects": [ {"id": "p", "name": "PanelLose"},
      {"name": "Title", "parent": "p"} ]})");
  }
  ~TemplatesTest() override {
    // The engine goes first, while the cache and the assets folder are still there. Left to the
    // base class, it would be destroyed after this body.
    engine_.reset();
    Templates::ClearCache();
    Paths::SetAssetsDir({});
  }
  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void Load(const std::string& text) {
    auto prepared = SceneLoader::PrepareScene("Level 3.json", text);
    ASSERT_TRUE(prepared->ok()) << (prepared->errors().empty() ? "" : prepared->errors().front());
    prepared->Build(world());
  }

  test::TempDir assets_;
};

TEST_F(TemplatesTest, ASceneInstanceTakesItsEntrysPropertiesAndOverrides) {
  // Keys in "override" are either component types on the template's root or paths of its children,
  // and a child's own components are nested below its path. "components" and "children" add to
  // what the template brings. A callback may name the operation alone ("Light") or with its
  // component ("TemplateTestLamp.Light").
  Load(R"({"objects": [
    {"id": "lamp", "name": "Lamp", "components": [ {"type": "TemplateTestLamp"} ]},
    {"id": "lever", "name": "LeverLeft", "template": "Lever", "position": [-2, 3], "rotation": 90,
     "override": {
       "TemplateTestLever": {"angle": 45, "driven": "lamp",
                             "changed": [ {"target": "lamp", "call": "Light"}, {"target": "lever/Handle", "call": "TemplateTestLamp.Light"} ]},
       "Handle": {"position": [0, 2], "TemplateTestLamp": {"lit": true}} },
     "components": [ {"type": "TemplateTestLamp"} ],
     "children": [ {"name": "Extra"} ]} ]})");
  GameObject* lever = world().Find("LeverLeft");
  ASSERT_NE(lever, nullptr);
  EXPECT_EQ(lever->layer(), 8);  // from the template
  EXPECT_EQ(lever->transform().localPosition(), Vec2(-2, 3));
  EXPECT_EQ(lever->transform().localRotation(), 90.0f);
  auto* l = lever->GetComponent<TemplateTestLever>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->angle, 45.0f);
  EXPECT_EQ(l->createdWithAngle, 45);  // overrides are in place before OnCreate
  EXPECT_EQ(l->notches, 2);            // not overridden: the template's value (here the default)
  // The template's own reference resolves inside the instance, the override's in the scene.
  EXPECT_EQ(l->handle.Get(), world().Find("LeverLeft/Handle"));
  // "lamp" is an id in the scene and unknown to the template, so the override's reference is
  // looked up in the file that contains the override.
  EXPECT_EQ(l->driven.Get(), world().Find("Lamp"));
  GameObject* handle = world().Find("LeverLeft/Handle");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->transform().localPosition(), Vec2(0, 2));
  EXPECT_TRUE(handle->GetComponent<TemplateTestLamp>()->lit);
  EXPECT_NE(lever->GetComponent<TemplateTestLamp>(), nullptr);  // added by the entry
  // The template's Handle comes first and the entry's Extra is appended after it.
  ASSERT_EQ(lever->transform().childCount(), 2);
  EXPECT_EQ(lever->transform().GetChild(1)->gameObject().name(), "Extra");
  // Handle's lamp was already lit by the override, so it would prove nothing. The scene's Lamp
  // starts with lit false, which means only the callback can have turned it on.
  l->changed.Invoke(true);
  EXPECT_TRUE(world().Find("Lamp")->GetComponent<TemplateTestLamp>()->lit);
}

TEST_F(TemplatesTest, TwoInstancesOfOneTemplateAreIndependent) {
  // The angle set for B must not reach A, which keeps the default 10. Both handles come from the
  // same text, "root/Handle", yet each leads to the child of its own instance, even though the
  // roots were renamed.
  Load(R"({"objects": [ {"id": "a", "name": "A", "template": "Lever"}, {"id": "b", "name": "B", "template": "Lever",
            "override": {"TemplateTestLever": {"angle": 5}}} ]})");
  auto* a = world().Find("A")->GetComponent<TemplateTestLever>();
  auto* b = world().Find("B")->GetComponent<TemplateTestLever>();
  EXPECT_EQ(a->angle, 10.0f);
  EXPECT_EQ(b->angle, 5.0f);
  EXPECT_EQ(a->handle.Get(), world().Find("A/Handle"));
  EXPECT_EQ(b->handle.Get(), world().Find("B/Handle"));
}

TEST_F(TemplatesTest, TemplatesMayContainTemplates) {
  // The nested entry carries an override too, so 9 must reach the inner lever. Its handle still
  // resolves within the inner instance, two levels below the board.
  Write("templates/Board.json", R"({"objects": [ {"id": "board", "name": "Board",
      "children": [ {"template": "Lever", "name": "Inner", "override": {"TemplateTestLever": {"notches": 9}}} ]} ]})");
  GameObject* board = Templates::Instantiate(world(), "Board");
  ASSERT_NE(board, nullptr);
  GameObject* inner = world().Find("Board/Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetComponent<TemplateTestLever>()->notches, 9);
  EXPECT_EQ(inner->GetComponent<TemplateTestLever>()->handle.Get(), world().Find("Board/Inner/Handle"));
}

TEST_F(TemplatesTest, CodeInstantiatesByResourcePathUnderAParent) {
  GameObject& canvas = world().CreateObject("Canvas");
  // The path is relative to the templates folder and leaves out the ".json" ending. The last
  // argument is the transform to hang the new root under.
  GameObject* panel = Templates::Instantiate(world(), "Popups/PanelLose", &canvas.transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "PanelLose");
  EXPECT_EQ(panel->transform().parent(), &canvas.transform());
  EXPECT_NE(world().Find("Canvas/PanelLose/Title"), nullptr);
}

TEST_F(TemplatesTest, ParsesEachFileOnceAndBuildsFromTheCache) {
  ASSERT_NE(Templates::Instantiate(world(), "Lever"), nullptr);
  // With the file gone, the second call can succeed only from the parsed copy in memory. After
  // ClearCache the file has to be read again, and that fails.
  std::filesystem::remove(assets_.path() / "templates" / "Lever.json");
  EXPECT_NE(Templates::Instantiate(world(), "Lever"), nullptr);
  Templates::ClearCache();
  LogCapture log;
  EXPECT_EQ(Templates::Instantiate(world(), "Lever"), nullptr);
  EXPECT_TRUE(log.Contains(R"(template "Lever": no template "Lever" (cannot read templates/Lever.json))"));
}

TEST_F(TemplatesTest, ReportsBrokenTemplatesAndReturnsNull) {
  // This template lists itself as a child. Expanding it would never end, so it has to be reported
  // while preparing.
  Write("templates/Self.json", R"({"objects": [ {"name": "Self", "children": [ {"template": "Self"} ]} ]})");
  Write("templates/Bad.json",
        R"({"objects": [ {"id": "r", "components": [ {"type": "TemplateTestLever", "angle": "steep"} ]} ]})");
  Write("templates/Broken.json", "{\"objects\": [\n");
  struct Case {
    const char* path;
    const char* message;
  };
  for (
      const Case& c :
      {Case{"Popups/PanelWin",
            R"(templates/Popups/PanelWin.json: object "Inner", field "parent": no object with id "nothing")"},
       Case{"Self", R"(field "template": template "Self" contains itself)"},
       Case{
           "Bad",
           R"(templates/Bad.json: object "r", component "TemplateTestLever", field "angle": expected a finite number, got "steep")"},
       Case{"Broken", "templates/Broken.json: malformed JSON at line 2"},
       Case{"../scenes/Level 1", "cannot name a file in the templates folder"}}) {
    // The log is captured afresh for each case, so every message has to come from its own call.
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate(world(), c.path), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.message)) << c.path << ": " << (log.lines().empty() ? "" : log.lines().front().message);
  }
  // After five failed calls the scene is still empty, so a template that fails leaves no
  // half-built objects.
  EXPECT_EQ(world().activeScene().objects().size(), 0u);
}

TEST_F(TemplatesTest, ATemplateFileNeedsExactlyOneRoot) {
  // Prepares from a text without going through the cache or a file. Neither entry has a parent, so
  // both count as roots, and the first argument is what the message uses as the file name.
  auto prepared =
      SceneLoader::PrepareTemplate("templates/Two.json", R"({"objects": [ {"name": "A"}, {"name": "B"} ]})");
  ASSERT_EQ(prepared->errors().size(), 1u);
  EXPECT_EQ(prepared->errors().front(), "templates/Two.json: a template needs exactly one root object, found 2");
}

TEST_F(TemplatesTest, SafePathsStayInsideTheTemplatesFolder) {
  for (const char* ok : {"Hero", "Popups/PanelWin", "Fx/Smoke Lava"}) EXPECT_TRUE(Templates::IsSafePath(ok)) << ok;
  // Climbing is refused in the middle of a path as well as at its start. "Popups/" and "a//b" have
  // an empty part, and "C:x" would name a drive on Windows.
  for (const char* bad : {"", "/etc/passwd", "Popups/", "a//b", "../x", "a/../../x", "./a", "a\\b", "C:x"})
    EXPECT_FALSE(Templates::IsSafePath(bad)) << bad;
}

}  // namespace
}  // namespace pf
