#include "engine/services/json_lines_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace pf {

bool JsonLinesFile::Append(std::string_view line) {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  RotateIfFull(path_, line.size() + 1, limit_);
  // Owner only, like the rest of the data folder: analytics lines carry the device id.
  if (const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (out) {
    out << line << '\n';
    out.flush();
  }
  if (!out) {
    if (!failureLogged_) Log::Warning("Services", Str("cannot append to ", path_.string(), "; its lines are dropped"));
    failureLogged_ = true;
    return false;
  }
  failureLogged_ = false;
  return true;
}

}  // namespace pf
