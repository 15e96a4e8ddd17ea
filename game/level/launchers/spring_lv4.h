// SpringLv4: the spring of the spring-button lesson. It throws the hero alone, as he
// stands, up and to the left at Direct (-3, 3) by default; see directional_spring.h for
// the shared fields and SpringActive().
#pragma once

#include "game/level/launchers/directional_spring.h"

namespace pinfall {

/// The hero-only spring.
class SpringLv4 final : public DirectionalSpring {
 public:
  SpringLv4() { Direct = {-3, 3}; }
};

}  // namespace pinfall
