// PlaySlots: how many plays of the level check run at once, across all of its worker
// processes. A pipe holds one byte per free slot: a process takes a byte before it forks a
// play and puts it back once that play has ended, so the plays of every worker share the
// cores between them and a long level can use every core once the others are done. Made
// before the workers fork, so that they all share the one pipe.
#pragma once

namespace pinfall {

class PlaySlots {
 public:
  /// `count` slots (at least one).
  explicit PlaySlots(int count);
  ~PlaySlots();
  PlaySlots(const PlaySlots&) = delete;
  PlaySlots& operator=(const PlaySlots&) = delete;

  /// False when the pipe could not be made: a taker then runs one play at a time.
  bool ok() const { return read_ >= 0; }
  /// What to poll for a slot coming free.
  int fd() const { return read_; }
  /// Takes a slot if one is free now; never waits.
  bool TryTake();
  /// Puts a taken slot back.
  void Give();

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace pinfall
