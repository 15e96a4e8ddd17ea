/*
 * Resolves a clip name from scene data to a library pointer, writing the target only on success,
 * so a failed read leaves it as it was.
 */
#include "engine/audio/audio_clip_field.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/time/engine.h"

namespace pf {

bool ReadClipField(FieldReader& reader, const AudioClip*& clip) {
  if (reader.IsNull()) {
    clip = nullptr;
    return true;
  }
  std::string name;
  if (!reader.ReadString(name)) return false;
  if (name.empty()) {
    clip = nullptr;
    return true;
  }
  // Looked up only after null and empty names are handled, so those two read fine without an
  // engine.
  Engine* engine = Engine::Current();
  if (!engine) {
    reader.Fail("a running engine to look the clip up in");
    return false;
  }
  const AudioClip* found = AudioSystem::Of(*engine).clips().Find(name);
  if (!found) {
    reader.Fail("the name of a sound clip: a synthesised one, or a WAV file in assets/sounds");
    return false;
  }
  clip = found;
  return true;
}

}  // namespace pf
