/*
 * Tests posting forms over HTTP from a worker thread, with the answers handed back on the main
 * thread. Post queues a request on the hub's transport, a one-shot local server plays the
 * receiver, and Deliver waits for the worker and then steps one frame, which runs the callback
 * that fills results_. Refused addresses, error statuses, timeouts and shutdown during a request
 * are covered as well.
 */
#include "engine/services/web_form_transport.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/log.h"
#include "tests/engine/services/one_shot_http_server.h"
#include "tests/engine/services/services_test_support.h"

namespace pf {
namespace {

using namespace std::chrono_literals;

// Content-Length has to match the two bytes of "ok"; a larger number would leave the client
// waiting for more.
constexpr const char* kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

class DeviceReportTransport : public test::ServicesTest {
 protected:
  // Looked up on each call, because Restart destroys the hub that owns the transport.
  WebFormTransport& web() { return hub().web(); }
  void Post(const std::string& url, std::vector<WebFormField> fields, double timeout = 5) {
    web().PostForm(url, std::move(fields), timeout, [this](const WebFormResult& r) { results_.push_back(r); });
  }
  // The worker is done and its result is in the queue; one frame delivers it.
  void Deliver() {
    // A failed wait leaves Deliver but not the test, which is why callers check the size of
    // results_ before they index it.
    ASSERT_TRUE(web().WaitUntilIdle(10s));
    EXPECT_TRUE(results_.empty()) << "results must wait for the main thread's frame";
    Step();
  }
  std::vector<WebFormResult> results_;
};

TEST_F(DeviceReportTransport, OnlyHttpsOrPlainHttpToThisMachineIsAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  };
  for (const Case& c :
       {Case{"https://reports.example.com/device", true}, Case{"HTTPS://Example.com", true},
        Case{"https://127.0.0.1:8443/x", true}, Case{"http://127.0.0.1:8080/report", true},
        Case{"http://127.45.6.7/", true}, Case{"http://localhost:9/", true}, Case{"http://[::1]:8080/", true},
        Case{"http://user@127.0.0.1/", true}, Case{"http://reports.example.com/device", false},
        Case{"http://10.0.0.1/", false}, Case{"http://127.0.0.1.example.com/", false}, Case{"http://[::2]/", false},
        Case{"ftp://127.0.0.1/", false}, Case{"file:///etc/passwd", false}, Case{"127.0.0.1:8080/report", false},
        Case{"", false}, Case{"not a url", false}}) {
    std::string why;
    EXPECT_EQ(WebFormTransport::IsAllowedUrl(c.url, &why), c.allowed) << c.url;
    // The reason must be filled in exactly when the address is refused, so an allowed one leaves
    // it empty.
    EXPECT_EQ(why.empty(), c.allowed) << c.url;
  }
}

TEST_F(DeviceReportTransport, AFormIsPostedUrlEncodedInFieldOrderAndAnsweredOnTheMainThread) {
  test::OneShotHttpServer server(kOk);
  Post(Str("http://127.0.0.1:", server.port(), "/report"), {{"package", "com.pinfall.game"}, {"DeviceID", "a b&c=d"}});
  const std::string request = server.Request();
  Deliver();
  // rfind with position 0 can match only at the start, so this is a "starts with" test.
  EXPECT_EQ(request.rfind("POST /report HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos) << request;
  // The body begins 4 characters past the start of the blank-line marker. In the value the space
  // becomes %20, & becomes %26 and = becomes %3D; left bare, the & would start a second field.
  EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "package=com.pinfall.game&DeviceID=a%20b%26c%3Dd");
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_TRUE(results_[0].ok);
  EXPECT_EQ(results_[0].status, 200);
  EXPECT_EQ(results_[0].body, "ok");
  EXPECT_EQ(results_[0].error, "");
  EXPECT_EQ(web().requestsSent(), 1);
}

struct UndeliveredCase {
  const char* name;
  const char* response;
  long status;
  // Compared as a prefix, so the message may go on after it.
  const char* error;
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class UndeliveredAnswer : public DeviceReportTransport, public ::testing::WithParamInterface<UndeliveredCase> {};

TEST_P(UndeliveredAnswer, IsAFailureWithTheStatusInTheError) {
  test::OneShotHttpServer server(GetParam().response);
  Post(Str("http://127.0.0.1:", server.port(), "/"), {{"k", "v"}});
  server.Request();
  Deliver();
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_FALSE(results_[0].ok);
  EXPECT_EQ(results_[0].status, GetParam().status);
  EXPECT_EQ(results_[0].error.rfind(GetParam().error, 0), 0u) << results_[0].error;
}

INSTANTIATE_TEST_SUITE_P(
    WebForm, UndeliveredAnswer,
    ::testing::Values(
        UndeliveredCase{"ServerError",
                        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", 500,
                        "HTTP 500"},
        // Nothing follows the redirect, so nothing reached the receiver.
        UndeliveredCase{
            "Redirect",
            "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
            302, "HTTP 302 (a redirect"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(DeviceReportTransport, AnEndpointThatNeverAnswersEndsInATimeout) {
  test::OneShotHttpServer server("");
  // 0.3 s is well inside the 10 s that Deliver waits, so the transport's own timeout ends the
  // request.
  Post(Str("http://127.0.0.1:", server.port(), "/"), {{"k", "v"}}, 0.3);
  Deliver();
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_FALSE(results_[0].ok);
  // Status 0 means that no HTTP status was received, which tells a timeout from an answer such as
  // 500.
  EXPECT_EQ(results_[0].status, 0);
  EXPECT_NE(results_[0].error.find("timed out"), std::string::npos) << results_[0].error;
  // The form did arrive, so a timeout does not prove that the receiver got nothing.
  EXPECT_NE(server.Request().find("k=v"), std::string::npos);
}

TEST_F(DeviceReportTransport, ARefusedUrlIsNeverContactedAndTheRefusalArrivesOnAFrame) {
  Post("http://reports.example.com/device", {{"DeviceID", "x"}});
  // The callback must not run inside PostForm even when the refusal is known at once, so callers
  // see one order of events for every outcome.
  EXPECT_TRUE(results_.empty());
  Step();
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_FALSE(results_[0].ok);
  EXPECT_NE(results_[0].error.find("refused"), std::string::npos);
  EXPECT_EQ(web().requestsSent(), 0);
}

TEST_F(DeviceReportTransport, EndingTheGameWhileARequestHangsDoesNotWaitForItsTimeout) {
  test::OneShotHttpServer server("");
  Post(Str("http://127.0.0.1:", server.port(), "/"), {{"k", "v"}}, 600);
  // Without this wait the restart could come before the request was sent, and the test would not
  // exercise an abort in progress.
  ASSERT_TRUE(server.WaitForRequest());  // the request is on the wire...
  Restart();                             // ...and the hub with its worker goes: an abort, not a 600 s wait
  // The pending callback is dropped, not called with an error, so ending the engine does not call
  // back into its users.
  EXPECT_TRUE(results_.empty());
  EXPECT_NE(server.Request().find("k=v"), std::string::npos);
}

}  // namespace
}  // namespace pf
