// InputRecorder: writes every input the game handles, with the frame it was handled in,
// as replay lines (see replay_script.h), so a session can be played back exactly with
// --replay. Lines are flushed as they are written: a crash keeps everything up to its
// last frame, which is the point of a bug report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/input/input_event.h"

namespace pf {

/// Records into a file or into memory. Give it to Input::SetRecorder.
class InputRecorder {
 public:
  /// Records into memory (read it back with text()).
  InputRecorder();
  /// Records into `path`, replacing it. Check ok(): an unwritable path is logged and
  /// records nothing.
  explicit InputRecorder(const std::filesystem::path& path);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// False when the file could not be written.
  bool ok() const { return ok_; }
  /// Writes one input handled at playback frame `frame` (frames since recording began).
  void Record(std::int64_t frame, const InputEvent& event);
  /// Everything recorded so far (memory recorders only; empty for files).
  std::string text() const;
  /// Number of inputs recorded.
  std::int64_t count() const { return count_; }

 private:
  std::unique_ptr<std::ostream> out_;
  bool memory_ = false;
  bool ok_ = false;
  std::int64_t count_ = 0;
};

}  // namespace pf
