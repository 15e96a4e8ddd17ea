/*
 * Checks which strings count as a web address and what happens when a page is opened. A table of
 * cases drives the predicate directly. The headless engine fixture then calls OpenWebPage and
 * judges it by its return value and the captured log.
 */
#include "engine/platform/web_page.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

struct AddressCase {
  const char* address;
  bool opens;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyPlainWebAddressesAreOpened) {
  EXPECT_EQ(IsWebAddress(GetParam().address), GetParam().opens) << GetParam().address;
}

// A good scheme is not enough: a space or a newline later in the string also refuses it. The last
// case has no scheme at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebAddressTest,
    ::testing::Values(AddressCase{"https://play.example.com/store/apps/details?id=com.pinfall.game", true},
                      AddressCase{"http://localhost:8080/page", true}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false}, AddressCase{"https://example.com/a b", false},
                      AddressCase{"https://example.com/\n--flag", false}, AddressCase{"", false},
                      AddressCase{"com.pinfall.game", false}));

class WebPageTest : public test::TestEngine {};  // headless: nothing reaches a browser

TEST_F(WebPageTest, ARefusedAddressIsLoggedWithThePageItWasMeantToBe) {
  LogCapture log;
  EXPECT_FALSE(OpenWebPage("file:///etc/passwd", "the privacy policy"));
  EXPECT_TRUE(log.Contains("not opening \"file:///etc/passwd\": the privacy policy must be an http(s) address"));
  // The refusal message says "not opening", followed by a quote, so it cannot match this text by
  // accident.
  EXPECT_FALSE(log.Contains("open file:"));
  EXPECT_TRUE(OpenWebPage("https://example.com/policy", "the privacy policy"));
  EXPECT_TRUE(log.Contains("open https://example.com/policy"));
}

}  // namespace
}  // namespace pf
