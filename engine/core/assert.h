// PF_ASSERT: checks for programming errors (never for bad outside data, which is logged
// and answered with a safe value). The message should say how to fix the call.
#pragma once

namespace pf::detail {
[[noreturn]] void AssertFailed(const char* expr, const char* message, const char* file, int line);
}

#define PF_ASSERT(cond, message)                                                 \
  do {                                                                           \
    if (!(cond)) ::pf::detail::AssertFailed(#cond, message, __FILE__, __LINE__); \
  } while (false)
