/*
 * Reads a regular file whole under a byte limit and turns failures of the system calls into a
 * status with a short reason. The file type is checked by path and again on the open descriptor,
 * and the limit applies to the reported size and then to the bytes received. A separate scan
 * measures bracket depth in text without parsing it.
 */
#include "engine/platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pf {
namespace {

FileReadResult Fail(FileReadStatus status, std::string error) {
  FileReadResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

}  // namespace

std::string FileReadResult::Describe(const std::filesystem::path& file) const {
  if (status == FileReadStatus::Missing) return file.string() + " not found";
  return file.string() + " cannot be read (" + error + ")";
}

FileReadResult ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist there either.
    if (errno == ENOENT || errno == ENOTDIR) return Fail(FileReadStatus::Missing, "not found");
    return Fail(FileReadStatus::Unreadable, std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return Fail(FileReadStatus::NotRegular, S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
  }
  // O_NONBLOCK: the path may have been swapped for a FIFO since the stat above.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail(FileReadStatus::Unreadable, std::strerror(errno));
  struct stat opened {};
  // Checks the descriptor itself, which can no longer be swapped for something else.
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return Fail(FileReadStatus::NotRegular, "it is not a regular file");
  }
  // Refusing here avoids reserving memory for an oversized file.
  if (static_cast<std::size_t>(opened.st_size) > maxBytes) {
    ::close(fd);
    return Fail(FileReadStatus::TooLarge, "it is larger than " + std::to_string(maxBytes) + " bytes");
  }

  FileReadResult result;
  result.text.reserve(static_cast<std::size_t>(opened.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the read before any data arrived, so it is simply retried.
      if (errno == EINTR) continue;
      // Saved first because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      return Fail(FileReadStatus::Unreadable, std::strerror(error));
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit holds for what is read, not the size.
    if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return Fail(FileReadStatus::TooLarge, "it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  result.status = FileReadStatus::Ok;
  return result;
}

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // Stops at the first bracket past the limit: with limit 1, "[[[" returns 2 at the second
      // one.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closers at depth 0 are ignored, so "]][" still gives 1.
      --depth;
    }
  }
  return deepest;
}

}  // namespace pf
