#include "engine/core/md5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/md5_rfc1321.h"

namespace {

std::string Hex(const std::array<std::uint8_t, 16>& digest) {
  std::string out;
  for (const std::uint8_t b : digest) {
    constexpr char kHex[] = "0123456789abcdef";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// RFC 1321, appendix A.5 ("a" starts with byte 0x0c, so a dropped leading zero shows),
// a NUL byte, which must be hashed rather than end the text, and the 55/56/64-byte
// lengths where the padding needs a second block or exactly fills one.
const std::pair<std::string, std::string> kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string("\0", 1), "93b885adfe0da089cdf634904fd59f71"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
};

TEST(Md5, BothImplementationsGiveTheReferenceDigestsInLowerCaseHex) {
  for (const auto& [text, digest] : kVectors) {
    EXPECT_EQ(pf::Md5Hex(text), digest) << text.size() << " bytes: " << text;
    EXPECT_EQ(Hex(pf::Md5Rfc1321(text)), digest) << text.size() << " bytes: " << text;
  }
}

TEST(Md5, OurOwnCodeAgreesWithTheBuildsDigestOnEveryLengthAcrossBlockEdges) {
  // Every length up to three blocks and a long text, in bytes of every value: a slip in
  // the padding, the bit count or a byte order shows at some length here.
  std::mt19937 random(21);
  std::string text;
  for (int length = 0; length <= 200; ++length) {
    EXPECT_EQ(pf::Md5Rfc1321(text), pf::Md5(text)) << length << " bytes";
    text += static_cast<char>(random() & 0xff);
  }
  std::string longText(1 << 20, '\0');
  for (char& c : longText) c = static_cast<char>(random() & 0xff);
  EXPECT_EQ(pf::Md5Rfc1321(longText), pf::Md5(longText));
}

}  // namespace
