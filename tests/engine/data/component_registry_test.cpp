/*
 * Registers an enum, a struct, a base component and a component derived from it, then checks what
 * the registry can answer about them at run time. The registration blocks stand between two
 * anonymous namespaces, so they see the test types while sitting at global scope themselves. The
 * tests reach the descriptions through a type name or a typeid, and call operations through the
 * type-erased form. They share nothing but those registrations, since each test that needs
 * component objects makes its own.
 */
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
  // The overloads write to different members, so a test can tell from lastBool and lastFloat which
  // of them a call reached.
  void ChangInOut(bool in) { lastBool = in; }
  void ChangInOut(float f) { lastFloat = f; }
  void ChangInOutFloat(float f, bool b) {
    lastFloat = f;
    lastBool = b;
  }
  // Const and with a return value, unlike the other operations here, so its registration also
  // covers that kind of signature.
  int Count() const { return 3; }
  void Say(const std::string& s) { said = s; }
  bool lastBool = false;
  float lastFloat = 0;
  std::string said;
};

}  // namespace

PF_REGISTER_ENUM(RegistryTestMode) {
  return pf::DescribeEnum<RegistryTestMode>("RegistryTestMode")
      .Value("Off", RegistryTestMode::Off)
      .Value("On", RegistryTestMode::On);
}
PF_REGISTER_STRUCT(RegistryTestSettings) {
  return pf::Describe<RegistryTestSettings>("RegistryTestSettings")
      .Field("speed", &RegistryTestSettings::speed)
      .Field("count", &RegistryTestSettings::count);
}
PF_REGISTER_COMPONENT(RegistryTestBase) {
  return pf::Describe<RegistryTestBase>("RegistryTestBase")
      .Field("baseValue", &RegistryTestBase::baseValue)
      .Operation("Hit", &RegistryTestBase::Hit);
}
// ChangInOut needs its signature spelled out as a template argument, because a pointer to an
// overloaded method is ambiguous without it. Hit arrives through Inherits and is named again here,
// which puts the same name in both the base and the derived registration.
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

namespace {

std::vector<std::string> FieldNames(const pf::TypeDescription& t) {
  std::vector<std::string> out;
  for (const auto& f : t.fields()) out.push_back(f.name);
  return out;
}

}  // namespace

TEST(ComponentRegistry, NamesARegisteredComponentByItsDynamicType) {
  RegistryTestComponent c;
  const pf::Component& asBase = c;
  // The static type of asBase is pf::Component, so the right answer can come only from the
  // object's dynamic type.
  EXPECT_EQ(pf::ComponentTypeName(asBase), "RegistryTestComponent");
  RegistryTestBase base;
  EXPECT_EQ(pf::ComponentTypeName(base), "RegistryTestBase");
  auto made = pf::CreateComponent("RegistryTestComponent");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<RegistryTestComponent*>(made.get()), nullptr);
  EXPECT_EQ(pf::CreateComponent("NoSuchComponent"), nullptr);
  EXPECT_EQ(pf::CreateComponent("RegistryTestSettings"), nullptr);  // a struct, not a component
}

TEST(ComponentRegistry, TheTransformHasANameButCannotBeCreatedByName) {
  const pf::TypeDescription* t = pf::FindType("Transform");
  ASSERT_NE(t, nullptr);
  // CreateComponent returns null for an unknown name as well as for a type that is not creatable;
  // finding the description first tells the two apart.
  EXPECT_FALSE(t->creatable());
  EXPECT_EQ(pf::CreateComponent("Transform"), nullptr);
}

TEST(ComponentRegistry, ADerivedTypeTakesOverItsBasesFieldsAndOperations) {
  const pf::TypeDescription* t = pf::FindType(typeid(RegistryTestComponent));
  ASSERT_NE(t, nullptr);
  // Lookup by typeid and lookup by name must give the same pointer, not just equal descriptions.
  EXPECT_EQ(t, pf::FindType("RegistryTestComponent"));
  const auto names = FieldNames(*t);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "baseValue");  // the base's fields first
  EXPECT_NE(t->FindField("PossIn"), nullptr);
  // "Hit" is registered by both; the derived registration hides the base's.
  int hits = 0, overloads = 0;
  for (const auto& op : t->operations()) {
    // A comparison adds 0 or 1. Hit must end at 1 despite its two registrations, while both
    // ChangInOut entries stay because their signatures differ.
    hits += op.name == "Hit";
    overloads += op.name == "ChangInOut";
  }
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(overloads, 2);
  RegistryTestComponent c;
  // The relation runs one way: a derived object is an instance of the base type, but a plain base
  // object is not one of the derived type.
  EXPECT_TRUE(pf::FindType("RegistryTestBase")->IsInstance(c));
  EXPECT_FALSE(t->IsInstance(RegistryTestBase{}));
}

TEST(ComponentRegistry, OperationsCallThroughTheTypeErasedForm) {
  const pf::TypeDescription* t = pf::FindType("RegistryTestComponent");
  ASSERT_NE(t, nullptr);
  RegistryTestComponent c;
  std::string text = "hello";
  // One CallValue carries an argument of several kinds and an operation picks what it needs: the
  // bool overload reads b, the float overload f, and Say the string behind s. The values differ
  // from the members' defaults, so a call that did nothing would show. Since v.s is a pointer,
  // text is declared outside the loop and outlives the calls.
  for (const auto& op : t->operations()) {
    pf::CallValue v;
    v.b = true;
    v.f = 0.25f;
    v.s = &text;
    if (op.name == "ChangInOut" || op.name == "Say" || op.name == "Hit" || op.name == "Count") op.call(c, v);
  }
  EXPECT_TRUE(c.lastBool);
  EXPECT_EQ(c.lastFloat, 0.25f);
  EXPECT_EQ(c.said, "hello");
  EXPECT_EQ(c.hits, 1);
}
