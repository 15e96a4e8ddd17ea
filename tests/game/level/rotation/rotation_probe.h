// RotationProbe: a scene target that records what the wheels announce, in order, so a
// test reads a callback list as a list of calls (the two-sided wheel's (f, side) too).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace pinfall::test {

/// Records every call made on it by a callback list.
class RotationProbe final : public pf::Behaviour {
 public:
  struct Call {
    std::string name;
    float value = 0.0f;
    bool side = false;
  };
  std::vector<Call> calls;

  void Float(float f) { calls.push_back({"float", f}); }
  void FloatBool(float f, bool side) { calls.push_back({"floatbool", f, side}); }
  void Down() { calls.push_back({"down"}); }
  void Up() { calls.push_back({"up"}); }

  /// The values of the calls named `name`, in order.
  std::vector<float> Values(const std::string& name) const {
    std::vector<float> out;
    for (const Call& c : calls)
      if (c.name == name) out.push_back(c.value);
    return out;
  }
  /// The names of all calls, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name);
    return out;
  }
};

}  // namespace pinfall::test
