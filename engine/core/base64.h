// Base64: the standard alphabet (RFC 4648, section 4) with '=' padding. Used to keep
// binary-unsafe text, such as the save record, inside text-only stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pf {

/// Encodes `bytes` with the standard alphabet, padded with '=' to a multiple of four.
std::string Base64Encode(std::string_view bytes);

/// Decodes padded standard Base64. Returns nothing for text that is not such Base64:
/// a character outside the alphabet (white space included), a length that is not a
/// multiple of four, misplaced padding, or non-zero bits in the final padding group.
/// The empty text decodes to the empty result.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace pf
