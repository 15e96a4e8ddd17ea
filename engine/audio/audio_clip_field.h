// Lets scene files set clip fields by name: include this in the .cpp that registers a
// component with a `const AudioClip*` field (AudioSource, the sound manager). The name is
// looked up in the running engine's clip library when the scene is read; "" or null
// leaves the field null, and a name no file or synthesiser answers is a load error.
#pragma once

#include "engine/data/component_registry.h"

namespace pf {

class AudioClip;

/// Reads a clip name into `clip`; reports through `reader` and returns false when the
/// library has no such clip or no engine is running.
bool ReadClipField(FieldReader& reader, const AudioClip*& clip);

template <>
struct FieldCodec<const AudioClip*> {
  static bool Read(FieldReader& r, const AudioClip*& v) { return ReadClipField(r, v); }
};

}  // namespace pf
