/*
 * Parses JSON text and turns the library's exceptions into a false return with a readable message,
 * giving line and column for syntax errors.
 */
#include "engine/data/json_text.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace pf {

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
  try {
    // A throw from parse skips the assignment, so `out` keeps its earlier value on failure.
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts from 1 and points just past the offending character.
    const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string reason = e.what();
    // Drops the library's own prefix, which would state the position a second time.
    if (auto p = reason.find("error while parsing"); p != std::string::npos) reason = reason.substr(p);
    else if (auto q = reason.rfind(": "); q != std::string::npos) reason = reason.substr(q + 2);
    error = Str("malformed JSON at line ", line, ", column ", column, ": ", reason);
  } catch (const nlohmann::json::exception& e) {
    error = Str("malformed JSON: ", e.what());
  }
  return false;
}

}  // namespace pf
