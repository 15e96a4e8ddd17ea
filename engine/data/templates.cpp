/*
 * Turns template paths into parsed JSON documents held in one map, and builds object trees from
 * them. Load checks the path, looks in the map, and only on a miss reads and parses the file,
 * storing the outcome either way. It hands out shared pointers, so a caller's file stays alive
 * after the cache is cleared. Instantiate leaves reading and checking to PrepareTemplateInstance
 * and calls Build only on a result without errors. Nothing locks the map.
 */
#include "engine/data/templates.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/json_text.h"
#include "engine/data/scene_loader.h"
#include "engine/data/template_file.h"
#include "engine/platform/file_read.h"
#include "engine/platform/paths.h"
#include "engine/scene/world.h"

namespace pf {

namespace {

// A failed read is cached too: a missing effect template asked for every frame should
// log once per asking, not read the disk each time.
struct CacheEntry {
  // Null exactly when `error` holds a message.
  std::shared_ptr<const TemplateFile> file;
  std::string error;
};

std::map<std::string, CacheEntry, std::less<>>& Cache() {
  static std::map<std::string, CacheEntry, std::less<>> cache;
  return cache;
}

}  // namespace

bool Templates::IsSafePath(std::string_view path) {
  if (path.empty() || path.size() > 400) return false;
  std::size_t start = 0;
  // The test is `<=` so that a trailing slash is caught: for "a/" the second pass starts at 2, the
  // size, finds an empty part and fails.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    // The cast matters where char is signed: bytes of 0x80 and up would be negative there and fail
    // the `< 0x20` test, refusing UTF-8 names.
    for (char c : part)
      if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::filesystem::path Templates::FilePath(std::string_view path) {
  if (!IsSafePath(path)) return {};
  return Paths::AssetsDir() / "templates" / (std::string(path) + ".json");
}

std::shared_ptr<const TemplateFile> Templates::Load(std::string_view path, std::string& error) {
  if (!IsSafePath(path)) {
    error = Str("template path \"", path, "\" cannot name a file in the templates folder");
    return nullptr;
  }
  const std::filesystem::path file = FilePath(path);
  const std::string key = file.string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    // On a hit for a good file this empties `error`, whatever the caller had in it.
    error = it->second.error;
    return it->second.file;
  }
  CacheEntry entry;
  const std::string label = Str("templates/", path, ".json");
  const FileReadResult read = ReadTextFile(file);
  if (!read.ok()) {
    entry.error = read.status == FileReadStatus::Missing
                      ? Str("no template \"", path, "\" (cannot read ", label, ")")
                      : Str("template \"", path, "\": cannot read ", label, " (", read.error, ")");
  } else {
    auto doc = std::make_unique<nlohmann::json>();
    std::string parseError;
    if (!ParseJsonText(read.text, *doc, parseError)) {
      entry.error = Str(label, ": ", parseError);
    } else {
      auto parsed = std::make_shared<TemplateFile>();
      parsed->path = std::string(path);
      parsed->label = label;
      parsed->document = std::move(doc);
      entry.file = std::move(parsed);
    }
  }
  error = entry.error;
  // Copied before the entry is moved into the map; the entry must not be read after that.
  auto result = entry.file;
  cache.emplace(key, std::move(entry));
  return result;
}

// Failed reads go too, so a file added since is found by the next Load.
void Templates::ClearCache() { Cache().clear(); }

GameObject* Templates::Instantiate(World& world, std::string_view path, Transform* parent) {
  std::unique_ptr<PreparedScene> prepared = PrepareTemplateInstance(path);
  if (!prepared->ok()) {
    for (const std::string& e : prepared->errors()) Log::Error("Scene", e);
    return nullptr;
  }
  std::vector<GameObject*> roots = prepared->Build(world, parent);
  return roots.empty() ? nullptr : roots.front();
}

}  // namespace pf
