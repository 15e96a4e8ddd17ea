/*
 * Runs IsWebAddress over a table of addresses, each paired with whether it may be opened. The http
 * and https rows pass; other schemes, a bare package name, an empty string and addresses holding a
 * space or line break are refused.
 */
#include "game/ui/store_page.h"

#include <gtest/gtest.h>

#include <string>

namespace pinfall {
namespace {

struct AddressCase {
  const char* address;
  bool opens;
};

class StorePageAddress : public ::testing::TestWithParam<AddressCase> {};

// The address is printed on failure because the cases are otherwise told apart by index.
TEST_P(StorePageAddress, OnlyPlainWebAddressesAreOpened) {
  EXPECT_EQ(IsWebAddress(GetParam().address), GetParam().opens) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StorePageAddress,
    ::testing::Values(AddressCase{"https://play.example.com/store/apps/details?id=com.pinfall.game", true},
                      AddressCase{"http://localhost:8080/page", true},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"https://example.com/a b", false},
                      AddressCase{"https://example.com/\n--flag", false},
                      AddressCase{"", false},
                      AddressCase{"com.pinfall.game", false}));

}  // namespace
}  // namespace pinfall
