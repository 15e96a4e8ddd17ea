/*
 * Checks how settings are read from a base JSON file with an optional override merged over it, and
 * what a bad file or value leads to. The tests write small files into a temporary folder for Load,
 * or hand text and a file name straight to Parse, then read values by dotted path with a fallback.
 * Where a LogCapture is created decides whether the messages of the load or those of the reads are
 * examined. The final test reads the shipped config.json instead.
 */
#include "engine/services/service_config.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

TEST(ServicesConfig, TheOverrideReplacesSingleKeysAndKeepsTheirSiblings) {
  test::TempDir dir;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Load opens it.
  std::ofstream(dir.path() / "base.json")
      << R"({"ads": {"sdkKey": "k", "rewarded": {"loadSeconds": 1, "adUnitId": "a"}},
                                               "storePagePrefix": "theirs"})";
  std::ofstream(dir.path() / "over.json")
      << R"({"ads": {"rewarded": {"loadSeconds": 7}}, "deviceReport": {"endpoint": "https://x"}})";
  LogCapture log;
  const ServiceConfig config = ServiceConfig::Load(dir.path() / "base.json", dir.path() / "over.json");
  // The merge goes key by key at each depth: loadSeconds goes from 1 to 7 while adUnitId, its
  // sibling in the same object, keeps "a".
  EXPECT_EQ(config.Number("ads.rewarded.loadSeconds", 0), 7);
  EXPECT_EQ(config.Text("ads.rewarded.adUnitId"), "a");
  EXPECT_EQ(config.Text("ads.sdkKey"), "k");
  EXPECT_EQ(config.Text("deviceReport.endpoint"), "https://x");
  EXPECT_EQ(config.Text("storePagePrefix"), "theirs");
  EXPECT_TRUE(log.Contains("over.json"));  // the player is told their file was used
}

TEST(ServicesConfig, AMissingOverrideIsNormalAndAMissingBaseFileIsReported) {
  test::TempDir dir;
  std::ofstream(dir.path() / "base.json") << R"({"analytics": {"checkSeconds": 2}})";
  {
    // The block ends this capture before the next one starts, so the warning count covers just the
    // load with the absent override.
    LogCapture log;
    const ServiceConfig config = ServiceConfig::Load(dir.path() / "base.json", dir.path() / "absent.json");
    EXPECT_EQ(config.Number("analytics.checkSeconds", 0), 2);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
  }
  LogCapture log;
  const ServiceConfig config = ServiceConfig::Load(dir.path() / "absent.json", {});
  // 0.25 has an exact binary form, so comparing doubles with EXPECT_EQ is sound here.
  EXPECT_EQ(config.Number("analytics.checkSeconds", 0.25), 0.25);
  EXPECT_TRUE(log.Contains("absent.json not found"));
}

TEST(ServicesConfig, ValuesOfTheWrongKindOrRangeAnswerTheFallbackAndNameTheFileAndPath) {
  // Parsing comes before the capture, so the six messages counted below come from the reads.
  const ServiceConfig config = ServiceConfig::Parse(
      R"({"a": {"text": 3, "number": "x", "odds": 1.5, "flag": "yes", "whole": 2.5, "list": ["p", 4]}})", "my.json");
  LogCapture log;
  EXPECT_EQ(config.Text("a.text", "fallback"), "fallback");
  EXPECT_EQ(config.Number("a.number", 1), 1);
  // An out-of-range number is replaced, not clamped: 1.5 against the range 0 to 1 gives the
  // fallback 0.5, not 1.
  EXPECT_EQ(config.Number("a.odds", 0.5, 0, 1), 0.5);
  EXPECT_TRUE(config.Flag("a.flag", true));
  // A fraction is not rounded for an integer read: 2.5 gives 9, neither 2 nor 3.
  EXPECT_EQ(config.Integer("a.whole", 9), 9);
  // A bad list entry is dropped by itself. The 4 goes and "p" stays, so one wrong entry does not
  // empty the list.
  EXPECT_EQ(config.TextList("a.list"), (std::vector<std::string>{"p"}));
  EXPECT_EQ(log.Count("my.json: \"a."), 6);
  // Secrets live here too: a refused value is described by its kind, never echoed.
  EXPECT_FALSE(log.Contains("\"x\""));
  // Absent keys are normal and quiet.
  log.Clear();
  EXPECT_EQ(config.Text("a.absent", "d"), "d");
  EXPECT_EQ(config.Text("nothing.here.at.all", "d"), "d");
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST(ServicesConfig, AFileThatIsNotAnObjectIsIgnoredWithAMessage) {
  LogCapture log;
  // The text is cut short and would be an array even if completed. The caller gets a usable, empty
  // configuration instead of an exception.
  const ServiceConfig config = ServiceConfig::Parse("[1, 2", "broken.json");
  EXPECT_FALSE(config.Has("anything"));
  EXPECT_TRUE(log.Contains("broken.json is not a JSON object"));
}

// Builds valid JSON of an exact depth: 3 gives "[[[]]]". The parentheses matter, since braces
// would select the initializer-list constructor and make a two-character string.
std::string NestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One way to spoil a settings file. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct BadFileCase {
  const char* name;
  // A plain function pointer, so the lambdas given for it must not capture anything. They work on
  // the two paths they receive.
  void (*make)(const std::filesystem::path& base, const std::filesystem::path& over);
  const char* warning;
};

class BadSettingsFile : public ::testing::TestWithParam<BadFileCase> {};

// Each of these once ended the game at every start (an exception from the stream, or the
// stack used up by the merge).
TEST_P(BadSettingsFile, IsIgnoredWithAWarningAndTheGameStarts) {
  test::TempDir dir;
  const auto base = dir.path() / "base.json", over = dir.path() / "over.json";
  // A good base file is written first, so a case that spoils the override can leave it alone and a
  // case that spoils the base has to replace it.
  std::ofstream(base) << R"({"analytics": {"checkSeconds": 2}})";
  GetParam().make(base, over);
  LogCapture log;
  const ServiceConfig config = ServiceConfig::Load(base, over);
  EXPECT_TRUE(log.Contains(GetParam().warning)) << GetParam().warning;
  // Accepts both outcomes: 2 when the base file was read, 0 when it was the spoiled one. The main
  // point is that Load returned at all.
  EXPECT_LE(config.Number("analytics.checkSeconds", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    ServicesConfig, BadSettingsFile,
    ::testing::Values(BadFileCase{"OverrideIsAFolder",
                                  [](const auto&, const auto& over) { std::filesystem::create_directory(over); },
                                  "over.json cannot be read (it is a folder)"},
                      BadFileCase{"BaseIsAFolder",
                                  [](const auto& base, const auto&) {
                                    // The file has to go first, because a directory cannot be
                                    // created at a path that a regular file occupies.
                                    std::filesystem::remove(base);
                                    std::filesystem::create_directory(base);
                                  },
                                  "base.json cannot be read (it is a folder)"},
                      BadFileCase{"OverrideNestedVeryDeep",
                                  [](const auto&, const auto& over) {
                                    // 87000 levels make 174000 brackets, far past the limit, so
                                    // code that recursed once per level would need a very deep
                                    // stack.
                                    std::ofstream(over) << "{\"analytics\": " << NestedArrays(87000) << "}";
                                  },
                                  "over.json nests deeper than 64 levels"},
                      BadFileCase{"BaseNestedJustTooDeep",
                                  [](const auto& base, const auto&) {
                                    // The two enclosing objects count as levels too: 2 + 64 arrays
                                    // = 66, which is over 64.
                                    std::ofstream(base)
                                        << "{\"analytics\": {\"checkSeconds\": 2, \"x\": " << NestedArrays(64) << "}}";
                                  },
                                  "base.json nests deeper than 64 levels"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(ServicesConfig, ASettingsFileAtTheDepthLimitIsRead) {
  // Two objects plus kMaxDepth - 2 arrays land exactly on the limit, for example 2 + 62 = 64. This
  // pins the comparison as "deeper than", so a file at the limit still loads.
  const ServiceConfig config =
      ServiceConfig::Parse("{\"a\": {\"n\": 1, \"x\": " + NestedArrays(ServiceConfig::kMaxDepth - 2) + "}}", "f");
  EXPECT_EQ(config.Integer("a.n", 0), 1);
}

TEST(ServicesConfig, ASectionOfTheWrongKindIsReportedOnceWithTheFileItCameFrom) {
  test::TempDir dir;
  std::ofstream(dir.path() / "base.json") << R"({"ads": {"sdkKey": "k"}, "purchases": {"platform": "LinuxPlayer"}})";
  // The number 5 replaces the whole "ads" object in the merge, so the base file's sdkKey can no
  // longer be reached and its read below gives the fallback.
  std::ofstream(dir.path() / "over.json") << R"({"ads": 5, "purchases": {"platform": "Toaster"}})";
  const ServiceConfig config = ServiceConfig::Load(dir.path() / "base.json", dir.path() / "over.json");
  LogCapture log;
  EXPECT_EQ(config.Text("ads.sdkKey", "d"), "d");
  EXPECT_EQ(config.Number("ads.banner.loadSeconds", 3), 3);
  // Two reads passed through the bad section, yet it is reported once, under the name of the file
  // that supplied the 5.
  EXPECT_EQ(log.Count("over.json: \"ads\" should be an object, found a number"), 1);
  // The origin is tracked per key, not per section. Both files have "purchases", but platform was
  // set by the override, while a key that neither file holds is put down to the base file.
  EXPECT_EQ(config.Origin("purchases.platform"), (dir.path() / "over.json").string());
  EXPECT_EQ(config.Origin("purchases.other"), (dir.path() / "base.json").string());
}

TEST(ServicesConfig, ObjectKeysComeInTheOrderTheFileListsThem) {
  const ServiceConfig config = ServiceConfig::Parse(R"({"p": {"zeta": {}, "alpha": {}, "mid": {}}})", "f");
  // The keys are deliberately out of alphabetical order: a container that sorts its keys would
  // give alpha, mid, zeta and fail here.
  EXPECT_EQ(config.Keys("p"), (std::vector<std::string>{"zeta", "alpha", "mid"}));
}

// The shipped file is outside data the game trusts; its values must have the forms the
// services expect, or ads and attribution silently stop working.
TEST(ServicesConfig, TheShippedConfigurationHoldsValuesOfTheDocumentedForms) {
  // No override is passed, so the result depends on the source tree's file alone.
  const ServiceConfig config = ServiceConfig::Load(std::filesystem::path(PINFALL_SOURCE_ASSETS) / "config.json", {});
  // regex_match must cover the whole text, so this demands exactly 86 characters; a longer key
  // that merely contains such a run fails.
  EXPECT_TRUE(std::regex_match(config.Text("ads.sdkKey"), std::regex("[A-Za-z0-9_-]{86}")));
  for (const char* unit :
       {"ads.rewarded.adUnitId", "ads.interstitial.adUnitId", "ads.banner.adUnitId", "ads.appOpen.adUnitId"})
    EXPECT_TRUE(std::regex_match(config.Text(unit), std::regex("[0-9a-f]{16}"))) << unit;
  EXPECT_FALSE(config.Text("ads.mediationName").empty());
  const std::vector<std::string> moments = config.Keys("attribution.tokens");
  // Adding or removing a token in the shipped file means changing this count as well. It also
  // keeps the loop below from passing on an empty list.
  EXPECT_EQ(moments.size(), 12u);
  for (const std::string& moment : moments)
    EXPECT_TRUE(std::regex_match(config.Text("attribution.tokens." + moment), std::regex("[a-z0-9]{6}"))) << moment;
  for (const char* product :
       {"remove_ads", "product_1000_coin", "product_2500_coin", "product_5000_coin", "product_8000_coin"})
    EXPECT_FALSE(config.Text(std::string("purchases.products.") + product + ".price").empty()) << product;
  // Nothing leaves the machine unless someone sets an endpoint.
  EXPECT_EQ(config.Text("deviceReport.endpoint", "unset"), "");
}

}  // namespace
}  // namespace pf
