/*
 * Forwards the tests' static-state reset to the game's own reset.
 */
#include "game/core/runtime_setup.h"
#include "tests/engine/services/services_test_support.h"

namespace pf::test {

void ResetStaticState() { pinfall::ResetGameState(); }

}  // namespace pf::test
