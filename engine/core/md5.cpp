/*
 * Hashes a byte string with OpenSSL's EVP interface and spells the 16-byte digest as hexadecimal
 * text.
 */
#include "engine/core/md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/assert.h"

namespace pf {

std::string Md5Hex(std::string_view bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Each step runs only if the one before succeeded, so a null context is never used.
  const bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
                  EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) == 1 &&
                  EVP_DigestFinal_ex(ctx.get(), digest, &length) == 1;
  // Only a broken OpenSSL installation (MD5 disabled by policy) fails here.
  PF_ASSERT(ok && length == 16, "OpenSSL refused MD5; check that the default provider is available");
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  // The high half of each byte comes first, so 0x0f becomes "0f" and the text is 32 digits long.
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace pf
