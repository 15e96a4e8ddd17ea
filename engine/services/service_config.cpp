/*
 * Answers typed lookups by dotted path, such as "purchases.confirm", over a JSON document that may
 * have a second one laid over it. Load parses the base file and merges the override file into it;
 * the getters then walk the tree through Impl::Find and return the caller's fallback when a value
 * is absent or of the wrong kind. Beside the tree, Impl records which file supplied the overridden
 * paths, for use in messages, and which paths were already refused. Bad files and values are
 * logged, and the lookups carry on with fallbacks.
 */
#include "engine/services/service_config.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/file_read.h"

namespace pf {
namespace {

constexpr const char* kTag = "Services";
using Json = nlohmann::ordered_json;

const char* KindName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    // The numeric kinds read alike, so Integer refusing 1.5 logs "should be a whole number, found
    // a number".
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

}  // namespace

struct ServiceConfig::Impl {
  // Stays an object throughout: Parse replaces it only with an object and Merge only adds or
  // replaces members. Find relies on this, as its start - 1 would wrap around at the root.
  Json root = Json::object();
  std::string baseOrigin = "config.json";
  // Which file each overridden path came from, so messages point at the right one.
  std::map<std::string, std::string, std::less<>> origins;
  // Each refused path is reported once, however often the game asks for it.
  mutable std::set<std::string, std::less<>> refused;

  // Takes one key per round. For "purchases.products" the dot is at 9, so the first key is
  // "purchases", start becomes 10, and the second round finds no dot and returns the node for
  // "products".
  const Json* Find(std::string_view path) const {
    const Json* node = &root;
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t dot = path.find('.', start);
      const std::string_view key =
          path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
      if (!node->is_object()) {
        // A section of the wrong kind ({"ads": 5}) hides every value under it.
        Refuse(path.substr(0, start - 1), "an object", *node);
        return nullptr;
      }
      const auto it = node->find(key);
      if (it == node->end()) return nullptr;
      node = &*it;
      if (dot == std::string_view::npos) return node;
      start = dot + 1;
    }
    return nullptr;
  }

  std::string OriginOf(std::string_view path) const {
    // The nearest overridden ancestor (or the path itself) decides.
    std::string_view p = path;
    // Strips one trailing key per round: if the override replaced "purchases.products", then
    // "purchases.products.gems" misses once, is cut to its parent and matches.
    for (;;) {
      if (const auto it = origins.find(p); it != origins.end()) return it->second;
      const std::size_t dot = p.rfind('.');
      if (dot == std::string_view::npos) return baseOrigin;
      p = p.substr(0, dot);
    }
  }

  void Refuse(std::string_view path, const char* expected, const Json& found) const {
    if (!refused.emplace(path).second) return;
    Log::Warning(kTag, Str(OriginOf(path), ": \"", path, "\" should be ", expected, ", found ", KindName(found),
                           "; using the built-in value"));
  }

  // Only object meets object recursively; anything else, arrays and null included, replaces the
  // old value whole. Overriding "purchases.owned" with [] empties that list but leaves
  // "purchases.confirm" as it was.
  static void Merge(Json& into, const Json& from, const std::string& prefix, const std::string& origin,
                    std::map<std::string, std::string, std::less<>>& origins) {
    for (auto it = from.begin(); it != from.end(); ++it) {
      const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
      auto target = into.find(it.key());
      if (target != into.end() && target->is_object() && it->is_object()) {
        Merge(*target, *it, path, origin, origins);
      } else {
        into[it.key()] = *it;
        // Recorded only where a value is replaced or added; OriginOf finds the values beneath it
        // through this ancestor.
        origins[path] = origin;
      }
    }
  }
};

ServiceConfig::ServiceConfig() : impl_(std::make_unique<Impl>()) {}
ServiceConfig::~ServiceConfig() = default;
// A moved-from config has no Impl, so it may only be destroyed or assigned to, not queried.
ServiceConfig::ServiceConfig(ServiceConfig&&) noexcept = default;
ServiceConfig& ServiceConfig::operator=(ServiceConfig&&) noexcept = default;

ServiceConfig ServiceConfig::Parse(std::string_view json, std::string_view origin) {
  ServiceConfig config;
  // Set before the checks, so a rejected document still yields an empty config that knows its
  // origin, and lookups in it give their fallbacks.
  config.impl_->baseOrigin = std::string(origin);
  // Merging and copying walk the document recursively: a deep one would end the game at
  // every start.
  if (JsonNestingDepth(json, kMaxDepth) > kMaxDepth) {
    Log::Warning(kTag, Str(origin, " nests deeper than ", kMaxDepth, " levels; its service settings are ignored"));
    return config;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // check below covers both cases.
  Json doc = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    Log::Warning(kTag, Str(origin, " is not a JSON object; its service settings are ignored"));
    return config;
  }
  config.impl_->root = std::move(doc);
  return config;
}

void ServiceConfig::Overlay(const ServiceConfig& other) {
  Impl::Merge(impl_->root, other.impl_->root, "", other.impl_->baseOrigin, impl_->origins);
}

ServiceConfig ServiceConfig::Load(const std::filesystem::path& baseFile, const std::filesystem::path& overrideFile) {
  ServiceConfig config;
  const FileReadResult base = ReadTextFile(baseFile, kMaxFileBytes);
  if (base.ok()) {
    config = Parse(base.text, baseFile.string());
  } else {
    Log::Warning(kTag, Str(base.Describe(baseFile), "; the services use their built-in settings"));
    // Parse did not run on this branch, so the origin that later messages name is set by hand.
    config.impl_->baseOrigin = baseFile.string();
  }
  if (overrideFile.empty()) return config;
  const FileReadResult over = ReadTextFile(overrideFile, kMaxFileBytes);
  if (over.ok()) {
    Log::Info(kTag, Str("service settings overridden by ", overrideFile.string()));
    config.Overlay(Parse(over.text, overrideFile.string()));
  } else if (over.status != FileReadStatus::Missing) {
    // A missing override file is passed over silently, because having none is an ordinary state.
    Log::Warning(kTag, Str(over.Describe(overrideFile), "; its overrides are ignored"));
  }
  return config;
}

// A value of any kind counts, null included, so Has may be true where a typed getter still falls
// back.
bool ServiceConfig::Has(std::string_view path) const { return impl_->Find(path) != nullptr; }

std::string ServiceConfig::Origin(std::string_view path) const { return impl_->OriginOf(path); }

std::string ServiceConfig::Text(std::string_view path, std::string_view fallback) const {
  const Json* v = impl_->Find(path);
  if (!v) return std::string(fallback);
  if (!v->is_string()) {
    impl_->Refuse(path, "a string", *v);
    return std::string(fallback);
  }
  return v->get<std::string>();
}

// The bounds are inclusive, and a value outside them is replaced rather than clamped: with a range
// of 0 to 3600 and a fallback of 0.5, 4000 gives 0.5. The fallback itself is not checked.
double ServiceConfig::Number(std::string_view path, double fallback, double min, double max) const {
  const Json* v = impl_->Find(path);
  if (!v) return fallback;
  if (!v->is_number()) {
    impl_->Refuse(path, "a number", *v);
    return fallback;
  }
  const double d = v->get<double>();
  if (!std::isfinite(d) || d < min || d > max) {
    Log::Warning(kTag, Str(impl_->OriginOf(path), ": \"", path, "\" should lie between ", min, " and ", max,
                           "; using the built-in value ", fallback));
    return fallback;
  }
  return d;
}

int ServiceConfig::Integer(std::string_view path, int fallback) const {
  const Json* v = impl_->Find(path);
  if (!v) return fallback;
  if (v->is_number_integer()) {
    // Read as 64 bits and compared before narrowing, so 3000000000 falls through to Refuse instead
    // of wrapping. A literal such as 5.0 is stored as a float and is refused too.
    const auto n = v->get<std::int64_t>();
    if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
  }
  impl_->Refuse(path, "a whole number", *v);
  return fallback;
}

bool ServiceConfig::Flag(std::string_view path, bool fallback) const {
  const Json* v = impl_->Find(path);
  if (!v) return fallback;
  // No conversion is made: 1 and "true" are refused like any other non-boolean.
  if (!v->is_boolean()) {
    impl_->Refuse(path, "true or false", *v);
    return fallback;
  }
  return v->get<bool>();
}

std::vector<std::string> ServiceConfig::Keys(std::string_view path) const {
  std::vector<std::string> keys;
  const Json* v = impl_->Find(path);
  if (!v) return keys;
  if (!v->is_object()) {
    impl_->Refuse(path, "an object", *v);
    return keys;
  }
  // ordered_json keeps insertion order, so keys come in document order, with those added by an
  // override after the existing ones.
  for (auto it = v->begin(); it != v->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::vector<std::string> ServiceConfig::TextList(std::string_view path) const {
  std::vector<std::string> out;
  const Json* v = impl_->Find(path);
  if (!v) return out;
  if (!v->is_array()) {
    impl_->Refuse(path, "an array of strings", *v);
    return out;
  }
  // Elements are judged singly: ["a", 3, "b"] under "purchases.owned" yields "a" and "b" and
  // reports "purchases.owned[1]".
  for (std::size_t i = 0; i < v->size(); ++i) {
    if ((*v)[i].is_string()) out.push_back((*v)[i].get<std::string>());
    else impl_->Refuse(Str(path, "[", i, "]"), "a string", (*v)[i]);
  }
  return out;
}

}  // namespace pf
