/*
 * Spells the digest as text, high half of each byte first: 0xA7 gives "a7".
 */
#include "engine/core/md5.h"

namespace pf {

std::string Md5Hex(std::string_view bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (const std::uint8_t byte : Md5(bytes)) {
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

}  // namespace pf
