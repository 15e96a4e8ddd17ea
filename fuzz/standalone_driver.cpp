// Runs a fuzz target without libFuzzer: every file of the corpus folders given on the
// command line, then a fixed number of seeded byte mutations of each. Deterministic, so
// a failure found here reproduces with the same arguments.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::vector<std::uint8_t>> ReadCorpus(int argc, char** argv) {
  std::vector<std::vector<std::uint8_t>> inputs;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path root(argv[i]);
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (inputs.empty()) inputs.emplace_back();
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  const auto corpus = ReadCorpus(argc, argv);
  std::mt19937 rng(12345);
  constexpr int kMutationsPerInput = 300;
  std::size_t runs = 0;
  for (const auto& seed : corpus) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    ++runs;
    for (int m = 0; m < kMutationsPerInput; ++m) {
      std::vector<std::uint8_t> input = seed;
      const int edits = 1 + static_cast<int>(rng() % 8);
      for (int e = 0; e < edits; ++e) {
        switch (rng() % 4) {
          case 0:  // flip a byte
            if (!input.empty()) input[rng() % input.size()] = static_cast<std::uint8_t>(rng());
            break;
          case 1:  // insert a byte
            input.insert(input.begin() + static_cast<long>(input.empty() ? 0 : rng() % input.size()),
                         static_cast<std::uint8_t>(rng()));
            break;
          case 2:  // erase a byte
            if (!input.empty()) input.erase(input.begin() + static_cast<long>(rng() % input.size()));
            break;
          default:  // truncate
            if (!input.empty()) input.resize(rng() % input.size());
            break;
        }
      }
      LLVMFuzzerTestOneInput(input.data(), input.size());
      ++runs;
    }
  }
  std::printf("fuzz driver: %zu inputs ran without a crash\n", runs);
  return 0;
}
