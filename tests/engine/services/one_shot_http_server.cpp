/*
 * Runs a one-connection HTTP server on a background thread for tests. The constructor binds and
 * listens before it starts the thread, so a client may connect as soon as the object exists. Serve
 * accepts, reads one request, publishes it under `mutex_`, signals, and then answers or holds the
 * line. WaitForRequest returns at that signal, while Request joins the thread and so waits for the
 * whole exchange.
 */
#include "tests/engine/services/one_shot_http_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace pf::test {
namespace {

void SetTimeout(int socket, int seconds) {
  timeval tv{};
  tv.tv_sec = seconds;
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Answers 0 when neither spelling is found, so a request without a body is complete at its blank
// line. The 15 skips the header name and its colon; strtoul then skips the space and stops at the
// first non-digit.
std::size_t ContentLength(const std::string& headers) {
  for (const char* name : {"Content-Length:", "content-length:"}) {
    const std::size_t at = headers.find(name);
    if (at != std::string::npos) return static_cast<std::size_t>(std::strtoul(headers.c_str() + at + 15, nullptr, 10));
  }
  return 0;
}

}  // namespace

OneShotHttpServer::OneShotHttpServer(std::string response, int limitSeconds)
    : response_(std::move(response)), limitSeconds_(limitSeconds) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_GE(listener_, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
  address.sin_port = 0;
  EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(listen(listener_, 1), 0);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  SetTimeout(listener_, limitSeconds_);  // accept gives up after the limit
  thread_ = std::thread([this] { Serve(); });
}

OneShotHttpServer::~OneShotHttpServer() {
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

void OneShotHttpServer::Serve() {
  const int client = accept(listener_, nullptr, nullptr);
  if (client < 0) return;
  SetTimeout(client, limitSeconds_);
  std::string data;
  char buffer[4096];
  std::size_t headerEnd = std::string::npos;
  for (;;) {
    if (headerEnd == std::string::npos) headerEnd = data.find("\r\n\r\n");
    // The 4 is the length of the blank-line marker. With headers ending at offset 100 and a
    // Content-Length of 20, reading stops once 124 bytes are in.
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + ContentLength(data.substr(0, headerEnd)))
      break;
    const ssize_t got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  {
    std::lock_guard lock(mutex_);
    request_ = data;
    received_ = true;
  }
  receivedSignal_.notify_all();
  if (!response_.empty()) {
    // MSG_NOSIGNAL turns a client that has already hung up into a failed send instead of a SIGPIPE
    // that would end the test process.
    send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
  } else {
    // Hold the line until the client hangs up (its own timeout) or the limit passes.
    while (recv(client, buffer, sizeof buffer, 0) > 0) {
    }
  }
  close(client);
}

bool OneShotHttpServer::WaitForRequest() {
  std::unique_lock lock(mutex_);
  return receivedSignal_.wait_for(lock, std::chrono::seconds(limitSeconds_), [this] { return received_; });
}

std::string OneShotHttpServer::Request() {
  // After the join no other thread writes `request_`, so it is read without the lock. A second
  // call finds the thread no longer joinable and returns the same text.
  if (thread_.joinable()) thread_.join();
  return request_;
}

}  // namespace pf::test
