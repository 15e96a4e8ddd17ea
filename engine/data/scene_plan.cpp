#include "engine/data/scene_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/json_text.h"

namespace pf::scene_detail {

// What a value is, for "expected ..., got ..." (never the whole of a large value).
std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
      std::string s = v.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 40) + "...";
      return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    case Json::value_t::array: return Str("a list of ", v.size());
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return v.dump();
    default: return "a value of another kind";
  }
}

std::string Quote(std::string_view s) { return Str("\"", s, "\""); }

std::string ObjectWhere(const Scope& scope, std::string_view objectLabel) {
  return Str(scope.file, scope.via, ": object ", Quote(objectLabel));
}

std::string ComponentWhere(const Scope& scope, std::string_view objectLabel, std::string_view component) {
  return Str(ObjectWhere(scope, objectLabel), ", component ", Quote(component));
}

bool IsIntegral(const Json& v) {
  if (v.is_number_integer()) return true;
  if (!v.is_number_float()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::floor(d) == d;
}

bool ToFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// Parses `text`; on failure reports "malformed JSON at line L, column C".
std::unique_ptr<Json> ParseDocument(ScenePlan& plan, std::string_view label, std::string_view text) {
  std::string error;
  auto doc = std::make_unique<Json>();
  if (!ParseJsonText(text, *doc, error)) {
    plan.Error(Str(label, ": ", error));
    return nullptr;
  }
  return doc;
}

// Refuses hierarchies deeper than kMaxDepth (only once parents are known to end).
void CheckDepth(ScenePlan& plan) {
  if (!plan.errors.empty()) return;  // a parent cycle would never end the walk
  std::vector<int> depth(plan.objects.size(), -1);
  for (std::size_t i = 0; i < plan.objects.size(); ++i) {
    std::vector<int> chain;
    int at = static_cast<int>(i);
    while (at >= 0 && depth[static_cast<std::size_t>(at)] < 0) {
      chain.push_back(at);
      at = plan.objects[static_cast<std::size_t>(at)].parent;
    }
    int d = at < 0 ? -1 : depth[static_cast<std::size_t>(at)];
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) depth[static_cast<std::size_t>(*it)] = ++d;
    if (depth[i] > kMaxDepth) {
      const PlannedObject& o = plan.objects[i];
      plan.Error(Str(ObjectWhere(*o.scope, o.label), ": nested deeper than ", kMaxDepth, " levels"));
      return;
    }
  }
}

void Finish(ScenePlan& plan) {
  CheckDepth(plan);
  // Siblings in the order the files wrote them, however their parents were named
  // ("children" lists, "parent" ids, a template's own children first).
  for (PlannedObject& o : plan.objects) std::sort(o.children.begin(), o.children.end());
  ReadFields(plan);
  CheckRequiredComponents(plan);
  ResolveRefs(plan);
  ResolveCalls(plan);
  if (plan.droppedErrors > 0) plan.errors.push_back(Str("... and ", plan.droppedErrors, " more errors"));
}

}  // namespace pf::scene_detail
