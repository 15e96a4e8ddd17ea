// Parsing JSON text from outside (scene and template files) into a document, with the
// place of a syntax error as a line and column a designer can find in an editor.
// Internal to engine/data.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace pf {

/// Parses `text` into `out`. On failure returns false and sets `error` to
/// "malformed JSON at line L, column C: <reason>".
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace pf
