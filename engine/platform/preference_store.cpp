#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/platform/durable_storage.h"
#include "engine/platform/file_read.h"

namespace pf {
namespace {

constexpr const char* kTag = "Preferences";
// Temporary files are "preferences.json.tmp-<pid>-<n>": two games never share one.
constexpr const char* kTempSuffix = ".tmp";
// Far above anything the game stores; a bigger file is treated as damaged.
constexpr std::size_t kMaxStoreBytes = std::size_t{16} << 20;

std::string ErrnoText() { return std::strerror(errno); }

// JSON string literal for `text`, escaped. Invalid UTF-8 becomes U+FFFD rather than
// throwing: a save must never fail on the content of a value.
std::string Quote(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Shortest text that reads back as the same float, always with a decimal point so the
// value is read back as a float and not as an int ("1.0", "1.0e+20").
std::string FormatFloat(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, end);
  if (text.find('.') != std::string::npos) return text;
  const auto exponent = text.find('e');
  if (exponent == std::string::npos) return text + ".0";
  text.insert(exponent, ".0");
  return text;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// What RepairText changed, for the warnings.
struct Repairs {
  int invalidUtf8 = 0;
  // Ordinals (among all nulls of the document) of the nulls that stand for a number
  // beyond any value, so the reader can name what it drops.
  std::set<int> overflowNulls;
};

// Mends the faults that would make the parser give up on the whole file although only
// one value is bad: bytes that are not UTF-8 inside strings become U+FFFD, and a number
// too large for a double (1e400) becomes null, which the reader drops. Anything else is
// left for the parser to judge.
std::string RepairText(std::string_view text, Repairs& repairs) {
  std::string out;
  out.reserve(text.size());
  int nulls = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      if (c == '\\' && i + 1 < text.size()) {
        out.append(text.substr(i, 2));
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      if (static_cast<unsigned char>(c) >= 0x80) {
        const std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
          out += "\xEF\xBF\xBD";
          ++repairs.invalidUtf8;
          ++i;
        } else {
          out.append(text.substr(i, n));
          i += n;
        }
        continue;
      }
      out += c;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == 'n' && text.substr(i, 4) == "null") {
      ++nulls;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != '\0' && std::strchr("0123456789+-.eE", text[end]) != nullptr) ++end;
      const std::string token(text.substr(i, end - i));
      char* parsedEnd = nullptr;
      const double value = std::strtod(token.c_str(), &parsedEnd);
      if (parsedEnd == token.c_str() + token.size() && !std::isfinite(value)) {
        out += "null";
        repairs.overflowNulls.insert(nulls++);
      } else {
        out += token;
      }
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// Reads the flat object straight from the parser's events. Going through the event
// interface rather than a json value lets floats be read from their own text as floats;
// a detour through double could round a shortest-form float to its neighbour.
class FlatObjectReader {
 public:
  using json = nlohmann::json;
  using Value = std::variant<int, float, std::string>;

  FlatObjectReader(std::map<std::string, Value, std::less<>>& out, const std::string& file, const Repairs& repairs)
      : out_(out), file_(file), repairs_(repairs) {}

  bool null() { return Skip(repairs_.overflowNulls.count(nulls_++) ? "a number out of range" : "null"); }
  bool boolean(bool) { return Skip("a boolean"); }
  bool number_integer(json::number_integer_t v) {
    if (depth_ != 1) return depth_ > 1;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return Skip("an integer out of range");
    return Put(static_cast<int>(v));
  }
  bool number_unsigned(json::number_unsigned_t v) {
    if (depth_ != 1) return depth_ > 1;
    if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max()))
      return Skip("an integer out of range");
    return Put(static_cast<int>(v));
  }
  bool number_float(json::number_float_t, const json::string_t& text) {
    if (depth_ != 1) return depth_ > 1;
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
      return Skip("a float out of range");
    return Put(value);
  }
  bool string(json::string_t& v) {
    if (depth_ != 1) return depth_ > 1;
    return Put(std::move(v));
  }
  bool binary(json::binary_t&) { return Skip("binary data"); }
  bool start_object(std::size_t) {
    if (depth_ == 0) sawObject_ = true;
    else if (depth_ == 1) Skip("an object");
    ++depth_;
    return true;
  }
  bool key(json::string_t& k) {
    lastWasNumber_ = false;
    if (depth_ == 1) key_ = std::move(k);
    return true;
  }
  bool end_object() {
    lastWasNumber_ = false;
    --depth_;
    return true;
  }
  bool start_array(std::size_t) {
    if (depth_ == 0) return false;  // the store is an object, not a list
    if (depth_ == 1) Skip("a list");
    ++depth_;
    return true;
  }
  bool end_array() {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    // A number at the very end of a cut file may itself be cut ("1234" read as "12").
    if (lastWasNumber_) out_.erase(key_);
    return false;
  }

  bool sawObject() const { return sawObject_; }
  const std::string& error() const { return error_; }

 private:
  template <typename T>
  bool Put(T&& value) {
    lastWasNumber_ = !std::is_same_v<std::decay_t<T>, std::string>;
    out_.insert_or_assign(key_, Value(std::forward<T>(value)));
    return true;
  }
  // A value the store cannot hold. At the top it means the document is not an object.
  bool Skip(const char* what) {
    if (depth_ == 0) return false;
    if (depth_ == 1)
      Log::Warning(kTag, Str(file_, ": key ", Quote(key_), " holds ", what,
                             "; the store keeps only ints, floats and strings, so it is dropped"));
    return true;
  }

  std::map<std::string, Value, std::less<>>& out_;
  const std::string& file_;
  const Repairs& repairs_;
  std::string key_;
  std::string error_;
  int depth_ = 0;
  int nulls_ = 0;
  bool sawObject_ = false;
  bool lastWasNumber_ = false;
};

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool IsTemporaryName(const std::string& name) {
  return name.starts_with(std::string(PreferenceStore::kFileName) + kTempSuffix);
}

std::filesystem::path UniqueTemporary(const std::filesystem::path& directory) {
  static unsigned counter = 0;
  return directory / Str(PreferenceStore::kFileName, kTempSuffix, "-", ::getpid(), "-", ++counter);
}

// `base`, or `base-2`, `base-3`... whichever does not exist yet.
std::filesystem::path FreeName(const std::string& base) {
  std::filesystem::path name = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

// The folders this process has locked, shared by every store open on one folder: flock
// is per open file, so a second lock from the same process would refuse the first.
struct HeldLock {
  int fd = -1;
  int users = 0;
};
std::map<std::string, HeldLock>& HeldLocks() {
  static std::map<std::string, HeldLock> locks;
  return locks;
}

}  // namespace

// Holds the folder's lock file for the life of a store. Another process holding it means
// another game is running on the folder.
class PreferenceStore::FolderLock {
 public:
  enum class Outcome { Held, HeldElsewhere, Unavailable };

  static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& directory, Outcome& outcome) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    std::filesystem::path canonical = std::filesystem::weakly_canonical(directory, ec);
    const std::string key = (ec ? directory : canonical).string();
    auto& held = HeldLocks();
    if (auto it = held.find(key); it != held.end()) {
      ++it->second.users;
      outcome = Outcome::Held;
      return std::unique_ptr<FolderLock>(new FolderLock(key));
    }
    const std::filesystem::path file = directory / kLockFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      outcome = Outcome::Unavailable;
      return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      ::close(fd);
      outcome = busy ? Outcome::HeldElsewhere : Outcome::Unavailable;
      return nullptr;
    }
    held[key] = HeldLock{fd, 1};
    outcome = Outcome::Held;
    return std::unique_ptr<FolderLock>(new FolderLock(key));
  }

  ~FolderLock() {
    auto& held = HeldLocks();
    const auto it = held.find(key_);
    if (it == held.end() || --it->second.users > 0) return;
    ::close(it->second.fd);  // releases the flock
    held.erase(it);
  }

 private:
  explicit FolderLock(std::string key) : key_(std::move(key)) {}
  std::string key_;
};

PreferenceStore::PreferenceStore(std::filesystem::path directory) : directory_(std::move(directory)) {
  FolderLock::Outcome outcome = FolderLock::Outcome::Unavailable;
  lock_ = FolderLock::Acquire(directory_, outcome);
  readOnly_ = outcome == FolderLock::Outcome::HeldElsewhere;
  if (readOnly_) {
    Log::Warning(kTag, Str("another game is running on the data folder ", directory_.string(),
                           "; this one reads its preferences but saves nothing"));
  }
  Load();
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning(kTag, Str("SetFloat(", Quote(key), ") refused a non-finite value; the key keeps its previous value"));
    return;
  }
  values_.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() { values_.clear(); }

std::string PreferenceStore::Serialise() const {
  // One entry per line, sorted by key, so the file diffs well when inspected by hand.
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : values_) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += Quote(key);
    out += ": ";
    if (const int* i = std::get_if<int>(&value)) out += std::to_string(*i);
    else if (const float* f = std::get_if<float>(&value)) out += FormatFloat(*f);
    else out += Quote(std::get<std::string>(value));
  }
  out += first ? "}\n" : "\n}\n";
  return out;
}

bool PreferenceStore::Save() {
  if (readOnly_) {
    if (!readOnlyReported_) {
      Log::Warning(
          kTag, Str("not saved: another game is running on ", directory_.string(), "; nothing of this run is saved"));
    }
    readOnlyReported_ = true;
    return false;
  }
  // An unwritable folder fails every save of the run: the first failure says why, the
  // repeats would only bury it.
  const auto fail = [this](const std::string& message) {
    if (!saveFailing_) Log::Error(kTag, Str(message, "; further failed saves are not logged until one succeeds"));
    saveFailing_ = true;
    return false;
  };
  const std::filesystem::path file = filePath();
  const std::filesystem::path temp = UniqueTemporary(directory_);
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  if (ec) return fail(Str("cannot save: the folder ", directory_.string(), " cannot be created: ", ec.message()));

  const std::string text = Serialise();
  // Owner only: the store holds the per-install device identifier.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail(Str("cannot save: cannot create ", temp.string(), ": ", ErrnoText()));
  // The data must be on the disk before the rename makes it the store; otherwise a power
  // cut could leave a renamed but empty file.
  const bool written = WriteAll(fd, text) && (!durable_ || ::fsync(fd) == 0);
  const std::string writeError = written ? std::string() : ErrnoText();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const std::string why = written ? ErrnoText() : writeError;
    ::unlink(temp.c_str());
    return fail(Str("cannot save: writing ", temp.string(), " failed: ", why));
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    return fail(Str("cannot save: cannot replace ", file.string(), ": ", why));
  }
  // Makes the rename itself durable. The new file is complete either way, so a failure
  // here only risks the previous version coming back after a power cut.
  if (const int dir = durable_ ? ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1; dir >= 0) {
    if (::fsync(dir) != 0) Log::Warning(kTag, Str("fsync of ", directory_.string(), " failed: ", ErrnoText()));
    ::close(dir);
  }
  PersistDataFolder(directory_);
  if (saveFailing_) Log::Info(kTag, Str("saving to ", file.string(), " works again"));
  saveFailing_ = false;
  return true;
}

std::optional<std::filesystem::path> PreferenceStore::KeepCopy(std::string_view label, std::string_view text) {
  const std::filesystem::path copy = FreeName(Str(filePath().string(), ".", label, "-", UtcStamp()));
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    Log::Error(kTag, Str("cannot keep a copy in ", copy.string(), ": ", ErrnoText()));
    return std::nullopt;
  }
  const bool written = WriteAll(fd, std::string(text)) && ::fsync(fd) == 0;
  const std::string why = written ? std::string() : ErrnoText();
  if (::close(fd) != 0 || !written) {
    Log::Error(kTag, Str("cannot keep a copy in ", copy.string(), ": ", written ? ErrnoText() : why));
    ::unlink(copy.c_str());
    return std::nullopt;
  }
  return copy;
}

void PreferenceStore::RemoveLeftoverTemporaries() {
  // A temporary file is only ever a Save that did not reach its rename: the store's real
  // file still holds the last complete save, so a leftover is dropped unread. Only the
  // lock holder may judge: another game's temporary may be a save in progress.
  if (!lock_) return;
  std::error_code ec;
  std::vector<std::filesystem::path> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(directory_, ec))
    if (IsTemporaryName(entry.path().filename().string())) leftovers.push_back(entry.path());
  for (const auto& temp : leftovers) {
    std::filesystem::remove(temp, ec);
    Log::Info(kTag, Str("removed ", temp.string(), ", left by a save that was interrupted"));
  }
}

void PreferenceStore::Load() {
  values_.clear();
  RemoveLeftoverTemporaries();
  const std::filesystem::path file = filePath();
  const FileReadResult read = ReadTextFile(file, kMaxStoreBytes);
  if (read.status == FileReadStatus::Missing) return;
  if (!read.ok()) {
    MoveAside(Str("it cannot be read: ", read.error), false);
    return;
  }

  const std::string name = file.string();
  Repairs repairs;
  const std::string text = RepairText(read.text, repairs);
  if (repairs.invalidUtf8 > 0) {
    Log::Warning(
        kTag, Str(name, ": ", repairs.invalidUtf8, " byte(s) of keys or texts are not UTF-8; each is read as U+FFFD"));
  }
  FlatObjectReader reader(values_, name, repairs);
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(text, &reader);
  } catch (const std::exception&) {
    parsed = false;
  }
  if (!parsed || !reader.sawObject()) {
    if (!reader.sawObject()) values_.clear();
    MoveAside(
        reader.error().empty() ? "it does not hold a JSON object" : Str("it is not valid JSON (", reader.error(), ")"),
        !values_.empty());
  }
}

void PreferenceStore::MoveAside(const std::string& reason, bool keptValues) {
  const std::filesystem::path file = filePath();
  const std::filesystem::path aside = FreeName(file.string() + ".corrupt-" + UtcStamp());
  const std::string outcome = keptValues ? Str("starting with the ", values_.size(), " value(s) read before the damage")
                                         : std::string("starting with empty preferences");
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    // Keep a copy at least: the next Save replaces the damaged file.
    std::error_code copyEc;
    std::filesystem::copy_file(file, aside, copyEc);
    if (copyEc) {
      Log::Error(kTag, Str(file.string(), " is damaged (", reason, ") and could not be kept aside (", ec.message(),
                           "); ", outcome, ", and the next save replaces it"));
      return;
    }
  }
  Log::Error(kTag, Str(file.string(), " is damaged (", reason, "); moved it to ", aside.string(), " and ", outcome));
}

}  // namespace pf
