/*
 * Checks a queue of delayed tasks against a hand-driven clock. The fixture gives the queue a
 * lambda that reads `now_`, so a test moves time by assigning `now_` and then calls Pump, which
 * runs the tasks that have come due on the calling thread. Tasks made with Note append their name
 * to `ran_`, and the order of that list is what the tests compare.
 */
#include "engine/services/main_thread_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pf {
namespace {

class ServicesQueue : public ::testing::Test {
 protected:
  double now_ = 0;
  MainThreadQueue queue_{[this] { return now_; }};
  std::vector<std::string> ran_;
  // Copies `what` into the task, because the task runs long after the argument of Note is gone.
  auto Note(std::string what) {
    return [this, what] { ran_.push_back(what); };
  }
};

TEST_F(ServicesQueue, TasksRunWhenDueInDueOrderThenInPostingOrder) {
  queue_.PostAfter(2.0, Note("two"));
  queue_.PostAfter(1.0, Note("one-a"));
  queue_.PostAfter(1.0, Note("one-b"));
  queue_.Post(Note("now"));
  queue_.Pump();
  EXPECT_EQ(ran_, (std::vector<std::string>{"now"}));
  now_ = 1.0;
  queue_.Pump();
  EXPECT_EQ(ran_, (std::vector<std::string>{"now", "one-a", "one-b"}));
  // 1.9 is past the 1.0 tasks but short of 2.0, so this pump must add nothing and the count stays
  // at 3.
  now_ = 1.9;
  queue_.Pump();
  EXPECT_EQ(ran_.size(), 3u);
  now_ = 2.0;
  queue_.Pump();
  EXPECT_EQ(ran_.back(), "two");
  EXPECT_EQ(queue_.pending(), 0u);
}

TEST_F(ServicesQueue, ATaskPostedWhileThePumpRunsWaitsForTheNextPump) {
  queue_.Post([this] {
    ran_.push_back("first");
    queue_.Post(Note("posted inside"));
    queue_.PostAfter(0, Note("posted inside, no delay"));
  });
  queue_.Pump();
  EXPECT_EQ(ran_, (std::vector<std::string>{"first"}));
  queue_.Pump();
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "posted inside", "posted inside, no delay"}));
}

TEST_F(ServicesQueue, WorkerThreadsPostAndTheMainThreadRuns) {
  std::thread::id ranOn;
  std::thread worker([&] { queue_.Post([&] { ranOn = std::this_thread::get_id(); }); });
  worker.join();
  // A default-constructed id belongs to no thread, so this shows that posting alone did not run
  // the task on the worker.
  EXPECT_EQ(ranOn, std::thread::id());
  queue_.Pump();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ServicesQueue, AGuardedTaskDoesNothingOnceItsOwnerIsGone) {
  auto guard = std::make_unique<QueueGuard>();
  queue_.Post(guard->Wrap(Note("owner alive")));
  queue_.Pump();
  queue_.Post(guard->Wrap(Note("owner gone")));
  // The wrapped task is still queued when its guard dies, so the next Pump meets it and must skip
  // its body.
  guard.reset();
  queue_.Pump();
  EXPECT_EQ(ran_, (std::vector<std::string>{"owner alive"}));
}

}  // namespace
}  // namespace pf
