// ClipLibrary: every sound clip of one engine, by name. A name is answered by a WAV file
// assets/sounds/<name>.wav when there is one (so a designer can replace any sound), and
// otherwise by the synthesiser (clip_synth.h lists the names). Clips are made on first
// request and kept for the library's life; callers hold plain pointers to them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace pf {

/// Owns the clips. Main thread only.
class ClipLibrary {
 public:
  /// `soundsFolder` is searched for <name>.wav (normally Paths::AssetsDir() / "sounds").
  explicit ClipLibrary(std::filesystem::path soundsFolder);

  /// The clip of this name, or null when neither a file nor the synthesiser has it (the
  /// caller reports that in its own words). A file that exists but cannot be read is
  /// logged once and also answers null.
  const AudioClip* Find(std::string_view name);
  /// True when Find would answer (does not load or synthesise).
  bool Contains(std::string_view name) const;
  /// Adds a clip made elsewhere (tests, generated sounds). Its name must be new: sources
  /// may already point at an existing clip. Returns the stored clip.
  const AudioClip* Add(std::unique_ptr<AudioClip> clip);
  /// Makes every synthesised clip now, so no first play waits for it.
  void Preload();

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  // A null entry remembers a name that was looked for and not found.
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace pf
