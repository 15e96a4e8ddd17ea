#include "engine/data/component_registry.h"

#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"

namespace {

enum class RegistryTestMode { Off, On };

struct RegistryTestSettings {
  float speed = 1;
  int count = 0;
};

class RegistryTestBase : public pf::Behaviour {
 public:
  float baseValue = 0;
  void Hit() { ++hits; }
  int hits = 0;
};

class RegistryTestComponent : public RegistryTestBase {
 public:
  pf::Ref<pf::GameObject> Bar;
  float PossIn = 0.5f;
  RegistryTestMode mode = RegistryTestMode::Off;
  RegistryTestSettings settings;
  std::vector<pf::Ref<pf::Transform>> points;
  std::vector<bool> flags;
  pf::CallbackList<float, bool> changed;
  void ChangInOut(bool in) { lastBool = in; }
  void ChangInOut(float f) { lastFloat = f; }
  void ChangInOutFloat(float f, bool b) { lastFloat = f; lastBool = b; }
  int Count() const { return 3; }
  void Say(const std::string& s) { said = s; }
  bool lastBool = false;
  float lastFloat = 0;
  std::string said;
};

}  // namespace

PF_REGISTER_ENUM(RegistryTestMode) {
  return pf::DescribeEnum<RegistryTestMode>("RegistryTestMode").Value("Off", RegistryTestMode::Off).Value("On", RegistryTestMode::On);
}
PF_REGISTER_STRUCT(RegistryTestSettings) {
  return pf::Describe<RegistryTestSettings>("RegistryTestSettings")
      .Field("speed", &RegistryTestSettings::speed)
      .Field("count", &RegistryTestSettings::count);
}
PF_REGISTER_COMPONENT(RegistryTestBase) {
  return pf::Describe<RegistryTestBase>("RegistryTestBase").Field("baseValue", &RegistryTestBase::baseValue).Operation("Hit", &RegistryTestBase::Hit);
}
PF_REGISTER_COMPONENT(RegistryTestComponent) {
  return pf::Describe<RegistryTestComponent>("RegistryTestComponent")
      .Inherits<RegistryTestBase>()
      .Field("Bar", &RegistryTestComponent::Bar)
      .Field("PossIn", &RegistryTestComponent::PossIn)
      .Field("mode", &RegistryTestComponent::mode)
      .Field("settings", &RegistryTestComponent::settings)
      .Field("points", &RegistryTestComponent::points)
      .Field("flags", &RegistryTestComponent::flags)
      .Field("changed", &RegistryTestComponent::changed)
      .Operation<void(bool)>("ChangInOut", &RegistryTestComponent::ChangInOut)
      .Operation<void(float)>("ChangInOut", &RegistryTestComponent::ChangInOut)
      .Operation("ChangInOutFloat", &RegistryTestComponent::ChangInOutFloat)
      .Operation("Count", &RegistryTestComponent::Count)
      .Operation("Say", &RegistryTestComponent::Say)
      .Operation("Hit", &RegistryTestBase::Hit);
}

TEST(ComponentRegistry, NamesARegisteredComponentByItsDynamicType) {
  RegistryTestComponent c;
  const pf::Component& asBase = c;
  EXPECT_EQ(pf::ComponentTypeName(asBase), "RegistryTestComponent");
  auto made = pf::CreateComponent("RegistryTestComponent");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<RegistryTestComponent*>(made.get()), nullptr);
  EXPECT_EQ(pf::CreateComponent("NoSuchComponent"), nullptr);
}
