/*
 * Keeps the groups in a flat vector where each one stores its parent's index, and maps parameter
 * names to group indices. Setting a parameter ends in SetGroupVolumeDb, which clamps and stores
 * decibels; nothing linear is cached. GroupGain converts on demand while walking up to the root,
 * so a changed volume counts from the next query.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace pf {

AudioMixer::AudioMixer() {
  // Master must be pushed first: index 0 is what the AddGroup calls below name as parent, what
  // FindGroup returns for "" and what sources fall back to. Its parent -1 ends the walk in
  // GroupGain.
  groups_.push_back({"Master", -1, 0.0f});
  ExposeParameter("Sound Effect Volume", AddGroup("Effects", 0));
  ExposeParameter("Music Volume", AddGroup("Music", 0));
  ExposeParameter("Ui Volume", AddGroup("Ui", 0));
}

// The parent has to exist already, so parent indices are lower than their children's and the chain
// cannot form a cycle. An empty name is refused too, because FindGroup answers "" with 0.
int AudioMixer::AddGroup(std::string name, int parent) {
  PF_ASSERT(parent >= 0 && parent < groupCount(), "AddGroup: the parent must be an existing group index");
  PF_ASSERT(FindGroup(name) < 0, "AddGroup: a group of this name exists already");
  groups_.push_back({std::move(name), parent, 0.0f});
  return groupCount() - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
  if (name.empty()) return 0;
  for (int i = 0; i < groupCount(); ++i)
    if (groups_[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

// The reference points into the group vector, so it may dangle once another group is added.
const std::string& AudioMixer::GroupName(int group) const {
  PF_ASSERT(group >= 0 && group < groupCount(), "GroupName: not a group index");
  return groups_[static_cast<std::size_t>(group)].name;
}

void AudioMixer::ExposeParameter(std::string parameter, int group) {
  PF_ASSERT(group >= 0 && group < groupCount(), "ExposeParameter: not a group index");
  for (Parameter& p : parameters_)
    if (p.name == parameter) {
      // A known parameter is moved to the new group instead of being added twice; the volume of
      // the group it leaves stays as it was.
      p.group = group;
      return;
    }
  parameters_.push_back({std::move(parameter), group});
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  for (const Parameter& p : parameters_) {
    if (p.name != parameter) continue;
    if (std::isnan(decibels)) {
      Log::Error("Audio", Str("mixer parameter '", parameter, "' was given a value that is not a number; kept at ",
                              groups_[static_cast<std::size_t>(p.group)].volumeDb, " dB"));
      return false;
    }
    SetGroupVolumeDb(p.group, decibels);
    return true;
  }
  Log::Error("Audio", Str("the mixer has no exposed parameter '", parameter, "'"));
  return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  for (const Parameter& p : parameters_)
    if (p.name == parameter) {
      decibels = groups_[static_cast<std::size_t>(p.group)].volumeDb;
      return true;
    }
  return false;
}

float AudioMixer::GroupVolumeDb(int group) const {
  PF_ASSERT(group >= 0 && group < groupCount(), "GroupVolumeDb: not a group index");
  return groups_[static_cast<std::size_t>(group)].volumeDb;
}

// Infinities are clamped like other large values, but NaN would pass through std::clamp and spoil
// every gain computed through this group, so it is dropped first.
void AudioMixer::SetGroupVolumeDb(int group, float decibels) {
  PF_ASSERT(group >= 0 && group < groupCount(), "SetGroupVolumeDb: not a group index");
  if (std::isnan(decibels)) return;
  groups_[static_cast<std::size_t>(group)].volumeDb = std::clamp(decibels, kSilenceDb, kMaxDb);
}

float AudioMixer::GroupGain(int group) const {
  float gain = 1.0f;
  // Gains multiply along the chain: Effects at -6 dB under Master at -6 dB gives about 0.501 ×
  // 0.501 = 0.251. One silent group on the way makes the product 0.
  for (int g = group; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent)
    gain *= DecibelsToGain(groups_[static_cast<std::size_t>(g)].volumeDb);
  return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // The negated comparison also sends NaN to silence.
  if (!(decibels > kSilenceDb)) return 0.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(decibels) / 20.0));
}

float AudioMixer::GainToDecibels(float gain) {
  // Zero, negative and NaN gains end here, before the logarithm. The upper end is not limited: a
  // gain of 100 gives 40 dB, which the setters would clamp.
  if (!(gain > 1e-4f)) return kSilenceDb;
  return static_cast<float>(20.0 * std::log10(static_cast<double>(gain)));
}

}  // namespace pf
