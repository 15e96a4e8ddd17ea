// Fuzz target for the settings parser: any bytes as config.json, laid over the shipped
// settings and asked for values of every kind, must give values or warnings, never a
// crash. Run with a large -max_len so documents deep enough to exhaust a recursive walk
// are within reach.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/service_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pf::ServiceConfig config = pf::ServiceConfig::Parse(R"({"ads": {"sdkKey": "k", "rewarded": {"loadSeconds": 1}},
                                                          "purchases": {"products": ["a", "b"]}})",
                                                      "base.json");
  config.Overlay(pf::ServiceConfig::Parse(text, "config.json"));
  for (const char* path : {"ads", "ads.sdkKey", "ads.rewarded.loadSeconds", "purchases.products", "a", "a.b.c"}) {
    (void)config.Has(path);
    (void)config.Text(path);
    (void)config.Number(path, 0, -1, 1);
    (void)config.Integer(path, 0);
    (void)config.Flag(path, false);
    (void)config.Keys(path);
    (void)config.TextList(path);
    (void)config.Origin(path);
  }
  return 0;
}
