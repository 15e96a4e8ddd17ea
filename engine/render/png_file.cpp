/*
 * Saves a surface as a PNG through an SDL stream whose callbacks write straight to a file
 * descriptor and keep the first errno. WritePngFile opens the descriptor and hands it to Write,
 * which runs the encoder. An existing special file is written directly; otherwise the bytes go to
 * a temporary name that is renamed over the target after the close succeeds. The descriptor
 * belongs to WritePngFile, so the stream's close callback frees only the stream.
 */
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pf {
namespace {

// An SDL stream over a file descriptor that remembers the first failed write or close.
struct CheckedFile {
  int fd = -1;
  int error = 0;
};

size_t WriteChecked(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  auto* file = static_cast<CheckedFile*>(ops->hidden.unknown.data1);
  const char* p = static_cast<const char*>(data);
  std::size_t left = size * count;
  while (left > 0 && file->error == 0) {
    const ssize_t n = ::write(file->fd, p, left);
    // A write may take fewer bytes than offered, so the loop advances by what was accepted: if 60
    // of 100 bytes go out, the next call offers the remaining 40.
    if (n < 0) {
      if (errno == EINTR) continue;
      file->error = errno;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return file->error == 0 ? count : 0;
}

size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 SizeUnknown(SDL_RWops*) { return -1; }
Sint64 SeekNowhere(SDL_RWops*, Sint64, int) { return -1; }
int CloseChecked(SDL_RWops* ops) {
  SDL_FreeRW(ops);
  return 0;
}

bool Write(SDL_Surface* surface, int fd, bool regular, std::string& error) {
  CheckedFile file{fd, 0};
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) {
    error = SDL_GetError();
    return false;
  }
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->size = SizeUnknown;
  ops->seek = SeekNowhere;
  ops->read = ReadNothing;
  ops->write = WriteChecked;
  ops->close = CloseChecked;
  ops->hidden.unknown.data1 = &file;
  const bool encoded = IMG_SavePNG_RW(surface, ops, /*freedst=*/1) == 0;
  // Flushing before the rename lets a disk error surface while the old target is still in place.
  // Special files skip it, since a pipe does not support fsync.
  if (file.error == 0 && regular && ::fsync(fd) != 0) file.error = errno;
  if (file.error != 0) {
    error = std::strerror(file.error);
    return false;
  }
  if (!encoded) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    // O_NONBLOCK makes opening a pipe that has no reader fail at once instead of waiting for one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      error = std::strerror(errno);
      return false;
    }
    const bool written = Write(surface, fd, false, error);
    if (::close(fd) != 0 && written) {
      error = std::strerror(errno);
      return false;
    }
    return written;
  }

  // The process id keeps two processes that save the same target out of each other's temporary
  // file.
  const std::filesystem::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = Write(surface, fd, true, error);
  if (::close(fd) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace pf
