// Md5Rfc1321: MD5 written out from its definition (RFC 1321), for the builds that have no
// OpenSSL: the browser. The desktop keeps OpenSSL behind Md5Hex, and the tests hold this
// one to the same digests, so a save record written by one build verifies in the other.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pf {

/// The 16 bytes of the MD5 digest of `bytes`.
std::array<std::uint8_t, 16> Md5Rfc1321(std::string_view bytes);

}  // namespace pf
