// Feeds arbitrary bytes to the scene loader as a scene file: parse, expand templates,
// read fields, resolve references and callback entries, and, when the file is clean,
// build it into a fresh engine and run a frame. Bad data must only ever produce errors.
//
// Only the probe components below are built: the game's own components are read and
// checked like any others, but their moments may need systems (physics, drawing) that
// this bare engine does not have.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/data/templates.h"
#include "engine/platform/paths.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace {

enum class FuzzProbeMode { A, B };

struct FuzzProbeInner {
  float f = 0;
  std::vector<pf::Ref<pf::Transform>> path;
};

class FuzzProbe : public pf::Behaviour {
 public:
  pf::Ref<pf::GameObject> target;
  pf::Ref<FuzzProbe> peer;
  float f = 0;
  int i = 0;
  bool b = false;
  std::string s;
  pf::Vec2 v;
  pf::Color c;
  FuzzProbeMode mode = FuzzProbeMode::A;
  FuzzProbeInner inner;
  std::vector<FuzzProbeInner> inners;
  pf::CallbackList<> onNone;
  pf::CallbackList<float, bool> onFloatBool;
  pf::CallbackList<bool> onBool;

  void Poke() { ++pokes; }
  void SetF(float x) { f = x; }
  void SetB(bool x) { b = x; }
  void SetI(int x) { i = x; }
  void SetS(const std::string& x) { s = x; }
  void SetFB(float x, bool y) {
    f = x;
    b = y;
  }
  void OnCreate() override { Fire(); }
  void OnUpdate() override { Fire(); }

 private:
  // Callbacks may reach other probes, which fire in turn; a depth guard keeps that finite.
  void Fire() {
    static int depth = 0;
    if (depth > 4) return;
    ++depth;
    onNone.Invoke();
    onFloatBool.Invoke(f, b);
    onBool.Invoke(b);
    --depth;
  }
  int pokes = 0;
};

}  // namespace

PF_REGISTER_ENUM(FuzzProbeMode) {
  return pf::DescribeEnum<FuzzProbeMode>("FuzzProbeMode").Value("A", FuzzProbeMode::A).Value("B", FuzzProbeMode::B);
}
PF_REGISTER_STRUCT(FuzzProbeInner) {
  return pf::Describe<FuzzProbeInner>("FuzzProbeInner")
      .Field("f", &FuzzProbeInner::f)
      .Field("path", &FuzzProbeInner::path);
}
PF_REGISTER_COMPONENT(FuzzProbe) {
  return pf::Describe<FuzzProbe>("FuzzProbe")
      .Field("target", &FuzzProbe::target)
      .Field("peer", &FuzzProbe::peer)
      .Field("f", &FuzzProbe::f)
      .Field("i", &FuzzProbe::i)
      .Field("b", &FuzzProbe::b)
      .Field("s", &FuzzProbe::s)
      .Field("v", &FuzzProbe::v)
      .Field("c", &FuzzProbe::c)
      .Field("mode", &FuzzProbe::mode)
      .Field("inner", &FuzzProbe::inner)
      .Field("inners", &FuzzProbe::inners)
      .Field("onNone", &FuzzProbe::onNone)
      .Field("onFloatBool", &FuzzProbe::onFloatBool)
      .Field("onBool", &FuzzProbe::onBool)
      .Operation("Poke", &FuzzProbe::Poke)
      .Operation("Set", &FuzzProbe::SetF)
      .Operation("Set", &FuzzProbe::SetB)
      .Operation("Set", &FuzzProbe::SetI)
      .Operation("Set", &FuzzProbe::SetS)
      .Operation("Set", &FuzzProbe::SetFB);
}

namespace {

// A data folder and an assets folder with two small templates, made once per process.
const std::filesystem::path& FuzzRoot() {
  static const std::filesystem::path root = [] {
    auto dir = std::filesystem::temp_directory_path() / "pinfall-fuzz-scene-loader";
    std::filesystem::create_directories(dir / "assets" / "templates" / "Popups");
    std::ofstream(dir / "assets" / "project.json") << R"({"layers": {"0": "Default", "8": "Ground"}})";
    std::ofstream(dir / "assets" / "templates" / "Probe.json")
        << R"({"objects": [ {"id": "r", "name": "Probe", "components": [ {"type": "FuzzProbe", "target": "r/Arm"} ],
              "children": [ {"name": "Arm"} ]} ]})";
    std::ofstream(dir / "assets" / "templates" / "Popups" / "Nest.json")
        << R"({"objects": [ {"name": "Nest", "children": [ {"template": "Probe", "override": {"FuzzProbe": {"f": 2}}} ]} ]})";
    pf::Paths::SetAssetsDir(dir / "assets");
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& root = FuzzRoot();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto prepared = pf::SceneLoader::PrepareScene("fuzz.json", text);
  if (!prepared->ok()) return 0;
  for (const pf::TypeDescription* type : prepared->componentTypes())
    if (type->name() != "FuzzProbe") return 0;
  pf::EngineSettings settings;
  settings.dataDir = root / "data";
  pf::Engine engine(settings);
  prepared->Build(engine.world());
  engine.StepFrames(2);
  pf::GameObject* made = pf::Templates::Instantiate(engine.world(), "Popups/Nest");
  if (made) engine.world().Destroy(*made);
  engine.Step();
  return 0;
}
