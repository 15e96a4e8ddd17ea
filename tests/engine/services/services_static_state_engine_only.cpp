// The thread-sanitizer build links the engine alone: there is no game state to clear.
#include "tests/engine/services/services_test_support.h"

namespace pf::test {

void ResetStaticState() {}

}  // namespace pf::test
