/*
 * Finds names in scene and template JSON that match no asset. CheckAssetNames builds one
 * NameChecker, whose constructor gathers the known sprites, figures and clips, and then feeds it
 * the files one by one. CheckFile walks the raw JSON from objects down through components,
 * overrides and children; a component whose type is in kNamedFields has its listed fields looked
 * up. Each miss goes through Report, which counts it and hands one line to the caller. JSON of an
 * unexpected shape is passed over without a line.
 */
#include "app/asset_name_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/anim/figure_data.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/data/templates.h"
#include "engine/render/sprite_library.h"

namespace pinfall {
namespace {

using Json = nlohmann::json;

// Which component fields name art, a sound clip or a template by a plain string. (Fields
// that hold a clip itself are resolved, and reported, by the loader.) Derived components
// register under their own names, so each is listed.
enum class NameKind { Sprite, Figure, Clip, Template };
// One row: a component type, one of its fields, and where the value must exist. Both names are
// compared exactly, including case.
struct NamedField {
  std::string_view component;
  std::string_view field;
  NameKind kind;
};
// A component has one row for each field, so GameManager appears eight times and a lookup must go
// through the whole table. A field without a row here is not checked.
constexpr NamedField kNamedFields[] = {
    {"SpriteRenderer", "sprite", NameKind::Sprite},
    {"Image", "sprite", NameKind::Sprite},
    {"SpriteMask", "sprite", NameKind::Sprite},
    {"FigureRenderer", "figure", NameKind::Figure},
    {"SkeletonPlayer", "figure", NameKind::Figure},
    {"SkeletonAnimation", "figure", NameKind::Figure},
    {"SkeletonGraphic", "figure", NameKind::Figure},
    {"PinHandle", "slideClip", NameKind::Clip},
    {"BlowerLv99", "BlowerFx", NameKind::Template},
    {"SpawnStoneArrow", "StoneArrow", NameKind::Template},
    {"SpawnMonsterLv53", "Monster53", NameKind::Template},
    {"BubbleMakerLv68", "Bubble", NameKind::Template},
    {"BubbleMakerLv156", "Bubble", NameKind::Template},
    {"PipeLv127", "Rock", NameKind::Template},
    {"LavaBinLv66", "Object", NameKind::Template},
    {"LavaBinLevel42", "lavaItem", NameKind::Template},
    {"GameManager", "FxSmokeLava", NameKind::Template},
    {"GameManager", "FxSmokeLavaWater", NameKind::Template},
    {"GameManager", "FxBreakBubble", NameKind::Template},
    {"GameManager", "FxChestBurn", NameKind::Template},
    {"GameManager", "FxGetCoin", NameKind::Template},
    {"GameManager", "FxBoxCoin", NameKind::Template},
    {"GameManager", "FxTextCoin", NameKind::Template},
    {"GameManager", "HammerMonster", NameKind::Template},
    {"BaseMachineLv20", "Rock", NameKind::Template},
    {"SpawnRockLv187", "RockTemplate", NameKind::Template},
};

// Lets CheckOverride tell a component's key from a child's name.
bool NamesAssets(std::string_view component) {
  return std::any_of(std::begin(kNamedFields), std::end(kNamedFields),
                     [&](const NamedField& f) { return f.component == component; });
}

// Returns the .json files of a folder, or nothing if the folder does not exist. Directory
// iteration has no fixed order, so the paths are sorted to keep the report the same from run to
// run.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir, bool recursive) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return files;
  auto add = [&](const std::filesystem::directory_entry& e) {
    if (e.is_regular_file(ec) && e.path().extension() == ".json") files.push_back(e.path());
  };
  if (recursive)
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) add(e);
  else
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) add(e);
  std::sort(files.begin(), files.end());
  return files;
}

// A file that can't be opened gives an empty string, which then fails to parse as JSON.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds the known names and the running count for one check. It keeps a reference to the report
// callback, so the callback must outlive it.
class NameChecker {
 public:
  NameChecker(const std::filesystem::path& assetsDir, const std::function<void(const std::string&)>& report)
      : report_(report), clips_(assetsDir / "sounds"), templates_(assetsDir / "templates") {
    const std::filesystem::path art = assetsDir / "art";
    std::error_code ec;
    if (std::filesystem::is_directory(art, ec)) sprites_.LoadFolder(art);
    for (const auto& file : JsonFiles(art / "anim", false)) {
      const std::string name = file.stem().string();
      // stem() removes only the last extension: "hero.controller.json" becomes "hero.controller"
      // and is skipped, while "hero.json" becomes the figure "hero".
      if (name.ends_with(".controller")) continue;
      pf::FigureParseResult parsed = pf::ParseFigureData(ReadText(file), file.string(), name);
      figures_.emplace(name, std::move(parsed.figure));
    }
  }

  void CheckFile(const std::string& label, const std::filesystem::path& file) {
    // The false argument turns exceptions off, so broken JSON comes back as a discarded value and
    // the remaining files are still checked.
    Json doc = Json::parse(ReadText(file), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return;  // the loader reports it
    if (const auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
      for (const Json& object : *objects) CheckObject(label, object);
  }

  int count() const { return count_; }

 private:
  // Picks the first of name, id and template that holds a string, so an unnamed object made from
  // the template "Pin" is reported as "Pin".
  static std::string ObjectLabel(const Json& object) {
    for (const char* key : {"name", "id", "template"})
      if (const auto it = object.find(key); it != object.end() && it->is_string()) return it->get<std::string>();
    return "?";
  }

  // Checks an object's components, then its override, then its children recursively. Children
  // receive the file label rather than this object's text, so a nested object is reported by its
  // own name without its parents.
  void CheckObject(const std::string& label, const Json& object) {
    if (!object.is_object()) return;
    const std::string where = pf::Str(label, ": object \"", ObjectLabel(object), "\"");
    if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
      for (const Json& component : *components) {
        if (!component.is_object()) continue;
        const auto type = component.find("type");
        if (type != component.end() && type->is_string()) CheckComponent(where, type->get<std::string>(), component);
      }
    }
    if (const auto override = object.find("override"); override != object.end()) CheckOverride(where, *override);
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
      for (const Json& child : *children) CheckObject(label, child);
  }

  // An override names components directly or under a child's name, at any depth.
  void CheckOverride(const std::string& where, const Json& node) {
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (NamesAssets(it.key()) && it->is_object()) CheckComponent(where, it.key(), *it);
      else CheckOverride(pf::Str(where, ", child \"", it.key(), "\""), *it);
    }
  }

  // Goes through all rows for the type instead of stopping at the first, since one component can
  // have several named fields.
  void CheckComponent(const std::string& where, const std::string& type, const Json& fields) {
    for (const NamedField& named : kNamedFields) {
      if (named.component != type) continue;
      const auto value = fields.find(std::string(named.field));
      // An absent, non-string or empty field names nothing and is not a miss.
      if (value == fields.end() || !value->is_string() || value->get<std::string>().empty()) continue;
      const std::string name = value->get<std::string>();
      const std::string at = pf::Str(where, ", component \"", type, "\", field \"", named.field, "\": ");
      if (named.kind == NameKind::Sprite) {
        if (!sprites_.Find(name).IsValid()) Report(pf::Str(at, "no sprite \"", name, "\" in art/"));
        continue;
      }
      if (named.kind == NameKind::Clip) {
        if (!clips_.Contains(name))
          Report(pf::Str(at, "no sound clip \"", name, "\" (neither a synthesised one nor sounds/", name, ".wav)"));
        continue;
      }
      if (named.kind == NameKind::Template) {
        if (!HasTemplate(name)) Report(pf::Str(at, "no template \"", name, "\" (templates/", name, ".json)"));
        continue;
      }
      // Only the Figure kind gets this far; the other three have continued above.
      const auto figure = figures_.find(name);
      if (figure == figures_.end()) {
        Report(pf::Str(at, "no figure \"", name, "\" in art/anim/"));
        continue;
      }
      // An animation can be looked up only once its figure is found, because each figure has its
      // own animations. An unknown figure therefore gives one line, not two.
      const auto animation = fields.find("animation");
      if (animation != fields.end() && animation->is_string() && !animation->get<std::string>().empty() &&
          figure->second.FindAnimation(animation->get<std::string>()) == nullptr)
        Report(pf::Str(where, ", component \"", type, "\", field \"animation\": the figure \"", name,
                       "\" has no animation \"", animation->get<std::string>(), "\""));
    }
  }

  // The name is tested before it is joined to the folder, so one that IsSafePath refuses is
  // reported as missing without touching the disk.
  bool HasTemplate(const std::string& name) const {
    std::error_code ec;
    return pf::Templates::IsSafePath(name) && std::filesystem::is_regular_file(templates_ / (name + ".json"), ec);
  }

  // The only place that changes the count, which keeps count() equal to the number of lines passed
  // on.
  void Report(const std::string& line) {
    ++count_;
    report_(line);
  }

  const std::function<void(const std::string&)>& report_;
  pf::SpriteLibrary sprites_;
  pf::ClipLibrary clips_;
  std::filesystem::path templates_;
  std::map<std::string, pf::FigureData, std::less<>> figures_;
  int count_ = 0;
};

}  // namespace

int CheckAssetNames(const std::filesystem::path& assetsDir, const std::function<void(const std::string&)>& report) {
  NameChecker checker(assetsDir, report);
  for (const auto& file : JsonFiles(assetsDir / "scenes", false)) checker.CheckFile(file.filename().string(), file);
  const std::filesystem::path templates = assetsDir / "templates";
  // Templates are searched in subfolders too, unlike scenes. The label keeps the relative path
  // with forward slashes, such as templates/fx/Smoke.json, so equal file names in different
  // folders stay apart.
  for (const auto& file : JsonFiles(templates, true))
    checker.CheckFile(pf::Str("templates/", file.lexically_relative(templates).generic_string()), file);
  return checker.count();
}

}  // namespace pinfall
