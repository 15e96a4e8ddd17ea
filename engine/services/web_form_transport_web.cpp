// The browser build sends no web forms: a page may only post to another site that agrees
// to it (CORS), and the device report's endpoint is set per deployment, so the report is
// off in the browser and every request is answered as refused, on the main thread in a
// later frame, as on the desktop. docs/services.md says so.
#include "engine/services/main_thread_queue.h"
#include "engine/services/web_form_transport.h"

namespace pf {

WebFormTransport::WebFormTransport(MainThreadQueue& results) : results_(results) {}

WebFormTransport::~WebFormTransport() = default;

bool WebFormTransport::IsAllowedUrl(std::string_view, std::string* why) {
  if (why) *why = "the browser build sends no web forms";
  return false;
}

void WebFormTransport::PostForm(std::string url, const std::vector<WebFormField>&, double,
                                std::function<void(const WebFormResult&)> done) {
  std::string why;
  IsAllowedUrl(url, &why);
  WebFormResult refused;
  refused.error = "request refused: " + why;
  results_.Post([done = std::move(done), refused] {
    if (done) done(refused);
  });
}

bool WebFormTransport::WaitUntilIdle(std::chrono::milliseconds) { return true; }

}  // namespace pf
