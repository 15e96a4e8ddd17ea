/*
 * Writes input events as text lines after a header line, either into memory or into a file. Record
 * is the one path for events in both modes, and ok_ turns it into a no-op once opening or writing
 * has failed.
 */
#include "engine/input/input_recorder.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/replay_script.h"

namespace pf {
namespace {
constexpr const char* kHeader = "{\"replay\":1}";
}  // namespace

InputRecorder::InputRecorder() : out_(std::make_unique<std::ostringstream>()), memory_(true), ok_(true) {
  *out_ << kHeader << '\n';
}

InputRecorder::InputRecorder(const std::filesystem::path& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*file) {
    Log::Error("Input", Str("cannot write the input recording to '", path.string(), "'; nothing will be recorded"));
    return;
  }
  out_ = std::move(file);
  ok_ = true;
  *out_ << kHeader << '\n';
  out_->flush();
}

InputRecorder::~InputRecorder() = default;

void InputRecorder::Record(std::int64_t frame, const InputEvent& event) {
  // Has to precede any use of out_, which the file constructor leaves unassigned when opening
  // fails.
  if (!ok_) return;
  *out_ << FormatReplayLine(frame, event) << '\n';
  // Flushing per event keeps the lines already written if the program ends abruptly.
  if (!memory_) out_->flush();
  ++count_;
  if (!*out_) {
    Log::Error("Input", "writing the input recording failed; recording stops here");
    ok_ = false;
  }
}

std::string InputRecorder::text() const {
  return memory_ ? static_cast<const std::ostringstream&>(*out_).str() : std::string{};
}

}  // namespace pf
