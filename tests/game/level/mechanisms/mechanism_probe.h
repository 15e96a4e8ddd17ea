// MechanismProbe: a scene target that records what the controls announce, in order, so a
// test can read a control's callback list as a list of calls.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace pinfall::test {

/// Records every call made on it by a callback list.
class MechanismProbe final : public pf::Behaviour {
 public:
  struct Call {
    std::string name;
    float value = 0.0f;  // the bool as 0/1, or the float
  };
  std::vector<Call> calls;

  void Bool(bool b) { calls.push_back({"bool", b ? 1.0f : 0.0f}); }
  void Float(float f) { calls.push_back({"float", f}); }
  void Down() { calls.push_back({"down"}); }
  void Up() { calls.push_back({"up"}); }

  /// The calls named `name`, in order.
  std::vector<float> Values(const std::string& name) const {
    std::vector<float> out;
    for (const Call& c : calls)
      if (c.name == name) out.push_back(c.value);
    return out;
  }
};

}  // namespace pinfall::test
