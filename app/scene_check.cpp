#include "app/scene_check.h"

#include <ostream>

#include "engine/data/asset_check.h"

namespace pinfall {

int RunSceneCheck(const std::filesystem::path& assetsDir, std::ostream& out) {
  const int errors = pf::ValidateAllAssets(assetsDir, [&](const std::string& e) { out << e << '\n'; });
  if (errors == 0)
    out << "check: every scene and template in " << assetsDir.string() << " is sound\n";
  else
    out << "check: " << errors << (errors == 1 ? " error" : " errors") << " in " << assetsDir.string() << '\n';
  return errors;
}

}  // namespace pinfall
