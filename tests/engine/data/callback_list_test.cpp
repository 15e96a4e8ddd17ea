/*
 * Checks lists of callbacks that a scene file fills with calls on other objects and that code can
 * add listeners to. Three small components are registered so that scene text can name them: a
 * target that writes each call into a journal, a second one that shares an operation name, and a
 * control that holds the lists. The fixture wraps a test's list entries in a fixed scene, builds
 * it and returns the control; the test then invokes a list and compares the journal. Faulty
 * entries take another path: the scene is only prepared, and its error messages are examined.
 */
#include "engine/data/callback_list.h"

#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "tests/support/test_engine.h"

namespace {

// Records every call it receives as text, in order, into a journal shared by the test.
class CallbackTestTarget : public pf::Behaviour {
 public:
  // Static because the scene loader creates the components and the test has no chance to hand them
  // anything. It is null outside a CallbackListTest, so no operation that calls Note may run then.
  static std::vector<std::string>* journal;
  // Puts the object's name first, which shows which target was reached when several have the same
  // operation.
  void Note(const std::string& s) { journal->push_back(gameObject().name() + "." + s); }
  void Ping() { Note("Ping()"); }
  void ChangInOut(bool b) { Note(std::string("ChangInOut(bool ") + (b ? "true" : "false") + ")"); }
  // std::to_string gives six decimals, so cutting to four characters turns 0.250000 into "0.25"
  // and 3.000000 into "3.00". This suits values from 0 up to below 10.
  void ChangInOut(float f) { Note("ChangInOut(float " + std::to_string(f).substr(0, 4) + ")"); }
  void ChangInOut() { Note("ChangInOut()"); }
  void Count(int i) { Note("Count(" + std::to_string(i) + ")"); }
  void Say(const std::string& s) { Note("Say(" + s + ")"); }
  void Move(float f, bool side) {
    Note("Move(" + std::to_string(f).substr(0, 4) + ", " + (side ? "true" : "false") + ")");
  }
  void OnlyFloat(float f) { Note("OnlyFloat(" + std::to_string(f).substr(0, 4) + ")"); }
};
std::vector<std::string>* CallbackTestTarget::journal = nullptr;

// A second component with a same-named operation, to make a bare "Ping" ambiguous.
class CallbackTestOther : public pf::Behaviour {
 public:
  // Leaves no trace in the journal, so a call that lands here instead of on CallbackTestTarget
  // shows as a missing line.
  void Ping() {}
};

// A control announcing through one list of each kind.
class CallbackTestControl : public pf::Behaviour {
 public:
  // The type arguments are what Invoke passes on, and they decide which operations an entry
  // without "arg" can name.
  pf::CallbackList<> clicked;
  pf::CallbackList<bool> toggled;
  pf::CallbackList<float> slid;
  pf::CallbackList<float, bool> moved;
  pf::CallbackList<int> counted;
  pf::CallbackList<std::string> named;
};

}  // namespace

// ChangInOut has three overloads, so its address alone is ambiguous; the signature given to
// Operation picks one. All three go under the same name, and the loader chooses between them by
// the kind of value an entry passes.
PF_REGISTER_COMPONENT(CallbackTestTarget) {
  return pf::Describe<CallbackTestTarget>("CallbackTestTarget")
      .Operation("Ping", &CallbackTestTarget::Ping)
      .Operation<void(bool)>("ChangInOut", &CallbackTestTarget::ChangInOut)
      .Operation<void(float)>("ChangInOut", &CallbackTestTarget::ChangInOut)
      .Operation<void()>("ChangInOut", &CallbackTestTarget::ChangInOut)
      .Operation("Count", &CallbackTestTarget::Count)
      .Operation("Say", &CallbackTestTarget::Say)
      .Operation("Move", &CallbackTestTarget::Move)
      .Operation("OnlyFloat", &CallbackTestTarget::OnlyFloat);
}
PF_REGISTER_COMPONENT(CallbackTestOther) {
  return pf::Describe<CallbackTestOther>("CallbackTestOther").Operation("Ping", &CallbackTestOther::Ping);
}
// Each list is registered as a field, which lets scene text fill it under that key like any other
// component value.
PF_REGISTER_COMPONENT(CallbackTestControl) {
  return pf::Describe<CallbackTestControl>("CallbackTestControl")
      .Field("clicked", &CallbackTestControl::clicked)
      .Field("toggled", &CallbackTestControl::toggled)
      .Field("slid", &CallbackTestControl::slid)
      .Field("moved", &CallbackTestControl::moved)
      .Field("counted", &CallbackTestControl::counted)
      .Field("named", &CallbackTestControl::named);
}

namespace pf {
namespace {

using Journal = std::vector<std::string>;

class CallbackListTest : public test::TestEngine {
 protected:
  // Must come before a scene is built or a list invoked, since Note writes through this pointer.
  CallbackListTest() { CallbackTestTarget::journal = &journal_; }
  ~CallbackListTest() override {
    // The engine belongs to the base class and would otherwise outlive journal_, which is
    // destroyed first. Dropping it here means that its components are gone before the journal is.
    engine_.reset();
    CallbackTestTarget::journal = nullptr;
  }

  // Builds a scene with targets "a" and "b" (and "both", which has two components with
  // a Ping) and a control whose lists are `lists` (the JSON members of its component).
  CallbackTestControl& Control(const std::string& lists) {
    // The ids are for entries in the scene text, while the names are what world().Find and the
    // journal use: id "b" is the object "B". The caller's text is pasted in as further members of
    // the control component, so it must be valid JSON members without a trailing comma.
    const std::string text = R"({"objects": [
      {"id": "a", "name": "A", "components": [ {"type": "CallbackTestTarget"} ]},
      {"id": "b", "name": "B", "components": [ {"type": "CallbackTestTarget"} ], "children": [ {"name": "Knob"} ]},
      {"id": "both", "name": "Both", "components": [ {"type": "CallbackTestTarget"}, {"type": "CallbackTestOther"} ]},
      {"id": "control", "name": "Control", "components": [ {"type": "CallbackTestControl", )" +
                             lists + R"(} ]} ]})";
    auto prepared = SceneLoader::PrepareScene("Level 3.json", text);
    EXPECT_TRUE(prepared->ok()) << (prepared->errors().empty() ? "" : prepared->errors().front());
    if (prepared->ok()) prepared->Build(world());
    GameObject* control = world().Find("Control");
    if (!control) {
      // EXPECT_TRUE does not end the test, so a reference is still needed after a failed load.
      // This stand-by control has no scene entries and lets the test go on to fail by its own
      // checks instead of following a null pointer. It is static so that it outlives the call.
      static CallbackTestControl none;
      return none;
    }
    return *control->GetComponent<CallbackTestControl>();
  }

  // Prepares the scene without building it, so the errors have to be found before any object
  // exists. Here "both" carries the two components with a Ping, for the ambiguous case.
  static std::vector<std::string> ErrorsOf(const std::string& lists) {
    const std::string text = R"({"objects": [
      {"id": "a", "components": [ {"type": "CallbackTestTarget"} ]},
      {"id": "both", "components": [ {"type": "CallbackTestTarget"}, {"type": "CallbackTestOther"} ]},
      {"id": "control", "components": [ {"type": "CallbackTestControl", )" +
                             lists + R"(} ]} ]})";
    return SceneLoader::PrepareScene("Level 3.json", text)->errors();
  }

  Journal journal_;
};

TEST_F(CallbackListTest, DynamicEntriesReceiveTheListsOwnValue) {
  // An entry without "arg" passes on the value given to Invoke. The bare "ChangInOut" under "slid"
  // must find the float overload from the list's type alone, as the qualified one under "toggled"
  // must find the bool overload.
  auto& c = Control(R"(
    "toggled": [ {"target": "a", "call": "CallbackTestTarget.ChangInOut"} ],
    "slid": [ {"target": "a", "call": "ChangInOut"}, {"target": "b", "call": "OnlyFloat"} ],
    "moved": [ {"target": "b", "call": "CallbackTestTarget.Move"} ],
    "counted": [ {"target": "a", "call": "Count"} ],
    "named": [ {"target": "a", "call": "Say"} ])");
  c.toggled.Invoke(true);
  c.slid.Invoke(0.25f);
  c.moved.Invoke(0.75f, true);
  c.counted.Invoke(4);
  c.named.Invoke(std::string("hi"));
  EXPECT_EQ(journal_, (Journal{"A.ChangInOut(bool true)", "A.ChangInOut(float 0.25)", "B.OnlyFloat(0.25)",
                               "B.Move(0.75, true)", "A.Count(4)", "A.Say(hi)"}));
}

TEST_F(CallbackListTest, StaticArgumentsChooseTheOverloadByTheirKind) {
  // The JSON kind of "arg" picks the overload: false takes bool, 0.5 takes float and null takes
  // the one without parameters. A whole number fits both float and int operations, so 3 arrives as
  // 3.00 in OnlyFloat and as 3 in Count. An array supplies several parameters in order.
  auto& c = Control(R"(
    "clicked": [ {"target": "a", "call": "ChangInOut", "arg": false},
                 {"target": "a", "call": "ChangInOut", "arg": 0.5},
                 {"target": "a", "call": "ChangInOut", "arg": null},
                 {"target": "a", "call": "OnlyFloat", "arg": 3},
                 {"target": "a", "call": "Count", "arg": 3},
                 {"target": "a", "call": "Say", "arg": "text"},
                 {"target": "a", "call": "Move", "arg": [0.5, false]} ],
    "slid": [ {"target": "b", "call": "ChangInOut", "arg": true} ])");
  c.clicked.Invoke();
  c.slid.Invoke(0.9f);  // a static entry ignores the list's value
  EXPECT_EQ(journal_,
            (Journal{"A.ChangInOut(bool false)", "A.ChangInOut(float 0.50)", "A.ChangInOut()", "A.OnlyFloat(3.00)",
                     "A.Count(3)", "A.Say(text)", "A.Move(0.50, false)", "B.ChangInOut(bool true)"}));
}

TEST_F(CallbackListTest, AnOperationWithoutArgumentsCanListenToAListWithAValue) {
  // "b/Knob" goes from an id down to a child by name. GameObject.SetActive belongs to the object
  // itself, so the knob needs no component, and it takes the list's bool.
  auto& c = Control(
      R"("toggled": [ {"target": "a", "call": "Ping"}, {"target": "b/Knob", "call": "GameObject.SetActive"} ])");
  c.toggled.Invoke(false);
  EXPECT_EQ(journal_, (Journal{"A.Ping()"}));
  EXPECT_EQ(world().Find("B/Knob"), nullptr);  // SetActive(false) on the knob
  // Find no longer returns the inactive knob, yet the entry must still reach it to switch it on
  // again.
  c.toggled.Invoke(true);
  EXPECT_NE(world().Find("B/Knob"), nullptr);
}

TEST_F(CallbackListTest, EntriesRunInFileOrderThenCodeListenersInTheOrderAdded) {
  // The entries name b before a, the reverse of the objects' order in the scene, so the journal
  // shows that the order of the list counts.
  auto& c = Control(R"("clicked": [ {"target": "b", "call": "Ping"}, {"target": "a", "call": "Ping"} ])");
  c.clicked.AddListener([this] { journal_.push_back("code 1"); });
  c.clicked.AddListener([this] { journal_.push_back("code 2"); });
  c.clicked.Invoke();
  EXPECT_EQ(journal_, (Journal{"B.Ping()", "A.Ping()", "code 1", "code 2"}));
}

TEST_F(CallbackListTest, SkipsTargetsThatWereDestroyed) {
  auto& c = Control(R"("clicked": [ {"target": "a", "call": "Ping"}, {"target": "b", "call": "Ping"} ])");
  // The entry for A was bound when the scene was built; after the destruction it must be passed
  // over, and the entry behind it must still run.
  world().Destroy(*world().Find("A"));
  Step();
  c.clicked.Invoke();
  EXPECT_EQ(journal_, (Journal{"B.Ping()"}));
}

TEST_F(CallbackListTest, RemoveAllListenersRemovesCodeListenersAndKeepsTheScenesEntries) {
  auto& c = Control(R"("clicked": [ {"target": "a", "call": "Ping"} ])");
  c.clicked.AddListener([this] { journal_.push_back("code"); });
  c.clicked.RemoveAllListeners();
  c.clicked.Invoke();
  EXPECT_EQ(journal_, (Journal{"A.Ping()"}));
}

TEST_F(CallbackListTest, ListenersMayChangeTheListWhileItIsInvoked) {
  // Traces a list that changes under its own Invoke. The first call runs the first listener, which
  // empties the list and adds a new one; the second listener is gone before its turn and the new
  // one waits. The next call finds just the new one, so first stays at 1 and late becomes 1.
  CallbackList<bool> list;
  int first = 0, second = 0, late = 0;
  // This lambda goes on using its captures after it has removed itself, so the list has to keep
  // the running listener alive until it returns.
  list.AddListener([&](bool) {
    ++first;
    list.RemoveAllListeners();  // removes itself while running
    list.AddListener([&](bool) { ++late; });
  });
  list.AddListener([&](bool) { ++second; });
  list.Invoke(true);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);  // removed before its turn
  EXPECT_EQ(late, 0);    // added during the call: waits for the next one
  list.Invoke(true);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(CallbackListTest, CopiesKeepTheirOwnListeners) {
  CallbackList<float> original;
  float seen = 0;
  original.AddListener([&](float f) { seen += f; });
  // The copy takes the listener along. Clearing the original then leaves the copy's listener in
  // place, so seen gets 2 from the copy and nothing from the original's 5.
  CallbackList<float> copy = original;
  original.RemoveAllListeners();
  copy.Invoke(2.0f);
  original.Invoke(5.0f);
  EXPECT_EQ(seen, 2.0f);
}

// One faulty list and the error it must cause. The message may be just a part of the full text.
struct CallErrorCase {
  const char* what;
  const char* lists;
  const char* message;
};
// GoogleTest finds this by argument lookup and prints the case's description in place of the raw
// bytes of the struct.
void PrintTo(const CallErrorCase& c, std::ostream* os) { *os << c.what; }

// Adds the parameter to the fixture above. The tests declared on CallbackListTest itself are not
// repeated for the cases.
class CallbackListErrorTest : public CallbackListTest, public ::testing::WithParamInterface<CallErrorCase> {};

TEST_P(CallbackListErrorTest, ReportsTheEntryAndWhatIsWrongWithIt) {
  const auto errors = ErrorsOf(GetParam().lists);
  ASSERT_FALSE(errors.empty());
  bool found = false;
  // One matching message is enough; a faulty entry may cause further errors, in any order.
  for (const auto& e : errors) found = found || e.find(GetParam().message) != std::string::npos;
  EXPECT_TRUE(found) << "wanted: " << GetParam().message << "\ngot:    " << errors.front();
}

// The first case spells out the whole message, from file to operation; the others hold just the
// part that matters to them. An index such as clicked[0] counts entries from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallbackListErrorTest,
    ::testing::Values(
        CallErrorCase{
            "an unknown operation", R"("clicked": [ {"target": "a", "call": "CallbackTestTarget.Pong"} ])",
            R"(Level 3.json: object "control", component "CallbackTestControl", field "clicked[0]", "call": object "a" has no operation "CallbackTestTarget.Pong")"},
        CallErrorCase{"an unknown component in the call", R"("clicked": [ {"target": "a", "call": "Nothing.Ping"} ])",
                      R"(field "clicked[0]", "call": unknown component type "Nothing")"},
        CallErrorCase{"a component the target lacks",
                      R"("clicked": [ {"target": "a", "call": "CallbackTestOther.Ping"} ])",
                      R"(field "clicked[0]", "call": object "a" has no CallbackTestOther component)"},
        CallErrorCase{"an unknown target", R"("clicked": [ {"target": "zz", "call": "Ping"} ])",
                      R"(field "clicked[0]", "target": no object with id or path "zz" in Level 3.json)"},
        CallErrorCase{
            "a dynamic value the operation cannot take", R"("toggled": [ {"target": "a", "call": "OnlyFloat"} ])",
            R"(field "toggled[0]", "call": CallbackTestTarget.OnlyFloat takes a number, but this list passes a bool)"},
        CallErrorCase{
            "a static value the operation cannot take",
            R"("clicked": [ {"target": "a", "call": "Count", "arg": "x"} ])",
            R"(field "clicked[0]", "call": CallbackTestTarget.Count takes an integer, but "arg" is a string)"},
        CallErrorCase{"a fraction for an integer operation",
                      R"("clicked": [ {"target": "a", "call": "Count", "arg": 1.5} ])",
                      R"(CallbackTestTarget.Count takes an integer, but "arg" is a number)"},
        CallErrorCase{
            "an operation on two components", R"("clicked": [ {"target": "both", "call": "Ping"} ])",
            R"("Ping" is an operation of several components of "both" (CallbackTestTarget, CallbackTestOther); write "Component.Ping")"},
        CallErrorCase{"an entry without a call", R"("clicked": [ {"target": "a"} ])",
                      R"(field "clicked[0]", "call": expected "Component.Operation" or "Operation")"},
        CallErrorCase{"an entry with a typo", R"("clicked": [ {"target": "a", "call": "Ping", "args": 1} ])",
                      R"(field "clicked[0]": unknown key "args")"},
        CallErrorCase{"a list that is not a list", R"("clicked": {"target": "a"})",
                      R"(field "clicked": expected a list of {"target", "call", "arg"} entries, got an object)"}));

TEST_F(CallbackListTest, AnUnambiguousNameNeedsNoComponentAndAQualifiedOneResolvesAmbiguity) {
  // The same object makes a bare "Ping" an error among the cases above; naming the component
  // settles it.
  auto& c = Control(R"("clicked": [ {"target": "both", "call": "CallbackTestTarget.Ping"} ])");
  c.clicked.Invoke();
  EXPECT_EQ(journal_, (Journal{"Both.Ping()"}));
}

}  // namespace
}  // namespace pf
