// MD5: the digest that guards the save record against edits outside the game. It is a
// tamper check on the player's own data, not a security boundary, and its form is fixed
// by the records already stored on players' devices.
//
// One interface for every build: the desktop computes it with OpenSSL (md5.cpp), the
// browser, which has no OpenSSL, with our own RFC 1321 code (md5_web.cpp); both give the
// same digests, so a record verifies wherever it was written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pf {

/// The 16 bytes of the MD5 digest of `bytes`.
std::array<std::uint8_t, 16> Md5(std::string_view bytes);

/// MD5 of `bytes` as 32 lower-case hexadecimal digits, in byte order.
std::string Md5Hex(std::string_view bytes);

}  // namespace pf
