// Asset check: validates every scene and template file of an assets folder the way the
// loader would read them, without building anything into a world, and reports every
// error at once. The app's `--check` runs it; so can a designer after editing a level.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pf {

/// Receives one error line at a time.
using AssetErrorSink = std::function<void(const std::string& error)>;

/// Checks the project settings, the component registry, every <assetsDir>/scenes/*.json
/// and every <assetsDir>/templates/**/*.json (in name order), passing each error to
/// `report`; returns the number of errors. Templates are read from `assetsDir` during
/// the check; the process's assets folder and template cache are as before afterwards.
int ValidateAllAssets(const std::filesystem::path& assetsDir, const AssetErrorSink& report);

}  // namespace pf
