#include "app/level_explorer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/platform/paths.h"
#include "game/core/game_config.h"

namespace pinfall {
namespace {

constexpr int kSecond = kMoveFps;
// After the last step, time for the hero to arrive and the outcome to be fixed.
constexpr int kSettleFrames = 6 * kSecond;
constexpr int kWalkFrames = 20 * kSecond;
constexpr int kLateStartFrames = 5 * kSecond;
// Long enough to walk across the screen, and what a probe holds a walk for (twice that).
constexpr int kCrossFrames = 6 * kSecond;
constexpr int kProbeWalkFrames = 2 * kCrossFrames;
// Past this many control steps the orders are too many to play them all.
constexpr std::size_t kMaxOrderedSteps = 6;

enum class Outcome { NotLoaded, Won, LostWithPanel, LostWithoutPanel, Alive };

Outcome OutcomeOf(const LevelRunResult& r) {
  if (!r.reachedLevel) return Outcome::NotLoaded;
  if (r.won) return Outcome::Won;
  if (r.lost) return r.losePanelShown ? Outcome::LostWithPanel : Outcome::LostWithoutPanel;
  return Outcome::Alive;
}

const char* Describe(Outcome o) {
  switch (o) {
    case Outcome::NotLoaded: return "never loaded";
    case Outcome::Won: return "wins";
    case Outcome::LostWithPanel: return "dies";
    case Outcome::LostWithoutPanel: return "dies without the lose panel";
    case Outcome::Alive: return "does not win";
  }
  return "?";
}

std::string Seconds(std::int64_t frames) {
  std::ostringstream out;
  out << static_cast<double>(frames) / kSecond << " s";
  return out.str();
}

// The plays of one level, by move list: asked for by the passes of the rules below, played
// in batches as many at once as the check's slots allow, and kept for every later pass.
class LevelPlays {
 public:
  LevelPlays(int level, const LevelFiles& files, PlaySlots& slots) : level_(level), files_(files), slots_(slots) {}

  StartedLevel& started() {
    if (!started_) started_ = std::make_unique<StartedLevel>(level_, files_);
    return *started_;
  }

  const StartedLevel::Outcome* Find(const std::string& key) const {
    const auto it = known_.find(key);
    return it == known_.end() ? nullptr : &it->second;
  }

  void Want(const std::string& key, pf::ReplayScript script, int settleFrames, int maxFrames) {
    if (known_.contains(key) ||
        std::any_of(wanted_.begin(), wanted_.end(), [&](const Wanted& w) { return w.key == key; }))
      return;
    wanted_.push_back({key, std::move(script), settleFrames, maxFrames});
  }

  /// Plays what the last pass asked for; false when it asked for nothing.
  bool PlayWanted() {
    if (wanted_.empty()) return false;
    std::vector<StartedLevel::Request> requests;
    for (const Wanted& w : wanted_) requests.push_back({&w.script, w.settleFrames, w.maxFrames});
    const std::vector<StartedLevel::Outcome> outcomes = started().PlayAll(requests, &slots_);
    for (std::size_t i = 0; i < wanted_.size(); ++i) known_.emplace(wanted_[i].key, outcomes[i]);
    wanted_.clear();
    return true;
  }

 private:
  struct Wanted {
    std::string key;
    pf::ReplayScript script;
    int settleFrames;
    int maxFrames;
  };
  int level_;
  LevelFiles files_;
  PlaySlots& slots_;
  std::unique_ptr<StartedLevel> started_;
  std::map<std::string, StartedLevel::Outcome> known_;
  std::vector<Wanted> wanted_;
};

std::string KeyOf(const MoveList& moves, int settle) { return std::to_string(settle) + "\n" + FormatMoves(moves); }

// The rules, played in passes. A gathering pass walks every rule as the check does but
// only asks for the plays it does not know yet, going no further where a verdict waits on
// one; once a pass asks for nothing, every play is known and the last pass judges, with
// the same plays in the same order as one play at a time would give.
class Explorer {
 public:
  Explorer(int level, const LevelCheckOptions& options, LevelPlays& plays, bool gathering)
      : level_(level), options_(options), plays_(plays), gathering_(gathering) {
    report_.level = level;
    scene_ = GameConfig::LevelSceneName(level);
  }

  LevelReport Run() {
    const std::filesystem::path folder =
        options_.solutions.empty() ? pf::Paths::AssetsDir() / "solutions" : options_.solutions;
    const std::filesystem::path file = folder / (scene_ + ".jsonl");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("solution", "no recorded solution at " + file.string()), report_;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    rules_ = ReadLevelRules(text);
    for (const std::string& e : rules_.errors) Fail("header", file.string() + ": " + e);
    pf::ReplayLoadResult loaded = pf::ParseReplay(text, file.string());
    if (!loaded.ok) {
      for (const std::string& e : loaded.errors) Fail("solution", e);
      return report_;
    }
    solution_ = loaded.script.steps;
    const bool stepsOnly = loaded.script.inputs.empty();

    // A solution that also holds raw inputs is keyed apart from any list of steps.
    const std::string solutionKey = stepsOnly ? KeyOf(solution_, kSettleFrames) : "the solution, with its inputs";
    const std::optional<LevelRunResult> first = Play(loaded.script, kSettleFrames, solutionKey);
    if (!first && !plays_.started().reached()) return report_;
    controls_ = plays_.started().controls();
    // Gathering, the rules that do not wait on the solution's play are asked for along
    // with it, as if it won (a sound level's does): one batch more to share the cores.
    const Outcome solved = first ? OutcomeOf(*first) : Outcome::Won;
    if (first) {
      report_.solutionSeconds = static_cast<double>(first->frames) / kSecond;
      if (stepsOnly) played_.emplace(solutionKey, Played{*first, solved});
    }
    if (solved == Outcome::NotLoaded) return Fail("solution", "the level never loaded"), report_;
    if (solved != Outcome::Won) Fail("solution", std::string("the solution ") + Describe(solved), file);
    // Solution steps name controls the scan may not know (a tap zone on the hero).
    for (const pf::ReplayStep& step : solution_) AddNamedControl(step);

    if (first) MustNotWin("idle", "doing nothing", {}, std::max(first->frames, kSettleFrames));
    MustNotWin("walk", "holding right for 20 s", Walk("right", kWalkFrames));
    MustNotWin("walk", "holding left for 20 s", Walk("left", kWalkFrames));
    if (stepsOnly && solved == Outcome::Won) {
      CheckEveryStepCounts();
      CheckOrder();
      CheckPatience();
    }
    CheckRandomMoves();
    return report_;
  }

 private:
  struct Played {
    LevelRunResult result;
    Outcome outcome = Outcome::NotLoaded;
  };

  // The play of `script`; while gathering, none for one not played yet (it is asked for).
  std::optional<LevelRunResult> Play(const pf::ReplayScript& script, int settle, const std::string& key) {
    const StartedLevel::Outcome* known = plays_.Find(key);
    if (!known) {
      const std::int64_t length =
          ListFrames(script.steps) + (script.inputs.empty() ? 0 : script.inputs.back().frame + 2);
      plays_.Want(key, script, settle, static_cast<int>(length) + settle + 1);
      if (gathering_) return std::nullopt;
      plays_.PlayWanted();
      known = plays_.Find(key);
    }
    ++report_.runs;
    if (known->crashed) FailWith("crash", "the game stopped while playing these moves", script.steps);
    return known->result;
  }

  // Plays `moves`, once: the probes of different runs often share a list.
  std::optional<Played> PlayList(const MoveList& moves, int settle = kSettleFrames) {
    const std::string key = KeyOf(moves, settle);
    if (const auto it = played_.find(key); it != played_.end()) return it->second;
    pf::ReplayScript script;
    script.steps = moves;
    script.source = scene_ + " (level check)";
    const std::optional<LevelRunResult> result = Play(script, settle, key);
    if (!result) return std::nullopt;
    const Played p{*result, OutcomeOf(*result)};
    played_.emplace(key, p);
    return p;
  }

  void AddNamedControl(const pf::ReplayStep& step) {
    if (step.kind != pf::ReplayStepKind::Tap || step.space != pf::ReplaySpace::Object) return;
    const bool known =
        std::any_of(controls_.begin(), controls_.end(), [&](const LevelControl& c) { return c.name == step.object; });
    if (!known) controls_.push_back({step.object, {}, false});
  }

  void Fail(const std::string& rule, const std::string& what, const std::filesystem::path& moves = {}) {
    if (!gathering_) report_.failures.push_back({rule, what, moves});
  }

  void FailWith(const std::string& rule, const std::string& what, const MoveList& moves) {
    if (gathering_) return;
    const std::filesystem::path path = options_.output / scene_ / (rule + "-" + std::to_string(++saved_) + ".jsonl");
    Fail(rule, what, SaveMoves(moves, path) ? path : std::filesystem::path{});
  }

  // What every run must end in: won, the lose panel up, or a state one more control or a
  // walk can still win from.
  void MustNotSoftLock(const std::string& what, const MoveList& moves, const Played& played) {
    if (played.outcome == Outcome::LostWithoutPanel)
      return FailWith("lose-panel", what + " dies but no lose panel opens", moves);
    if (played.outcome != Outcome::Alive) return;
    if (CanStillWin(moves)) return;
    FailWith("soft-lock", what + " leaves the hero alive with no way to win", moves);
  }

  // Tries the likely ways out first, so a sound level pays for one or two plays; only an
  // end that looks stuck pays for them all. A way not played yet counts as a way out
  // until it is.
  bool CanStillWin(const MoveList& prefix) {
    const auto ways = [&](const MoveList& from, std::vector<MoveList>& tries) {
      if (!solution_.empty()) tries.push_back(Then(from, Remaining(solution_, from)));
      // A toggle the run flipped back counts as worked above; a player would flip it again.
      for (const std::string& label : WorkedSolutionControls(from))
        tries.push_back(Then(from, Remaining(solution_, from, label)));
      tries.push_back(Then(from, Walk("right", kProbeWalkFrames)));
      tries.push_back(Then(from, Walk("left", kProbeWalkFrames)));
      for (const LevelControl& c : controls_) {
        const MoveList worked = Then(Then(from, Work(c)), {Wait(3 * kSecond)});
        tries.push_back(Then(worked, Walk("right", kProbeWalkFrames)));
        tries.push_back(Then(worked, Walk("left", kProbeWalkFrames)));
      }
    };
    std::vector<MoveList> tries;
    ways(prefix, tries);
    // Some controls only answer once the hero stands in the right place (a tutorial's step,
    // a plate): walk there first.
    for (const char* move : {"right", "left"}) ways(Then(prefix, Walk(move, kCrossFrames)), tries);
    for (const MoveList& t : tries) {
      const std::optional<Played> played = PlayList(t);
      if (!played || played->outcome == Outcome::Won) return true;
    }
    return false;
  }

  // The labels of the solution's control steps that `moves` works, each once.
  std::vector<std::string> WorkedSolutionControls(const MoveList& moves) const {
    std::vector<std::string> labels;
    for (std::size_t index : ControlSteps(solution_)) {
      const std::string label = ControlLabel(solution_[index]);
      const bool worked = std::any_of(moves.begin(), moves.end(), [&](const pf::ReplayStep& step) {
        return IsControlStep(step) && ControlLabel(step) == label;
      });
      if (worked && std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    }
    return labels;
  }

  void MustNotWin(const std::string& rule, const std::string& what, const MoveList& moves, int settle = kSettleFrames) {
    const std::optional<Played> played = PlayList(moves, settle);
    if (!played) return;
    if (played->outcome == Outcome::Won) return FailWith(rule, what + " wins", moves);
    MustNotSoftLock(what, moves, *played);
  }

  void MustWin(const std::string& rule, const std::string& what, const MoveList& moves) {
    const std::optional<Played> played = PlayList(moves);
    if (!played) return;
    if (played->outcome != Outcome::Won) FailWith(rule, what + " " + Describe(played->outcome), moves);
    MustNotSoftLock(what, moves, *played);
  }

  void CheckEveryStepCounts() {
    for (std::size_t index : ControlSteps(solution_))
      MustNotWin("step", "the solution without " + ControlLabel(solution_[index]), Without(solution_, index));
  }

  void CheckOrder() {
    const std::vector<std::size_t> slots = ControlSteps(solution_);
    if (slots.size() < 2 || rules_.anyOrder) return;
    std::vector<std::string> labels;
    for (std::size_t s : slots) labels.push_back(ControlLabel(solution_[s]));
    std::vector<std::string> sorted = labels;
    std::sort(sorted.begin(), sorted.end());
    for (std::vector<std::string> allowed : rules_.orders) {
      std::sort(allowed.begin(), allowed.end());
      // A misspelt name would otherwise allow nothing without a word.
      if (allowed != sorted) Fail("header", "an allowed order names other controls than the solution's control steps");
    }
    if (slots.size() <= kMaxOrderedSteps) {
      std::vector<std::size_t> order(slots.size());
      std::iota(order.begin(), order.end(), 0);
      std::vector<std::vector<std::string>> seen{labels};
      while (std::next_permutation(order.begin(), order.end())) {
        std::vector<std::string> named;
        for (std::size_t i : order) named.push_back(labels[i]);
        // A control worked twice makes some orders the same as others.
        if (std::find(seen.begin(), seen.end(), named) != seen.end()) continue;
        seen.push_back(named);
        if (std::find(rules_.orders.begin(), rules_.orders.end(), named) != rules_.orders.end()) continue;
        std::string list;
        for (const std::string& n : named) list += (list.empty() ? "" : ", ") + n;
        MustNotWin("order", "the controls in the order " + list, Reordered(solution_, order));
      }
    }
    MustNotWin("order", "every control within 0.1 s", Together(solution_));
  }

  void CheckPatience() {
    if (rules_.timed) return;
    MustWin("patience", "the solution started " + Seconds(kLateStartFrames) + " late",
            Delayed(solution_, kLateStartFrames));
    MustWin("patience", "the solution with every wait 30 % longer", ScaledWaits(solution_, 1.3));
    MustWin("patience", "the solution with every wait 20 % shorter", ScaledWaits(solution_, 0.8));
  }

  void CheckRandomMoves() {
    for (int i = 0; i < options_.randomRuns; ++i) {
      const std::uint64_t seed = options_.seed * 1000003ULL + static_cast<std::uint64_t>(level_) * 1009ULL + i;
      const MoveList moves = RandomMoves(controls_, seed);
      const std::optional<Played> played = PlayList(moves);
      if (!played) continue;
      ++report_.randomRuns;
      if (played->outcome == Outcome::Won) ++report_.randomWins;
      MustNotSoftLock("random moves (" + DescribeMoves(moves) + ")", moves, *played);
    }
  }

  int level_;
  const LevelCheckOptions& options_;
  LevelPlays& plays_;
  bool gathering_;
  std::string scene_;
  LevelRules rules_;
  MoveList solution_;
  std::vector<LevelControl> controls_;
  std::map<std::string, Played> played_;
  LevelReport report_;
  int saved_ = 0;
};

}  // namespace

LevelReport ExploreLevel(int level, const LevelCheckOptions& options, PlaySlots* slots) {
  std::optional<PlaySlots> own;
  if (!slots) slots = &own.emplace(PlaysAtOnce(options));
  LevelFiles files;
  files.scenes = options.scenes;
  LevelPlays plays(level, files, *slots);
  do Explorer(level, options, plays, true).Run();
  while (plays.PlayWanted());
  return Explorer(level, options, plays, false).Run();
}

int PlaysAtOnce(const LevelCheckOptions& options) {
  return options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string FormatLevelReport(const LevelReport& report) {
  std::ostringstream out;
  out << GameConfig::LevelSceneName(report.level) << ": " << (report.failures.empty() ? "ok" : "FAIL");
  // The first failure of each rule in full; the rest are counted, their move lists saved.
  std::map<std::string, int> more;
  bool first = true;
  for (const LevelFailure& f : report.failures) {
    if (more[f.rule]++ > 0) continue;
    out << (first ? " - " : "; ") << f.rule << ": " << f.what;
    if (!f.moves.empty()) out << " (replay: " << f.moves.string() << ")";
    first = false;
  }
  for (const auto& [rule, count] : more)
    if (count > 1) out << "; " << count - 1 << " more " << rule;
  out.setf(std::ios::fixed);
  out.precision(0);
  const double luck = report.randomRuns > 0 ? 100.0 * report.randomWins / report.randomRuns : 0;
  out << " [luck " << report.randomWins << "/" << report.randomRuns << " = " << luck << " %; solution ";
  out.precision(1);
  out << report.solutionSeconds << " s; " << report.runs << " runs]";
  return out.str();
}

}  // namespace pinfall
