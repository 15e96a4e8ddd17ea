// ReadTextFile: the one way the game reads a file that comes from outside (settings,
// preferences, replays, scenes, templates). Stream readers throw on a read error, block
// for ever on a FIFO and grow without bound on /dev/zero; this helper does none of that.
// It opens only regular files, never blocks on open, stops at a size limit and reports
// every failure as a sentence the caller can log beside the file's name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace pf {

/// Why a read did not give the file's text.
enum class FileReadStatus : unsigned char {
  Ok,          ///< `text` holds the whole file
  Missing,     ///< nothing at that path
  NotRegular,  ///< a folder, FIFO, device or socket: never opened for reading
  TooLarge,    ///< larger than the caller's limit; `text` is empty
  Unreadable,  ///< open or read failed (permissions, I/O error)
};

/// The outcome of ReadTextFile. `error` is empty on success, otherwise the reason in a
/// few words ("not found", "it is a folder", "Input/output error").
struct [[nodiscard]] FileReadResult {
  FileReadStatus status = FileReadStatus::Unreadable;
  std::string text;
  std::string error;
  bool ok() const { return status == FileReadStatus::Ok; }
  /// "<file> not found" or "<file> cannot be read (<reason>)", for messages.
  std::string Describe(const std::filesystem::path& file) const;
};

/// Default size limit: far above any file the game ships or writes.
inline constexpr std::size_t kDefaultMaxFileBytes = std::size_t{64} << 20;

/// Reads the whole of `path` as bytes. Never throws and never blocks on special files.
FileReadResult ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxFileBytes);

/// Deepest nesting of arrays and objects in the JSON-like `text` (strings are skipped),
/// counted up to `limit + 1` and no further. Lets readers refuse a document whose depth
/// would exhaust the stack of any recursive walk over it, before parsing it.
int JsonNestingDepth(std::string_view text, int limit);

}  // namespace pf
