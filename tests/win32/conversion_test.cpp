// The system ANSI code page under Wine is Windows-1252, as on the
// simulated desktop (the conversion cases themselves are common tests).
#include <cstdint>

#include "tests/common/test_windows.h"

extern "C" __attribute__((stdcall)) std::uint32_t GetACP();

namespace {

TEST(AnsiCodePage, IsWindows1252) { EXPECT_EQ(GetACP(), 1252u); }

}  // namespace
