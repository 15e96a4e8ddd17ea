#include "engine/core/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5, MatchesTheReferenceDigestsInLowerCaseHex) {
  // RFC 1321, appendix A.5 ("a" starts with byte 0x0c, so a dropped leading zero shows),
  // and a NUL byte, which must be hashed rather than end the text.
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string("\0", 1), "93b885adfe0da089cdf634904fd59f71"},
  };
  for (const auto& [text, digest] : cases) {
    EXPECT_EQ(pf::Md5Hex(text), digest) << text;
    EXPECT_EQ(pf::Md5Hex(text).size(), 32u);
  }
}

}  // namespace
