// PreferenceStore: the key-value store that keeps the player's settings and save record
// between runs. Values live in memory and reach the disk only on an explicit Save(),
// which replaces `<dir>/preferences.json` atomically (temporary file, fsync, rename),
// so a crash or power cut leaves either the old or the new file, never a torn one.
// A file that cannot be read is moved aside (never deleted) and reported, and the store
// starts empty so the game still starts.
#pragma once

#include <filesystem>
#include <map>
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

  /// Opens the store kept in `directory` and loads it. A missing file is an empty store;
  /// a damaged one is renamed to `preferences.json.corrupt-<UTC timestamp>` and logged
  /// (tag "Preferences"); a temporary file left by an interrupted Save is deleted unread.
  explicit PreferenceStore(std::filesystem::path directory);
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

  /// Writes every value to disk and replaces the old file in one step. Returns false
  /// (having logged why) if the file could not be written; the values stay in memory and
  /// the previous file stays intact.
  bool Save();
  /// Whether Save waits for the disk (on by default). A folder thrown away after the run
  /// (the level check's) needs no protection from a power cut.
  void SetDurable(bool durable) { durable_ = durable; }

  /// The folder and the full path of the store's file.
  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path filePath() const { return directory_ / kFileName; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void MoveAside(const std::string& reason);
  std::string Serialise() const;

  std::filesystem::path directory_;
  std::map<std::string, Value, std::less<>> values_;
  bool durable_ = true;
};

}  // namespace pf
