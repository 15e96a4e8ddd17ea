// Fuzz target for the preference store's reader: whatever bytes preferences.json holds,
// opening the store must not crash or hang, and what it kept must survive a save and a
// reopen unchanged (the store never writes a file it cannot read back).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace {

namespace fs = std::filesystem;

// One scratch folder for the run, emptied before every input and removed at exit.
struct Scratch {
  Scratch() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "pinfall-fuzz-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

const fs::path& Folder() {
  static Scratch scratch;
  return scratch.dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = Folder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  {
    std::ofstream out(dir / pf::PreferenceStore::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  const auto read = [&] {
    std::ifstream in(dir / pf::PreferenceStore::kFileName, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  const auto corruptCopies = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      n += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    return n;
  };

  std::string saved;
  {
    pf::PreferenceStore store(dir);
    if (store.readOnly() || !store.Save()) std::abort();
    saved = read();
  }
  const int copies = corruptCopies();
  pf::PreferenceStore reopened(dir);
  if (!reopened.Save()) std::abort();
  if (read() != saved || corruptCopies() != copies) std::abort();
  return 0;
}
