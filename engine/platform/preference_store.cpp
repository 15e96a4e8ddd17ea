#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace pf {
namespace {

constexpr const char* kTag = "Preferences";
constexpr const char* kTempSuffix = ".tmp";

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

// Reads the flat object straight from the parser's events. Going through the event
// interface rather than a json value lets floats be read from their own text as floats;
// a detour through double could round a shortest-form float to its neighbour.
class FlatObjectReader {
 public:
  using json = nlohmann::json;
  using Value = std::variant<int, float, std::string>;

  FlatObjectReader(std::map<std::string, Value, std::less<>>& out, const std::string& file)
      : out_(out), file_(file) {}

  bool null() { return Skip("null"); }
  bool boolean(bool) { return Skip("a boolean"); }
  bool number_integer(json::number_integer_t v) {
    if (depth_ != 1) return depth_ > 1;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return Skip("an integer out of range");
    return Put(static_cast<int>(v));
  }
  bool number_unsigned(json::number_unsigned_t v) {
    if (depth_ != 1) return depth_ > 1;
    if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) return Skip("an integer out of range");
    return Put(static_cast<int>(v));
  }
  bool number_float(json::number_float_t, const json::string_t& text) {
    if (depth_ != 1) return depth_ > 1;
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return Skip("a float out of range");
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
    if (depth_ == 1) key_ = std::move(k);
    return true;
  }
  bool end_object() {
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
    return false;
  }

  bool sawObject() const { return sawObject_; }
  const std::string& error() const { return error_; }

 private:
  template <typename T>
  bool Put(T&& value) {
    out_.insert_or_assign(key_, Value(std::forward<T>(value)));
    return true;
  }
  // A value the store cannot hold. At the top it means the document is not an object.
  bool Skip(const char* what) {
    if (depth_ == 0) return false;
    if (depth_ == 1) Log::Warning(kTag, Str(file_, ": key ", Quote(key_), " holds ", what, "; the store keeps only ints, floats and strings, so it is dropped"));
    return true;
  }

  std::map<std::string, Value, std::less<>>& out_;
  const std::string& file_;
  std::string key_;
  std::string error_;
  int depth_ = 0;
  bool sawObject_ = false;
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

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory) : directory_(std::move(directory)) { Load(); }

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

void PreferenceStore::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), Value(value)); }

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
  const std::filesystem::path file = filePath();
  const std::filesystem::path temp = directory_ / (std::string(kFileName) + kTempSuffix);
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  if (ec) {
    Log::Error(kTag, Str("cannot save: the folder ", directory_.string(), " cannot be created: ", ec.message()));
    return false;
  }

  const std::string text = Serialise();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error(kTag, Str("cannot save: cannot create ", temp.string(), ": ", ErrnoText()));
    return false;
  }
  // The data must be on the disk before the rename makes it the store; otherwise a power
  // cut could leave a renamed but empty file.
  const bool written = WriteAll(fd, text) && (!durable_ || ::fsync(fd) == 0);
  const std::string writeError = written ? std::string() : ErrnoText();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log::Error(kTag, Str("cannot save: writing ", temp.string(), " failed: ", written ? ErrnoText() : writeError));
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Log::Error(kTag, Str("cannot save: cannot replace ", file.string(), ": ", ErrnoText()));
    ::unlink(temp.c_str());
    return false;
  }
  // Makes the rename itself durable. The new file is complete either way, so a failure
  // here only risks the previous version coming back after a power cut.
  if (const int dir = durable_ ? ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1; dir >= 0) {
    if (::fsync(dir) != 0) Log::Warning(kTag, Str("fsync of ", directory_.string(), " failed: ", ErrnoText()));
    ::close(dir);
  }
  return true;
}

void PreferenceStore::Load() {
  values_.clear();
  const std::filesystem::path file = filePath();
  const std::filesystem::path temp = directory_ / (std::string(kFileName) + kTempSuffix);
  std::error_code ec;

  // A temporary file is only ever a Save that did not reach its rename: the store's
  // real file still holds the last complete save, so the leftover is dropped unread.
  if (std::filesystem::exists(temp, ec)) {
    std::filesystem::remove(temp, ec);
    Log::Info(kTag, Str("removed ", temp.string(), ", left by a save that was interrupted"));
  }

  if (!std::filesystem::exists(file, ec)) return;

  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    MoveAside("it cannot be read");
    return;
  }
  in.close();

  const std::string name = file.string();
  FlatObjectReader reader(values_, name);
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(text, &reader);
  } catch (const std::exception&) {
    parsed = false;
  }
  if (!parsed || !reader.sawObject()) {
    values_.clear();
    MoveAside(reader.error().empty() ? "it does not hold a JSON object" : Str("it is not valid JSON (", reader.error(), ")"));
  }
}

void PreferenceStore::MoveAside(const std::string& reason) {
  const std::filesystem::path file = filePath();
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  std::filesystem::path aside = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);

  std::filesystem::rename(file, aside, ec);
  if (ec) {
    // Keep a copy at least: the next Save replaces the damaged file.
    std::error_code copyEc;
    std::filesystem::copy_file(file, aside, copyEc);
    if (copyEc) {
      Log::Error(kTag, Str(file.string(), " is damaged (", reason, ") and could not be kept aside (", ec.message(),
                           "); starting with empty preferences, and the next save replaces it"));
      return;
    }
  }
  Log::Error(kTag, Str(file.string(), " is damaged (", reason, "); moved it to ", aside.string(),
                       " and starting with empty preferences"));
}

}  // namespace pf
