// TemplateFile: one parsed template file as the template cache keeps it, shared by the
// cache and every plan built from it (a plan keeps its files alive until it is built).
// Internal to engine/data: only the loader and the template cache see the document.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace pf {

class PreparedScene;

struct TemplateFile {
  /// The path scenes and code use ("Popups/PanelWin").
  std::string path;
  /// How messages name the file ("templates/Popups/PanelWin.json").
  std::string label;
  /// The parsed document; never changed once cached.
  std::unique_ptr<const nlohmann::json> document;
};

/// An instance of the template at `path`, read and checked (the loader's part of
/// Templates::Instantiate).
std::unique_ptr<PreparedScene> PrepareTemplateInstance(std::string_view path);

}  // namespace pf
