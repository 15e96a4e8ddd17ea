// MD5: the digest that guards the save record against edits outside the game. It is a
// tamper check on the player's own data, not a security boundary, and its form is fixed
// by the records already stored on players' devices.
#pragma once

#include <string>
#include <string_view>

namespace pf {

/// MD5 of `bytes` as 32 lower-case hexadecimal digits, in byte order.
std::string Md5Hex(std::string_view bytes);

}  // namespace pf
