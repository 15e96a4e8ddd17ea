/*
 * Answers Md5 with our own Md5Rfc1321, so OpenSSL is not needed.
 */
#include "engine/core/md5.h"
#include "engine/core/md5_rfc1321.h"

namespace pf {

std::array<std::uint8_t, 16> Md5(std::string_view bytes) { return Md5Rfc1321(bytes); }

}  // namespace pf
