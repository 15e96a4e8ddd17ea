/*
 * Computes the digest through OpenSSL's EVP interface and aborts through PF_ASSERT if a step
 * fails, so no caller receives a half-made digest.
 */
#include "engine/core/md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/assert.h"

namespace pf {

std::array<std::uint8_t, 16> Md5(std::string_view bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Stops at the first failure, so a null context never reaches the digest calls.
  const bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
                  EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) == 1 &&
                  EVP_DigestFinal_ex(ctx.get(), digest, &length) == 1;
  // Only a broken OpenSSL installation (MD5 disabled by policy) fails here.
  PF_ASSERT(ok && length == 16, "OpenSSL refused MD5; check that the default provider is available");
  std::array<std::uint8_t, 16> out{};
  for (unsigned int i = 0; i < 16; ++i) out[i] = digest[i];
  return out;
}

}  // namespace pf
