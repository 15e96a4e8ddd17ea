// AudioMixer: the groups every audio source plays through, with volumes in decibels, and
// the exposed parameters the game sets by name. The game's layout is built in:
//
//   Master
//   ├── Effects   exposed as "Sound Effect Volume"
//   ├── Music     exposed as "Music Volume"
//   └── Ui        exposed as "Ui Volume"
//
// A source's output gain is its volume times the linear gain of its group and of every
// group above it. -80 dB is silence (gain exactly 0), 0 dB is unity, -6 dB about half.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// The mixer of one engine. Main thread only.
class AudioMixer {
 public:
  /// Quietest volume; at or below it a group is silent.
  static constexpr float kSilenceDb = -80.0f;
  /// Loudest volume a parameter accepts (larger values are clamped).
  static constexpr float kMaxDb = 20.0f;

  /// Builds the game's layout (see the top of this header), every group at 0 dB.
  AudioMixer();

  /// Adds a group under `parent` (an index from AddGroup or FindGroup) and returns its
  /// index. Names must be unique.
  int AddGroup(std::string name, int parent);
  /// The index of the group of this name, or -1. "" names the master group.
  int FindGroup(std::string_view name) const;
  /// The name of a group index.
  const std::string& GroupName(int group) const;
  /// Number of groups (Master included).
  int groupCount() const { return static_cast<int>(groups_.size()); }

  /// Exposes `group`'s volume under `parameter` for SetFloat and GetFloat.
  void ExposeParameter(std::string parameter, int group);

  /// Sets an exposed volume parameter, in decibels (clamped to -80..20). An unknown name
  /// or a value that is not a number is logged (tag "Audio") and changes nothing;
  /// returns whether the value was taken.
  bool SetFloat(std::string_view parameter, float decibels);
  /// Reads an exposed parameter into `decibels`; false (and `decibels` untouched) when
  /// the name is unknown.
  bool GetFloat(std::string_view parameter, float& decibels) const;

  /// A group's own volume in decibels.
  float GroupVolumeDb(int group) const;
  /// Sets a group's own volume (clamped to -80..20; NaN ignored), exposed or not.
  void SetGroupVolumeDb(int group, float decibels);
  /// Linear gain of `group` including every group above it.
  float GroupGain(int group) const;

  /// 10^(dB/20), and exactly 0 at or below -80 dB.
  static float DecibelsToGain(float decibels);
  /// The inverse; gains at or below 10^-4 give -80 dB.
  static float GainToDecibels(float gain);

 private:
  struct Group {
    std::string name;
    int parent = -1;
    float volumeDb = 0.0f;
  };
  struct Parameter {
    std::string name;
    int group = 0;
  };
  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace pf
