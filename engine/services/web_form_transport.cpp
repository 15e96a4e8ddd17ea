/*
 * Sends url-encoded forms over libcurl from one worker thread and reports each outcome through the
 * main-thread queue. PostForm checks the URL, encodes the body and queues a job; WorkerLoop takes
 * jobs in order, runs Perform on each and posts the result. The job list, the busy count and the
 * stop flag are shared under mutex_, while the abort flag is atomic because libcurl's progress
 * callback reads it in the middle of a transfer. The destructor joins the worker, which may still
 * post a last result, so the queue has to be alive until then.
 */
#include "engine/services/web_form_transport.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/assert.h"
#include "engine/platform/paths.h"
#include "engine/services/main_thread_queue.h"

namespace pf {
namespace {

constexpr std::size_t kBodyLimit = 64 * 1024;

// libcurl's global set-up must come before its other use across threads, so PostForm runs this
// before it makes a handle or starts the worker; call_once makes repeats harmless.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool IsLoopbackHost(std::string host) {
  host = Lower(std::move(host));
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  // An IPv6 host comes out of a URL in brackets, which inet_pton does not accept: "[::1]" becomes
  // "::1".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

struct UrlParts {
  std::string scheme;
  std::string host;
};

// Fails on text libcurl cannot parse, which includes a URL without a scheme, since no default
// scheme is asked for. On failure `out` may be partly filled.
bool ParseUrl(std::string_view url, UrlParts& out) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  if (!handle) return false;
  const std::string text(url);
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  const auto part = [&](CURLUPart which, std::string& value) {
    char* raw = nullptr;
    if (curl_url_get(handle.get(), which, &raw, 0) != CURLUE_OK || !raw) return false;
    value = raw;
    curl_free(raw);
    return true;
  };
  if (!part(CURLUPART_SCHEME, out.scheme) || !part(CURLUPART_HOST, out.host)) return false;
  out.scheme = Lower(out.scheme);
  return !out.host.empty();
}

// Names and values are escaped separately, so a '&' or '=' inside them cannot be taken for a
// separator: {a, "1 2"} and {b, "x&y"} give "a=1%202&b=x%26y".
std::string UrlEncode(CURL* curl, const std::vector<WebFormField>& fields) {
  std::string body;
  for (const WebFormField& f : fields) {
    if (!body.empty()) body += '&';
    for (const std::string* part : {&f.name, &f.value}) {
      char* escaped = curl_easy_escape(curl, part->c_str(), static_cast<int>(part->size()));
      if (escaped) body += escaped;
      curl_free(escaped);
      if (part == &f.name) body += '=';
    }
  }
  return body;
}

// Claims the whole chunk even when part of it is dropped, because libcurl treats a smaller count
// as a write error and fails the transfer. With 65000 bytes held and 1000 arriving, 536 are kept
// and 1000 returned.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t bytes = size * count;
  if (body->size() < kBodyLimit) body->append(data, std::min(bytes, kBodyLimit - body->size()));
  return bytes;
}

// A nonzero answer makes libcurl end the transfer, which is how the destructor cuts a request
// short.
int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

WebFormTransport::WebFormTransport(MainThreadQueue& results)
    : results_(results), userAgent_(Paths::ApplicationName()) {}

WebFormTransport::~WebFormTransport() {
  {
    // The flag is set under the lock so that the worker cannot miss it between testing its wait
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  abort_ = true;
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool WebFormTransport::IsAllowedUrl(std::string_view url, std::string* why) {
  UrlParts parts;
  const auto refuse = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (!ParseUrl(url, parts)) return refuse("not a valid URL");
  if (parts.scheme == "https") return true;
  if (parts.scheme == "http") {
    if (IsLoopbackHost(parts.host)) return true;
    return refuse("plain HTTP is only allowed to this machine's loopback address; use https");
  }
  return refuse("only https URLs are allowed");
}

void WebFormTransport::PostForm(std::string url, const std::vector<WebFormField>& fields, double timeoutSeconds,
                                std::function<void(const WebFormResult&)> done) {
  std::string why;
  if (!IsAllowedUrl(url, &why)) {
    WebFormResult refused;
    refused.error = "request refused: " + why;
    // A refusal also goes through the queue, so the caller meets one kind of callback whether or
    // not the request was sent.
    results_.Post([done = std::move(done), refused] {
      if (done) done(refused);
    });
    return;
  }
  GlobalInit();
  UrlParts parts;
  ParseUrl(url, parts);
  Job job;
  {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    PF_ASSERT(curl != nullptr, "libcurl could not make a handle (out of memory)");
    job.body = UrlEncode(curl.get(), fields);
  }
  job.url = std::move(url);
  // libcurl reads a timeout of 0 as no limit, so the lower bound keeps it at 1 ms or more; the
  // upper bound is ten minutes.
  job.timeoutMs = static_cast<long>(std::clamp(timeoutSeconds, 0.001, 600.0) * 1000.0);
  job.loopback = IsLoopbackHost(parts.host);
  job.done = std::move(done);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ++busy_;
    // The worker starts with the first accepted job, so a run that sends nothing has no extra
    // thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  }
  wake_.notify_one();
}

void WebFormTransport::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    WebFormResult result = Perform(job);
    // The result is posted before busy_ goes down, so when WaitUntilIdle sees zero the results are
    // already in the queue.
    results_.Post([done = std::move(job.done), result = std::move(result)] {
      if (done) done(result);
    });
    {
      std::lock_guard lock(mutex_);
      --busy_;
    }
    idle_.notify_all();
  }
}

WebFormResult WebFormTransport::Perform(const Job& job) {
  WebFormResult result;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    result.error = "libcurl could not make a handle";
    return result;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, job.url.c_str());
  // Repeats the scheme rule inside libcurl, so plain HTTP is possible only for a job marked as
  // loopback.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, job.loopback ? "http,https" : "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, job.timeoutMs);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, job.timeoutMs);
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
  // libcurl keeps this pointer without copying the data, so job.body must stay unchanged until the
  // transfer ends.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, job.body.c_str());
  curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent_.c_str());
  // A proxy from the environment must not see traffic meant for this machine.
  if (job.loopback) curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CollectBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &result.body);
  // libcurl leaves the progress callback uncalled unless this is switched off.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &abort_);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  sent_.fetch_add(1);
  const CURLcode code = curl_easy_perform(h);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
  if (code != CURLE_OK) {
    result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    return result;
  }
  // Redirects are not followed, so a 3xx answer means the form never reached its
  // receiver: only 2xx counts as delivered.
  if (result.status < 200 || result.status >= 300) {
    result.error = "HTTP " + std::to_string(result.status);
    if (result.status >= 300 && result.status < 400)
      result.error += " (a redirect, which is not followed: not delivered)";
    return result;
  }
  result.ok = true;
  return result;
}

bool WebFormTransport::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, timeout, [&] { return busy_ == 0; });
}

}  // namespace pf
