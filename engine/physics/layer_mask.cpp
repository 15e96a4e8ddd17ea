/*
 * Translates between layer names and bits through the current project settings, for game code and
 * for scene files. The two paths treat an unknown name differently: GetMask logs it and carries
 * on, while the scene reader fails the whole field.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/project_settings.h"

namespace pf {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Error("Physics", Str("LayerMask::GetMask: no layer is called \"", name, "\" in project.json"));
      continue;
    }
    // Layers 3 and 5 give 8 | 32 = 40; a repeated name changes nothing.
    mask.value |= 1u << static_cast<unsigned>(layer);
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) { return ProjectSettings::Current().LayerFromName(name); }

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return ProjectSettings::Current().layerNames[static_cast<std::size_t>(layer)];
}

// Bad elements don't end the loop, so one load reports them all, and the caller's mask is written
// only if every element was good.
bool FieldCodec<LayerMask>::Read(FieldReader& reader, LayerMask& mask) {
  const int count = reader.ArraySize();
  if (count < 0) return false;
  LayerMask out;
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    FieldReader element = reader.Element(i);
    std::string name;
    if (!element.ReadString(name)) {
      ok = false;
      continue;
    }
    if (name == "Everything") {
      // Later names can add nothing to a full mask, but they are still checked.
      out = LayerMask::Everything();
      continue;
    }
    const int layer = ProjectSettings::Current().LayerFromName(name);
    if (layer < 0) {
      element.Fail("a layer name defined in project.json (or \"Everything\")");
      ok = false;
      continue;
    }
    out.value |= 1u << static_cast<unsigned>(layer);
  }
  if (ok) mask = out;
  return ok;
}

}  // namespace pf
