#include "app/level_check_pool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/paths.h"
#include "game/core/game_config.h"

namespace pinfall {
namespace {

// A report crosses from a worker as lines: the counts, then one line per failure (rule,
// what, moves file) with tabs between; none of them holds a tab or a newline.
void WriteReport(const LevelReport& r, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << r.randomRuns << ' ' << r.randomWins << ' ' << r.runs << ' ' << r.solutionSeconds << '\n';
  for (const LevelFailure& f : r.failures) out << f.rule << '\t' << f.what << '\t' << f.moves.string() << '\n';
}

bool ReadReport(const std::filesystem::path& file, LevelReport& r) {
  std::ifstream in(file, std::ios::binary);
  if (!(in >> r.randomRuns >> r.randomWins >> r.runs >> r.solutionSeconds)) return false;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const auto a = line.find('\t');
    const auto b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) return false;
    r.failures.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
  }
  return true;
}

// Fluid particles in a scene's own emitters: what makes a level's plays long (each step
// relaxes every particle against its neighbours), so far the best guess at its cost.
std::int64_t FluidParticlesIn(const nlohmann::json& node) {
  std::int64_t particles = 0;
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "FluidEmitter" && value.is_object()) {
        const auto capacity = value.find("capacity");
        if (capacity != value.end() && capacity->is_number_integer()) particles += capacity->get<std::int64_t>();
      }
      particles += FluidParticlesIn(value);
    }
  } else if (node.is_array()) {
    for (const auto& item : node) particles += FluidParticlesIn(item);
  }
  return particles;
}

// The levels in the order workers take them: the costliest first, so that the last ones
// left are short and the workers finish together. Only the order changes; an unreadable
// scene just goes last.
std::vector<int> CostliestFirst(const std::vector<int>& levels, const LevelCheckOptions& options) {
  const std::filesystem::path scenes = options.scenes.empty() ? pf::Paths::AssetsDir() / "scenes" : options.scenes;
  std::vector<std::pair<std::int64_t, int>> costs;
  for (int level : levels) {
    std::ifstream in(scenes / (GameConfig::LevelSceneName(level) + ".json"), std::ios::binary);
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    costs.push_back({scene.is_discarded() ? 0 : FluidParticlesIn(scene), level});
  }
  std::stable_sort(costs.begin(), costs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int> order;
  for (const auto& c : costs) order.push_back(c.second);
  return order;
}

void Work(int queue, const std::filesystem::path& folder, const LevelCheckOptions& options, PlaySlots& slots) {
  std::int32_t level = 0;
  while (read(queue, &level, sizeof level) == static_cast<ssize_t>(sizeof level))
    WriteReport(ExploreLevel(level, options, &slots), folder / (std::to_string(level) + ".txt"));
}

}  // namespace

std::vector<LevelReport> ExploreLevels(const std::vector<int>& levels, int jobs, const LevelCheckOptions& options) {
  std::vector<LevelReport> reports;
  // One slot per job, whichever worker plays in it: a level left on its own at the end
  // still has every core.
  PlaySlots slots(jobs);
  if (jobs <= 1 || levels.size() <= 1) {
    for (int level : levels) reports.push_back(ExploreLevel(level, options, &slots));
    return reports;
  }
  static std::mt19937_64 names(std::random_device{}());
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pinfall-levelcheck-reports-" + std::to_string(names()));
  std::filesystem::create_directories(folder);

  // The whole queue fits in the pipe, so it is written before any worker starts; a read of
  // one level number is atomic, so two workers never take the same level.
  int queue[2];
  if (pipe(queue) != 0) {
    for (int level : levels) reports.push_back(ExploreLevel(level, options, &slots));
    return reports;
  }
  for (int level : CostliestFirst(levels, options)) {
    const std::int32_t l = level;
    if (write(queue[1], &l, sizeof l) != static_cast<ssize_t>(sizeof l)) break;
  }
  close(queue[1]);
  std::cout.flush();
  std::fflush(nullptr);
  std::vector<pid_t> workers;
  for (int i = 0; i < jobs && i < static_cast<int>(levels.size()); ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      Work(queue[0], folder, options, slots);
      std::cout.flush();
      std::fflush(nullptr);
      _exit(0);
    }
    if (pid > 0) workers.push_back(pid);
  }
  // Should no worker start, this process does the work itself.
  if (workers.empty()) Work(queue[0], folder, options, slots);
  close(queue[0]);
  for (pid_t pid : workers) waitpid(pid, nullptr, 0);

  for (int level : levels) {
    LevelReport r;
    r.level = level;
    if (!ReadReport(folder / (std::to_string(level) + ".txt"), r))
      r.failures.push_back({"worker", "the check stopped while playing this level (a crash?)", {}});
    reports.push_back(std::move(r));
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return reports;
}

}  // namespace pinfall
