#include "app/level_check_slots.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace pinfall {

PlaySlots::PlaySlots(int count) {
  int ends[2];
  if (pipe(ends) != 0) return;
  // Every worker polls the same pipe, so two may wake for one byte: the loser's read must
  // come back empty rather than wait.
  if (fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0) {
    close(ends[0]);
    close(ends[1]);
    return;
  }
  read_ = ends[0];
  write_ = ends[1];
  for (int i = 0; i < std::max(1, count); ++i) Give();
}

PlaySlots::~PlaySlots() {
  if (read_ >= 0) close(read_);
  if (write_ >= 0) close(write_);
}

bool PlaySlots::TryTake() {
  char slot = 0;
  return read_ >= 0 && read(read_, &slot, 1) == 1;
}

void PlaySlots::Give() {
  const char slot = 1;
  if (write_ >= 0) {
    // A slot is one byte, far below what a pipe holds, so the write cannot block.
    [[maybe_unused]] const ssize_t written = write(write_, &slot, 1);
  }
}

}  // namespace pinfall
