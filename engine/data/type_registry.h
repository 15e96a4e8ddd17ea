// TypeRegistry: the loader's and the asset check's view of every registered type, beyond
// the lookups component_registry.h offers to game code.
#pragma once

#include <string>
#include <vector>

namespace pf {

class TypeDescription;

/// Whole-registry queries. Main thread only, after static initialisation.
class TypeRegistry {
 public:
  /// Completes the descriptions (fields and operations taken over from bases). Called
  /// by every lookup; cheap once done.
  static void Resolve();
  /// Registration mistakes (a name registered twice, an unregistered base), as messages.
  static const std::vector<std::string>& Problems();
  /// Every registered component and struct type, in registration order.
  static std::vector<const TypeDescription*> AllTypes();
};

}  // namespace pf
