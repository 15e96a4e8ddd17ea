// WoodBoxSound: the scrape of a box sliding along the ground. The looping sound is set
// to play in the scene (an AudioSource with loop and playOnAwake on this object); each
// frame it is held while the box rises or barely moves sideways, and resumes when it
// slides. Without a body or a source it does nothing.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Rigidbody2D;
}  // namespace pf

namespace pinfall {

/// The sliding sound.
class WoodBoxSound final : public pf::Behaviour {
 public:
  pf::Ref<pf::AudioSource> audioSource;
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  bool haveAudioSource = false;
  bool haveRigidbody2D = false;

  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace pinfall
