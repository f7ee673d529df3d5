// Reading a process's memory through the seam, as the member list does:
// what both the simulated desktop and Windows must agree on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win.h"

namespace {

class ProcessMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = win::VirtualAlloc(0, 0x1000, win::MEM_RESERVE | win::MEM_COMMIT, win::PAGE_READWRITE);
    ASSERT_NE(block_, 0u);
    reserved_ = win::VirtualAlloc(0, 0x1000, win::MEM_RESERVE, win::PAGE_NOACCESS);
    ASSERT_NE(reserved_, 0u);
    released_ =
        win::VirtualAlloc(0, 0x1000, win::MEM_RESERVE | win::MEM_COMMIT, win::PAGE_READWRITE);
    ASSERT_NE(win::VirtualFree(released_, 0, win::MEM_RELEASE), 0);
    const char name[] = "Jo Smith";
    ASSERT_NE(
        win::WriteProcessMemory(win::GetCurrentProcess(), block_ + 6, name, sizeof name, nullptr),
        0);
  }
  void TearDown() override {
    win::VirtualFree(block_, 0, win::MEM_RELEASE);
    win::VirtualFree(reserved_, 0, win::MEM_RELEASE);
  }
  win::Handle Open(win::Dword access) {
    return win::OpenProcess(access, 0, win::GetCurrentProcessId());
  }

  win::Address block_ = 0;
  win::Address reserved_ = 0;
  win::Address released_ = 0;
};

TEST_F(ProcessMemory, AHandleWithReadAccessReadsWhatIsThere) {
  const win::Handle process = Open(win::STANDARD_RIGHTS_REQUIRED | win::PROCESS_VM_READ);
  ASSERT_NE(process, 0u);
  char name[16] = {};
  win::Dword read = 0;
  EXPECT_NE(win::ReadProcessMemory(process, block_ + 6, name, sizeof name, &read), 0);
  EXPECT_EQ(read, 16u);
  EXPECT_STREQ(name, "Jo Smith");
  EXPECT_NE(win::CloseHandle(process), 0);
}

TEST_F(ProcessMemory, FailedReadsLeaveTheBufferAsItWas) {
  const win::Handle readable = Open(win::PROCESS_VM_READ);
  const win::Handle withoutRead = Open(win::PROCESS_QUERY_INFORMATION);
  ASSERT_NE(readable, 0u);
  ASSERT_NE(withoutRead, 0u);
  // Wine 8 reads a reserved or released page as zeros; Windows fails the
  // read, and so does the simulated desktop.
#if defined(_WIN32)
  constexpr bool kReservedPagesFailToRead = false;
#else
  constexpr bool kReservedPagesFailToRead = true;
#endif
  const struct {
    const char* what;
    win::Handle process;
    win::Address at;
    bool runs;
  } cases[] = {
      {"memory reserved, never committed", readable, reserved_, kReservedPagesFailToRead},
      {"a released block", readable, released_, kReservedPagesFailToRead},
      {"the first 64 KB, never mapped", readable, 0x10, true},
      {"a handle without read access", withoutRead, block_ + 6, true},
  };
  for (const auto& c : cases) {
    if (!c.runs) continue;
    unsigned char buffer[4] = {0xAA, 0xBB, 0xCC, 0xDD};
    EXPECT_EQ(win::ReadProcessMemory(c.process, c.at, buffer, sizeof buffer, nullptr), 0) << c.what;
    EXPECT_EQ(buffer[0], 0xAA) << c.what;
    EXPECT_EQ(buffer[3], 0xDD) << c.what;
  }
  win::CloseHandle(readable);
  win::CloseHandle(withoutRead);
}

// Windows copies what lies before the first unreadable page, tells how
// much, and fails the read; Wine 8 reads the page as zeros and succeeds.
TEST_F(ProcessMemory, AReadIntoAnUnreadablePageCopiesWhatItCanAndFails) {
  const win::Address pages = win::VirtualAlloc(0, 0x2000, win::MEM_RESERVE, win::PAGE_NOACCESS);
  ASSERT_NE(pages, 0u);
  ASSERT_NE(win::VirtualAlloc(pages, 0x1000, win::MEM_COMMIT, win::PAGE_READWRITE), 0u);
  const char tail[4] = {'a', 'b', 'c', 'd'};
  ASSERT_NE(win::WriteProcessMemory(win::GetCurrentProcess(), pages + 0x1000 - 4, tail, 4, nullptr),
            0);
  const win::Handle process = Open(win::PROCESS_VM_READ);
  ASSERT_NE(process, 0u);
  char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  win::Dword read = 99;
  const win::Bool ok =
      win::ReadProcessMemory(process, pages + 0x1000 - 4, buffer, sizeof buffer, &read);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
#if defined(_WIN32)
  // Under Wine the rest reads as zeros.
  if (ok != 0) {
    EXPECT_EQ(read, 8u);
    EXPECT_EQ(buffer[4], '\0');
  } else {
    EXPECT_EQ(read, 4u);
  }
#else
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(buffer[4], 'x');
#endif
  win::CloseHandle(process);
  win::VirtualFree(pages, 0, win::MEM_RELEASE);
}

TEST_F(ProcessMemory, ACopyOfFourBytesFillsA32BitValue) {
  // Lowest byte first, so 0x78 lands in the low end of the value.
  const unsigned char bytes[4] = {0x78, 0x56, 0x34, 0x12};
  std::uint32_t value = 0;
  win::RtlMoveMemory(&value, bytes, 4);
  EXPECT_EQ(value, 0x12345678u);
}

}  // namespace
