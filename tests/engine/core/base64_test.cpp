#include "engine/core/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Vector {
  std::string plain;
  std::string encoded;
};

// RFC 4648, section 10, plus bytes that need every bit of the alphabet.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\x00\xff\xfe\x3e\x3f", 5), "AP/+Pj8="},
    {"{\"UserName\":\"é\"}", "eyJVc2VyTmFtZSI6IsOpIn0="},
};

TEST(Base64, EncodesTheStandardVectors) {
  for (const auto& v : kVectors) EXPECT_EQ(pf::Base64Encode(v.plain), v.encoded) << v.encoded;
}

TEST(Base64, DecodesWhatItEncodes) {
  for (const auto& v : kVectors) {
    const auto decoded = pf::Base64Decode(v.encoded);
    ASSERT_TRUE(decoded.has_value()) << v.encoded;
    EXPECT_EQ(*decoded, v.plain) << v.encoded;
  }
  std::string every;
  for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
  EXPECT_EQ(pf::Base64Decode(pf::Base64Encode(every)), every);
}

TEST(Base64, RefusesTextThatIsNotPaddedStandardBase64) {
  const char* bad[] = {
      "Zg",                                  // missing padding
      "Zm9",                                 // length not a multiple of four
      "Zm9v Yg==",    "Zm9v\nYg==",          // white space
      "Zm-v",         "Zm_v",                // the URL-safe alphabet
      "Zg==Zm8=",                            // padding before the end
      "Z===",         "====",       "Zm=v",  // misplaced padding
      "Zh==",         "Zm9=",                // bits set under the padding
      "Zm9v\xc3\xa9",                        // not ASCII
  };
  for (const char* text : bad) EXPECT_FALSE(pf::Base64Decode(text).has_value()) << text;
}

}  // namespace
