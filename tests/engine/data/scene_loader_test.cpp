/*
 * Checks how scene JSON becomes objects in a world, and how faulty JSON is reported. PrepareScene
 * reads and checks a text and collects errors without touching the world; Build then creates the
 * objects from the prepared result. The fixture points the engine at a temporary assets folder, so
 * tests can write project settings, scenes and templates as they need them. Load goes through both
 * steps, ErrorsOf stops after the first, and the tests of scene files go through the world's own
 * LoadScene and LoadSceneNow. A table of faulty scenes pins down the wording of the messages.
 */
#include "engine/data/scene_loader.h"

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/platform/paths.h"
#include "tests/support/test_engine.h"

namespace {

// The values leave a gap between 1 and 5. A number such as 3 lies within the range but names no
// value, which one of the error cases depends on.
enum class LoaderTestMode { Idle = 0, Walk = 1, Run = 5 };

struct LoaderTestSpring {
  float force = 2;
  std::vector<int> steps;
};

// Holds a field of each kind the tests read from JSON: references, a list of references, numbers,
// text, a vector, a colour, an enum, a nested struct and plain lists. Several defaults are not
// zero, so a test can tell a field that kept its default (PossOut stays 3) from one that was
// cleared.
class LoaderTestBar : public pf::Behaviour {
 public:
  pf::Ref<pf::GameObject> Bar;
  pf::Ref<pf::Transform> pivot;
  pf::Ref<LoaderTestBar> partner;
  std::vector<pf::Ref<pf::GameObject>> stops;
  float PossIn = 0.5f;
  float PossOut = 3.0f;
  int count = 7;
  double precise = 0;
  bool flag = false;
  std::string label = "default";
  pf::Vec2 offset{1, 1};
  pf::Color tint;
  LoaderTestMode mode = LoaderTestMode::Idle;
  LoaderTestSpring spring;
  std::vector<float> points;

  // What OnCreate saw, to show the whole file was in place before any moment ran.
  bool partnerSetAtCreate = false;
  bool partnerPivotSetAtCreate = false;
  int objectsInSceneAtCreate = 0;
  // Stores what it finds instead of asserting, so the test can compare it after loading. The check
  // of partner comes before partner->pivot, so an unset partner yields false and is not followed.
  void OnCreate() override {
    partnerSetAtCreate = static_cast<bool>(partner);
    partnerPivotSetAtCreate = partner && partner->pivot;
    objectsInSceneAtCreate = static_cast<int>(gameObject().scene().objects().size());
  }
};

class LoaderTestMarker : public pf::Behaviour {};

// A component that cannot work without a LoaderTestBar on its own object.
class LoaderTestNeedsBar : public pf::Behaviour {};

}  // namespace

// A file may give a value by name or by its number, so both "Walk" and 1 lead to
// LoaderTestMode::Walk. The names also appear in this order in the message for a bad value.
PF_REGISTER_ENUM(LoaderTestMode) {
  return pf::DescribeEnum<LoaderTestMode>("LoaderTestMode")
      .Value("Idle", LoaderTestMode::Idle)
      .Value("Walk", LoaderTestMode::Walk)
      .Value("Run", LoaderTestMode::Run);
}
// Requires is checked while the scene is prepared, so a missing LoaderTestBar is reported as an
// error of the file before anything is built.
PF_REGISTER_COMPONENT(LoaderTestNeedsBar) {
  return pf::Describe<LoaderTestNeedsBar>("LoaderTestNeedsBar").Requires<LoaderTestBar>();
}
PF_REGISTER_STRUCT(LoaderTestSpring) {
  return pf::Describe<LoaderTestSpring>("LoaderTestSpring")
      .Field("force", &LoaderTestSpring::force)
      .Field("steps", &LoaderTestSpring::steps);
}
// The order of the fields shows in the unknown-field message, which lists the known ones. An error
// case expects that list to begin with "Bar, pivot,", so moving or renaming the first two entries
// changes its result.
PF_REGISTER_COMPONENT(LoaderTestBar) {
  return pf::Describe<LoaderTestBar>("LoaderTestBar")
      .Field("Bar", &LoaderTestBar::Bar)
      .Field("pivot", &LoaderTestBar::pivot)
      .Field("partner", &LoaderTestBar::partner)
      .Field("stops", &LoaderTestBar::stops)
      .Field("PossIn", &LoaderTestBar::PossIn)
      .Field("PossOut", &LoaderTestBar::PossOut)
      .Field("count", &LoaderTestBar::count)
      .Field("precise", &LoaderTestBar::precise)
      .Field("flag", &LoaderTestBar::flag)
      .Field("label", &LoaderTestBar::label)
      .Field("offset", &LoaderTestBar::offset)
      .Field("tint", &LoaderTestBar::tint)
      .Field("mode", &LoaderTestBar::mode)
      .Field("spring", &LoaderTestBar::spring)
      .Field("points", &LoaderTestBar::points);
}
PF_REGISTER_COMPONENT(LoaderTestMarker) { return pf::Describe<LoaderTestMarker>("LoaderTestMarker"); }

namespace pf {
namespace {

// A world plus an assets folder of its own (project settings, scenes, templates).
class SceneLoaderTest : public test::TestEngine {
 protected:
  // The template cache is reached through static calls and so outlives a single fixture; clearing
  // it keeps a template from an earlier test's folder out of this one. The layer names in
  // project.json are what the scenes below refer to, for example "Ground" for layer 8.
  SceneLoaderTest() {
    Paths::SetAssetsDir(assets_.path());
    Templates::ClearCache();
    Write("project.json", R"({"layers": {"0": "Default", "8": "Ground", "9": "Hero"}, "collisionMatrix": {"x": 1}})");
    SceneLoader::Install(world());
  }
  ~SceneLoaderTest() override {
    // engine_ belongs to the base class and would otherwise be destroyed after this body and after
    // assets_. Resetting it first takes the world down while the assets folder and the template
    // cache are still in place.
    engine_.reset();
    Templates::ClearCache();
    Paths::SetAssetsDir({});
  }

  // Creates missing parent folders, so a test can name a nested path directly, and replaces a file
  // that already exists. Binary mode keeps newlines as written on any platform.
  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Errors of a scene text, as --check and the log would show them.
  static std::vector<std::string> ErrorsOf(const std::string& text) {
    // The file name is part of the expected messages, and the third argument is the name that a
    // "scene" key in the text has to match. Nothing is built, so the world stays as it was.
    return SceneLoader::PrepareScene("Level 3.json", text, "Level 3")->errors();
  }

  // Loads a scene text as the active scene; fails the test on errors.
  void Load(const std::string& text) {
    auto prepared = SceneLoader::PrepareScene("Test.json", text);
    // A failed ASSERT returns from this helper but not from the test that called it, so Build is
    // skipped and the test carries on. The message shows the first error, with a guard for an
    // empty list.
    ASSERT_TRUE(prepared->ok()) << (prepared->errors().empty() ? "" : prepared->errors().front());
    prepared->Build(world());
  }

  // Uses EXPECT because the fatal ASSERT macros can appear only in functions that return void. The
  // path is made of object names, such as "Cart/Wheel1", and the component is looked up on the
  // object found there.
  template <typename T>
  T& Get(const std::string& path) {
    GameObject* o = world().Find(path);
    EXPECT_NE(o, nullptr) << path;
    T* t = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }

  // As a member it exists before the constructor body writes into it and goes away after the
  // destructor body has run.
  test::TempDir assets_;
};

TEST_F(SceneLoaderTest, BuildsObjectsWithTheirPropertiesAndHierarchy) {
  // Pin names its parent by id although "frame" comes later in the text, so parents cannot be
  // resolved while reading from top to bottom. Frame gets its two children in two ways: Pin
  // through "parent" and Hidden through "children".
  Load(R"({ "scene": "Test", "objects": [
    { "id": "pin", "name": "Pin", "tag": "Trap", "layer": "Ground", "position": [0.5, 1.25],
      "rotation": 30, "scale": [-1, 2], "z": 3, "parent": "frame" },
    { "id": "frame", "name": "Frame", "layer": 9, "position": [10, 0],
      "children": [ { "name": "Hidden", "active": false, "components": [ { "type": "LoaderTestMarker" } ] } ] },
    { "name": "Quiet", "components": [ { "type": "LoaderTestMarker", "enabled": false } ] } ] })");
  GameObject* frame = world().Find("Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->layer(), 9);
  ASSERT_EQ(frame->transform().childCount(), 2);
  // Children keep the order of the file: "Pin" names its parent before "Frame" lists "Hidden".
  GameObject& pin = frame->transform().GetChild(0)->gameObject();
  EXPECT_EQ(pin.name(), "Pin");
  EXPECT_EQ(pin.tag(), "Trap");
  // The file says "Ground", which project.json maps to 8. Frame gives its layer directly as the
  // number 9.
  EXPECT_EQ(pin.layer(), 8);
  EXPECT_EQ(pin.transform().localPosition(), Vec2(0.5f, 1.25f));
  EXPECT_EQ(pin.transform().localRotation(), 30.0f);
  EXPECT_EQ(pin.transform().localScale(), Vec2(-1, 2));
  EXPECT_EQ(pin.transform().localZ(), 3.0f);
  // The position in the file is relative to the parent. Frame sits at x = 10 without rotation or
  // scale, so Pin's 0.5 becomes 10.5 in the world.
  EXPECT_FLOAT_EQ(pin.transform().position().x, 10.5f);
  GameObject& hidden = frame->transform().GetChild(1)->gameObject();
  EXPECT_FALSE(hidden.activeSelf());
  // The entry for Frame has no "tag" key, so this is the value an object gets without one.
  EXPECT_EQ(frame->tag(), "Untagged");
  // "enabled" is a key of the component entry, beside "type", and not one of the component's
  // registered fields.
  EXPECT_FALSE(Get<LoaderTestMarker>("Quiet").enabled());
  EXPECT_FALSE(Get<LoaderTestMarker>("Quiet").isActiveAndEnabled());
}

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldAndKeepsDefaultsForMissingOnes) {
  Load(R"({ "objects": [
    { "id": "a", "components": [ { "type": "LoaderTestBar", "PossIn": 2, "count": -4, "precise": 0.125,
        "flag": true, "label": "left", "offset": [3, -2], "tint": "#FF800040", "mode": "Run",
        "spring": { "steps": [1, 2, 3] }, "points": [0.5, 1.5] } ] },
    { "id": "b", "components": [ { "type": "LoaderTestBar", "tint": [0, 0.5, 1], "mode": 1 } ] } ] })");
  // These entries have an id but no name, and Find still reaches them by "a" and "b": the id
  // stands in for the missing name.
  const auto& a = Get<LoaderTestBar>("a");
  EXPECT_EQ(a.PossIn, 2.0f);
  EXPECT_EQ(a.PossOut, 3.0f);  // not in the file: the component's default
  EXPECT_EQ(a.count, -4);
  EXPECT_EQ(a.precise, 0.125);
  EXPECT_TRUE(a.flag);
  EXPECT_EQ(a.label, "left");
  EXPECT_EQ(a.offset, Vec2(3, -2));
  // The hex form is read as red, green, blue, alpha with two digits each: FF is 255 and gives 1,
  // 80 is 128, 00 is 0, and 40 is 64, each divided by 255.
  EXPECT_EQ(a.tint, Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
  EXPECT_EQ(a.mode, LoaderTestMode::Run);
  // The file gives the spring only its steps. A nested struct is filled in field by field, so
  // force keeps its default of 2 instead of being reset.
  EXPECT_EQ(a.spring.force, 2.0f);
  EXPECT_EQ(a.spring.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.points, (std::vector<float>{0.5f, 1.5f}));
  const auto& b = Get<LoaderTestBar>("b");
  // A list of three numbers leaves out alpha, which then becomes 1.
  EXPECT_EQ(b.tint, Color(0, 0.5f, 1, 1));
  EXPECT_EQ(b.mode, LoaderTestMode::Walk);
  EXPECT_EQ(b.label, "default");
}

TEST_F(SceneLoaderTest, ResolvesReferencesByIdAndByPath) {
  // A reference may begin with an id ("cart/Wheel1") or with a name ("Cart/Body/Tip"), and the
  // parts after the slash are names of children. The user comes first in the text, so its targets
  // are not known yet when its entry is read.
  Load(R"({ "objects": [
    { "id": "user", "name": "User", "components": [ { "type": "LoaderTestBar",
        "Bar": "cart/Wheel1", "pivot": "cart", "partner": "other", "stops": ["cart", "", null, "Cart/Body/Tip"] } ] },
    { "id": "cart", "name": "Cart", "children": [ { "name": "Wheel1" },
        { "name": "Body", "children": [ { "name": "Tip" } ] } ] },
    { "id": "other", "name": "Other", "components": [ { "type": "LoaderTestMarker" }, { "type": "LoaderTestBar" } ] } ] })");
  auto& user = Get<LoaderTestBar>("User");
  ASSERT_TRUE(user.Bar);
  EXPECT_EQ(user.Bar.Get(), world().Find("Cart/Wheel1"));
  // The string names an object, and the type of the reference decides what is taken from it, here
  // the object's transform.
  EXPECT_EQ(user.pivot.Get(), &world().Find("Cart")->transform());
  // A Ref<T> finds component T on the object it names, past components of other types.
  EXPECT_EQ(user.partner.Get(), &Get<LoaderTestBar>("Other"));
  // An empty string and null both give an unset reference but still take up their place, so the
  // last entry stays at index 3.
  ASSERT_EQ(user.stops.size(), 4u);
  EXPECT_EQ(user.stops[0].Get(), world().Find("Cart"));
  EXPECT_FALSE(user.stops[1]);
  EXPECT_FALSE(user.stops[2]);
  EXPECT_EQ(user.stops[3].Get(), world().Find("Cart/Body/Tip"));
}

TEST_F(SceneLoaderTest, RunsMomentsOnlyAfterTheWholeFileIsBuiltAndResolved) {
  // "first" refers to an object that comes later in the file, whose own reference
  // points back: both must be filled before either OnCreate runs.
  Load(R"({ "objects": [
    { "id": "first", "name": "First", "components": [ { "type": "LoaderTestBar", "partner": "second" } ] },
    { "id": "second", "name": "Second", "components": [ { "type": "LoaderTestBar", "partner": "first", "pivot": "third" } ] },
    { "id": "third", "name": "Third" } ] })");
  auto& first = Get<LoaderTestBar>("First");
  EXPECT_TRUE(first.partnerSetAtCreate);
  // first reaches second, and second's own pivot was already set. References of the other objects
  // were therefore resolved before first's OnCreate ran, not just its own.
  EXPECT_TRUE(first.partnerPivotSetAtCreate);
  // The count is 3 even though two of the objects come after "First" in the file.
  EXPECT_EQ(first.objectsInSceneAtCreate, 3);
}

// One row of the error table. The pointers refer to string literals, which live as long as the
// program, so copying a row is cheap and leaves nothing dangling.
struct ErrorCase {
  const char* what;
  const char* scene;
  const char* message;  // must appear in one of the errors
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. A failing case is then shown by its description and not as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

// Adds the parameter to the scene fixture, so each row runs with a fresh world and assets folder.
class SceneLoaderErrorTest : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

// Looks for the expected text inside any of the reported errors, so a row may give just a fragment
// of a message, and further errors in the same scene do not make it fail.
TEST_P(SceneLoaderErrorTest, NamesFileObjectComponentAndFieldAndWhatWasExpected) {
  const ErrorCase& c = GetParam();
  // The two override cases need a template that does exist. This one has a bare root without
  // components or children, so overriding either is an error.
  Write("templates/Good.json", R"({"objects": [ {"name": "Good"} ]})");
  const std::vector<std::string> errors = ErrorsOf(c.scene);
  // Stops here on an empty list, because the failure message below calls errors.front().
  ASSERT_FALSE(errors.empty()) << c.what;
  bool found = false;
  for (const std::string& e : errors) found = found || e.find(c.message) != std::string::npos;
  EXPECT_TRUE(found) << c.what << "\nwanted: " << c.message << "\ngot:    " << errors.front();
}

// Some rows depend on exact values. 1e300 fits a double but not a float, so it counts as not
// finite. List positions start at 0, so "x" in [1, "x"] is steps[1]. The malformed text is an
// ordinary literal because it needs a real newline: on its second line the first comma is at
// column 13 and the stray one at 14. The cycle is told from the first object in the file, a to b
// to c and back to a. A LoaderTestBar on a child does not satisfy the parent's need for one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrorTest,
    ::testing::Values(
        ErrorCase{
            "a field of the wrong type",
            R"({"objects": [ {"id": "pin1", "components": [ {"type": "LoaderTestBar", "PossIn": "abc"} ]} ]})",
            R"(Level 3.json: object "pin1", component "LoaderTestBar", field "PossIn": expected a finite number, got "abc")"},
        ErrorCase{"a number too large for a float",
                  R"({"objects": [ {"id": "pin1", "components": [ {"type": "LoaderTestBar", "PossIn": 1e300} ]} ]})",
                  R"(field "PossIn": expected a finite number, got 1e+300)"},
        ErrorCase{"a fraction for an integer",
                  R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestBar", "count": 1.5} ]} ]})",
                  R"(field "count": expected a whole number, got 1.5)"},
        ErrorCase{"a vector with one number",
                  R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestBar", "offset": [1]} ]} ]})",
                  R"(field "offset": expected [x, y] with two finite numbers, got a list of 1)"},
        ErrorCase{"a colour out of range",
                  R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestBar", "tint": [255, 0, 0]} ]} ]})",
                  R"(field "tint": expected [r, g, b] or [r, g, b, a] with numbers in 0..1)"},
        ErrorCase{"an enum name that does not exist",
                  R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestBar", "mode": "Fly"} ]} ]})",
                  R"(field "mode": expected one of "Idle", "Walk", "Run" (or its number), got "Fly")"},
        ErrorCase{"an enum number that does not exist",
                  R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestBar", "mode": 3} ]} ]})",
                  R"(field "mode": expected one of "Idle", "Walk", "Run" (or its number), got 3)"},
        ErrorCase{
            "a wrong element inside a nested struct",
            R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestBar", "spring": {"steps": [1, "x"]}} ]} ]})",
            R"(field "spring.steps[1]": expected a whole number, got "x")"},
        ErrorCase{
            "an unknown field of a nested struct",
            R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestBar", "spring": {"forse": 1}} ]} ]})",
            R"(field "spring.forse": unknown field of LoaderTestSpring)"},
        ErrorCase{"an unknown component type",
                  R"({"objects": [ {"id": "pin1", "components": [ {"type": "BarInOutt"} ]} ]})",
                  R"(Level 3.json: object "pin1", component "BarInOutt": unknown component type)"},
        ErrorCase{"a component entry without a type",
                  R"({"objects": [ {"id": "pin1", "components": [ {"PossIn": 1} ]} ]})",
                  R"(object "pin1", components[0]: expected "type")"},
        ErrorCase{"an unknown field",
                  R"({"objects": [ {"id": "pin1", "components": [ {"type": "LoaderTestBar", "PosIn": 1} ]} ]})",
                  R"(object "pin1", component "LoaderTestBar", field "PosIn": unknown field (known: Bar, pivot,)"},
        ErrorCase{"an unknown object key", R"({"objects": [ {"id": "pin1", "positon": [0, 0]} ]})",
                  R"(Level 3.json: object "pin1": unknown key "positon")"},
        ErrorCase{
            "a dangling reference",
            R"({"objects": [ {"id": "pin1", "components": [ {"type": "LoaderTestBar", "Bar": "pin9"} ]} ]})",
            R"(Level 3.json: object "pin1", component "LoaderTestBar", field "Bar": no object with id or path "pin9" in Level 3.json)"},
        ErrorCase{
            "a path that leads nowhere",
            R"({"objects": [ {"id": "cart"}, {"id": "a", "components": [ {"type": "LoaderTestBar", "Bar": "cart/wheel"} ]} ]})",
            R"(field "Bar": no object with id or path "cart/wheel")"},
        ErrorCase{
            "a reference to an object without the component",
            R"({"objects": [ {"id": "x"}, {"id": "a", "components": [ {"type": "LoaderTestBar", "partner": "x"} ]} ]})",
            R"(object "a", component "LoaderTestBar", field "partner": object "x" has no LoaderTestBar component)"},
        ErrorCase{"a reference that is not a string",
                  R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestBar", "Bar": 3} ]} ]})",
                  R"(field "Bar": expected an object id or path naming a GameObject, or null, got 3)"},
        ErrorCase{
            "a missing template", R"({"objects": [ {"id": "lever", "template": "Levers/Missing"} ]})",
            R"(Level 3.json: object "lever", field "template": no template "Levers/Missing" (cannot read templates/Levers/Missing.json))"},
        ErrorCase{
            "a template path escaping its folder", R"({"objects": [ {"id": "lever", "template": "../scenes/x"} ]})",
            R"(object "lever", field "template": expected a template path such as "Popups/PanelWin", got "../scenes/x")"},
        ErrorCase{"an override on an object without a template", R"({"objects": [ {"id": "a", "override": {}} ]})",
                  R"(object "a", field "override": only an object made from a "template" has overrides)"},
        ErrorCase{
            "an override of a component the template lacks",
            R"({"objects": [ {"id": "g", "template": "Good", "override": {"LoaderTestBar": {"count": 1}}} ]})",
            R"(object "g", component "LoaderTestBar": override of a component the template's root does not have)"},
        ErrorCase{
            "an override of a child the template lacks",
            R"({"objects": [ {"id": "g", "template": "Good", "override": {"Arm/Hand": {"active": false}}} ]})",
            R"(object "g", override "Arm/Hand": neither a component of the template's root nor the path of one of its children)"},
        ErrorCase{"malformed JSON", "{\"objects\": [\n  {\"id\": \"a\",,}\n]}",
                  "Level 3.json: malformed JSON at line 2, column 14"},
        ErrorCase{"a document that is not an object", "[1, 2]",
                  R"(Level 3.json: expected an object with "scene" and "objects", got a list of 2)"},
        ErrorCase{"duplicate ids", R"({"objects": [ {"id": "pin1"}, {"id": "pin1"} ]})",
                  R"(Level 3.json: object "pin1": duplicate id)"},
        ErrorCase{"an id with a slash", R"({"objects": [ {"id": "a/b"} ]})",
                  R"(field "id": expected a non-empty string without '/')"},
        ErrorCase{
            "a parent cycle",
            R"({"objects": [ {"id": "a", "parent": "b"}, {"id": "b", "parent": "c"}, {"id": "c", "parent": "a"} ]})",
            R"(Level 3.json: parent cycle: "a" -> "b" -> "c" -> "a")"},
        ErrorCase{"an object as its own parent", R"({"objects": [ {"id": "a", "parent": "a"} ]})",
                  R"(object "a", field "parent": an object cannot be its own parent)"},
        ErrorCase{"a parent that does not exist", R"({"objects": [ {"id": "a", "parent": "zz"} ]})",
                  R"(object "a", field "parent": no object with id "zz" in this file)"},
        ErrorCase{
            "an unknown layer name", R"({"objects": [ {"id": "a", "layer": "Grund"} ]})",
            R"(object "a", field "layer": expected a layer name from project.json or a number 0..31, got "Grund")"},
        ErrorCase{"a layer number out of range", R"({"objects": [ {"id": "a", "layer": 32} ]})",
                  R"(field "layer": expected a layer name from project.json or a number 0..31, got 32)"},
        ErrorCase{"a component without the one it needs on its object",
                  R"({"objects": [ {"id": "a", "components": [ {"type": "LoaderTestNeedsBar"} ],
                                    "children": [ {"id": "b", "components": [ {"type": "LoaderTestBar"} ]} ]} ]})",
                  R"(object "a", component "LoaderTestNeedsBar": needs a LoaderTestBar on the same object)"},
        ErrorCase{"a scene name that differs from the file's", R"({"scene": "Level 4", "objects": []})",
                  R"(Level 3.json, field "scene": expected "Level 3" (the file's name), got "Level 4")"}));

TEST_F(SceneLoaderTest, AComponentWithTheOneItNeedsLoadsInEitherOrder) {
  // The dependent component is listed before the one it needs, so the check has to consider the
  // object's full component list and not just the entries read so far.
  EXPECT_TRUE(ErrorsOf(R"({"objects": [ {"id": "a", "components": [
      {"type": "LoaderTestNeedsBar"}, {"type": "LoaderTestBar"} ]} ]})")
                  .empty());
}

TEST_F(SceneLoaderTest, ReportsEveryErrorOfAFileAtOnce) {
  const auto errors = ErrorsOf(R"({"objects": [
    {"id": "a", "components": [ {"type": "LoaderTestBar", "PossIn": "x", "count": "y"}, {"type": "Nope"} ]},
    {"id": "b", "components": [ {"type": "LoaderTestBar", "Bar": "missing"} ]} ]})");
  // The four are PossIn, count, the unknown type "Nope" and the dangling reference in "b".
  // References are thus still checked when field errors have already been found.
  EXPECT_EQ(errors.size(), 4u);
}

TEST_F(SceneLoaderTest, ASceneWithErrorsDoesNotReplaceTheCurrentOne) {
  Write("scenes/Level 1.json",
        R"({"scene": "Level 1", "objects": [ {"name": "Keep", "components": [ {"type": "LoaderTestMarker"} ]} ]})");
  // The valid object "New" stands before the broken one, so a loader that built as it read would
  // leave it behind in the world.
  Write("scenes/Level 2.json", R"({"scene": "Level 2", "objects": [ {"name": "New"},
      {"id": "x", "components": [ {"type": "LoaderTestBar", "PossIn": "bad"} ]} ]})");
  ASSERT_TRUE(world().LoadSceneNow("Level 1"));
  LogCapture log;
  // Taken after Level 1 is in place, so its objects count on both sides of the comparison and a
  // difference could come only from Level 2.
  const std::size_t before = ObjectTable::LiveCount();
  EXPECT_FALSE(world().LoadSceneNow("Level 2"));
  EXPECT_EQ(world().activeScene().name(), "Level 1");
  EXPECT_NE(world().Find("Keep"), nullptr);
  EXPECT_EQ(world().Find("New"), nullptr);
  EXPECT_EQ(ObjectTable::LiveCount(), before);  // nothing of the broken file lingers
  EXPECT_TRUE(log.Contains(
      R"(Level 2.json: object "x", component "LoaderTestBar", field "PossIn": expected a finite number, got "bad")"));
  EXPECT_TRUE(log.Contains("staying in 'Level 1'"));
}

TEST_F(SceneLoaderTest, LoadsSceneFilesByNameAtTheEndOfTheFrame) {
  Write("scenes/Level 5.json", R"({"scene": "Level 5", "objects": [ {"name": "Hero"} ]})");
  // LoadScene only files the request. Hero is absent right after the call and appears once Step
  // has run a frame, whereas LoadSceneNow switches before it returns.
  world().LoadScene("Level 5");
  EXPECT_EQ(world().Find("Hero"), nullptr);
  Step();
  EXPECT_EQ(world().activeScene().name(), "Level 5");
  EXPECT_NE(world().Find("Hero"), nullptr);
}

TEST_F(SceneLoaderTest, SceneNamesCannotReachOutsideTheScenesFolder) {
  // This file really exists one level above the scenes folder, so "../secret" would lead to
  // readable JSON. The refusal has to come from the check of the name and not from a missing file.
  Write("secret.json", R"({"objects": [ {"name": "Secret"} ]})");
  for (const char* name : {"../secret", "..", "a/b", "a\\b", "", "Level 1\n"}) {
    // A new capture for each name, so a message logged for an earlier one cannot satisfy the
    // check.
    LogCapture log;
    EXPECT_FALSE(world().LoadSceneNow(name)) << name;
    EXPECT_TRUE(log.Contains("cannot name a file in the scenes folder")) << name;
  }
  EXPECT_EQ(world().Find("Secret"), nullptr);
  // Spaces and digits are fine in a scene name; the refused names hold separators, dots that
  // climb, a control character or nothing at all.
  EXPECT_TRUE(SceneLoader::IsSafeSceneName("Level 150"));
  EXPECT_TRUE(SceneLoader::IsSafeSceneName("LoadingGame"));
}

TEST_F(SceneLoaderTest, RefusesHierarchiesTooDeepToBuild) {
  // Both ways of nesting: "children" inside "children", and a long chain of "parent" ids.
  std::string nested = R"({"name": "leaf"})";
  // Each pass wraps the text in another object, so the leaf ends up at level 301, well past the
  // limit of 256.
  for (int i = 0; i < 300; ++i) nested = R"({"children": [)" + nested + "]}";
  std::string chain = R"({"id": "o0"})";
  // Each object names the one before it as its parent: i = 1 adds id "o1" with parent "o0". The
  // text stays flat while the hierarchy reaches 300 levels, so counting nested brackets would not
  // catch it.
  for (int i = 1; i < 300; ++i)
    chain += R"(, {"id": "o)" + std::to_string(i) + R"(", "parent": "o)" + std::to_string(i - 1) + R"("})";
  for (const std::string& objects : {nested, chain}) {
    const auto errors = ErrorsOf(R"({"objects": [)" + objects + "]}");
    // Exactly one error is expected for the whole hierarchy, not one for each level beyond the
    // limit.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("deeper than 256 levels"), std::string::npos) << errors.front();
  }
}

TEST_F(SceneLoaderTest, AMissingSceneFileIsLoggedAndTheSceneStays) {
  LogCapture log;
  // The name itself is acceptable, so the call gets past the name check and fails on reading the
  // file.
  EXPECT_FALSE(world().LoadSceneNow("Level 99"));
  EXPECT_TRUE(log.Contains(R"(scene "Level 99": cannot read)"));
}

}  // namespace
}  // namespace pf
