// UTF-8 validation for text that comes from outside (saved records, settings): the readers
// repair what is not UTF-8 instead of refusing the whole file.
#pragma once

#include <cstddef>
#include <string_view>

namespace pf {

/// Length (1–4) of the valid UTF-8 sequence starting at `s[i]`, or 0 when the bytes there
/// are not one (overlong forms, surrogates, code points above U+10FFFF, a cut sequence).
/// `i` must be less than `s.size()`.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);

}  // namespace pf
