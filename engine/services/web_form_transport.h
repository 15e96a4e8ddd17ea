// WebFormTransport: sends small web forms (the device report) without holding up a
// frame. A request goes to a worker thread that performs it with libcurl, with a time
// limit; its result is posted to the main-thread queue, so the caller's callback runs
// on the main thread in a later frame. Only HTTPS is spoken, except to this machine's
// loopback address, where plain HTTP serves local test servers; anything else is
// refused before any connection is made.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pf {

class MainThreadQueue;

/// One form field. Sent url-encoded, in the order given.
struct WebFormField {
  std::string name;
  std::string value;
};

/// How a request ended.
struct WebFormResult {
  /// Sent and answered with a 2xx status: a redirect is not followed, so it is a failure.
  bool ok = false;
  /// The HTTP status, or 0 when no answer came.
  long status = 0;
  /// What went wrong (empty when ok): a refusal, a network error, a timeout or "HTTP <status>".
  std::string error;
  /// The answer's body, cut at 64 KiB.
  std::string body;
};

/// Posts forms from a worker thread. Owned by the service hub; the queue must outlive it.
class WebFormTransport {
 public:
  explicit WebFormTransport(MainThreadQueue& results);
  /// Stops at once: a request in progress is aborted, waiting ones are dropped unanswered.
  ~WebFormTransport();
  WebFormTransport(const WebFormTransport&) = delete;
  WebFormTransport& operator=(const WebFormTransport&) = delete;

  /// Posts `fields` to `url` as application/x-www-form-urlencoded, giving up after
  /// `timeoutSeconds`. `done` runs on the main thread. A URL that IsAllowedUrl refuses
  /// is answered with its reason and never contacted. Main thread only.
  void PostForm(std::string url, const std::vector<WebFormField>& fields, double timeoutSeconds,
                std::function<void(const WebFormResult&)> done);

  /// True for an https URL, or an http URL whose host is a loopback address (127.0.0.0/8,
  /// ::1 or "localhost"). Otherwise false, with the reason in `why` if given.
  static bool IsAllowedUrl(std::string_view url, std::string* why = nullptr);

  /// Blocks until no request is waiting or in progress and every result has been posted
  /// to the queue, or until `timeout`. For tests and orderly shutdown.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);
  /// Requests handed to the network so far (refused ones are not counted).
  int requestsSent() const { return sent_.load(); }

 private:
  struct Job {
    std::string url;
    std::string body;
    long timeoutMs;
    bool loopback;
    std::function<void(const WebFormResult&)> done;
  };
  void WorkerLoop();
  WebFormResult Perform(const Job& job);

  MainThreadQueue& results_;
  const std::string userAgent_;  // read on the worker: fixed at construction
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  int busy_ = 0;  // jobs waiting or running, under mutex_
  bool stopping_ = false;
  std::atomic<bool> abort_{false};
  std::atomic<int> sent_{0};
  std::thread worker_;
};

}  // namespace pf
