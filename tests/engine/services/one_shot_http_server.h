// OneShotHttpServer: a test's stand-in for a web endpoint on 127.0.0.1. It accepts one
// connection on a port of its own, reads one request (headers and body) and answers it
// with a fixed response, or, told not to answer, holds the connection until the client
// gives up. Every blocking call has a time limit, so a broken client fails the test
// instead of hanging it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace pf::test {

class OneShotHttpServer {
 public:
  /// Starts listening. With an empty `response` the request is read and never answered.
  explicit OneShotHttpServer(std::string response, int limitSeconds = 5);
  ~OneShotHttpServer();
  OneShotHttpServer(const OneShotHttpServer&) = delete;
  OneShotHttpServer& operator=(const OneShotHttpServer&) = delete;

  int port() const { return port_; }
  /// Waits for the exchange to end and returns the raw request ("" if none came in time).
  std::string Request();
  /// Waits until a whole request has been read (true) or the limit passed (false); the
  /// connection may still be open.
  bool WaitForRequest();

 private:
  void Serve();

  std::string response_;
  int limitSeconds_;
  int listener_ = -1;
  int port_ = 0;
  std::string request_;
  bool received_ = false;
  std::mutex mutex_;
  std::condition_variable receivedSignal_;
  std::thread thread_;
};

}  // namespace pf::test
