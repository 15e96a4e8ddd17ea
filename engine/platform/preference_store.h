// PreferenceStore: the key-value store that keeps the player's settings and save record
// between runs. Values live in memory and reach the disk only on an explicit Save(),
// which replaces `<dir>/preferences.json` atomically (temporary file, fsync, rename),
// so a crash or power cut leaves either the old or the new file, never a torn one.
// A file that cannot be read is moved aside (never deleted) and reported, and the store
// starts with what could be saved from it so the game still starts: one bad value costs
// that value only. The folder is locked while a store is open on it; a second game on the
// same folder reads the values but never writes over the first one's saves.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pf {

/// Int, float and string values by key, persisted in one flat JSON object. Keys and
/// string values are UTF-8 text of any content (they never become paths); invalid UTF-8
/// is written as U+FFFD. Main thread only; one store per folder.
class PreferenceStore {
 public:
  /// Name of the store's file inside its folder.
  static constexpr const char* kFileName = "preferences.json";

  /// Name of the lock file that marks the folder as in use by a running game.
  static constexpr const char* kLockFileName = "preferences.lock";

  /// Opens the store kept in `directory` and loads it. A missing file is an empty store.
  /// A file that cannot be read, is not a regular file or is not a JSON object is renamed
  /// to `preferences.json.corrupt-<UTC timestamp>` and logged (tag "Preferences"); the
  /// values read before the damage are kept. Invalid UTF-8 in keys and strings becomes
  /// U+FFFD and numbers beyond any value are dropped, each with a warning, without moving
  /// the file. Temporary files left by an interrupted Save are deleted unread, but only by
  /// the game holding the folder's lock.
  explicit PreferenceStore(std::filesystem::path directory);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The value under `key`, or `defaultValue` when the key is absent or holds another kind.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  /// Stores `value` under `key`, replacing any value of any kind. Not on disk until Save.
  void SetInt(std::string_view key, int value);
  /// Non-finite values have no JSON form: they are refused with a warning and the key
  /// keeps its previous value.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  /// True when `key` holds a value of any kind.
  bool HasKey(std::string_view key) const;
  /// Removes `key` (nothing happens if absent).
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();

  /// Writes every value to disk and replaces the old file in one step. Returns false if
  /// the file could not be written; the values stay in memory and the previous file stays
  /// intact. The first failure is logged as an error, repeats are not, and the first
  /// success after failures says so. A read-only store never writes.
  bool Save();
  /// Whether Save waits for the disk (on by default). A folder thrown away after the run
  /// (the level check's) needs no protection from a power cut.
  void SetDurable(bool durable) { durable_ = durable; }

  /// True when another game holds the folder: values are read but Save writes nothing.
  bool readOnly() const { return readOnly_; }

  /// Writes `text` beside the store as `preferences.json.<label>-<UTC timestamp>` (readable
  /// by the owner only) so something the game is about to reset can be recovered by hand.
  /// Returns the file written, or nothing (logged) when it could not be written.
  std::optional<std::filesystem::path> KeepCopy(std::string_view label, std::string_view text);

  /// The folder and the full path of the store's file.
  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path filePath() const { return directory_ / kFileName; }

 private:
  using Value = std::variant<int, float, std::string>;

  class FolderLock;

  void Load();
  void RemoveLeftoverTemporaries();
  void MoveAside(const std::string& reason, bool keptValues);
  std::string Serialise() const;

  std::filesystem::path directory_;
  std::map<std::string, Value, std::less<>> values_;
  std::unique_ptr<FolderLock> lock_;
  bool readOnly_ = false;
  bool readOnlyReported_ = false;
  bool saveFailing_ = false;
  bool durable_ = true;
};

}  // namespace pf
