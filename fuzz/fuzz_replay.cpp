// Replay files travel with bug reports, so they are outside data: any bytes must parse to
// a script or to line-numbered errors, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pf::ReplayLoadResult result = pf::ParseReplay(text, "fuzz");
  (void)result;
  return 0;
}
