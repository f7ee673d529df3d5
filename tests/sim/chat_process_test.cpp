// The simulated desktop's processes: each thread's own address space, reads
// that must not half-succeed, and handles that carry their rights.
#include <gtest/gtest.h>

#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

class SimProcesses : public SimDesktop {
 protected:
  // A committed page of the client's, with its last four bytes "tail".
  win::Address ClientPage() {
    win::Address page = 0;
    win::sim::RunOnThread(client_, [&] {
      page = win::VirtualAlloc(0, 0x1000, win::MEM_RESERVE | win::MEM_COMMIT, win::PAGE_READWRITE);
      win::WriteProcessMemory(win::GetCurrentProcess(), page + 0xFFC, "tail", 4, nullptr);
    });
    return page;
  }
  win::Handle OpenClient(win::Dword access) {
    return win::OpenProcess(access, 0, win::sim::ProcessOf(client_));
  }
};

TEST_F(SimProcesses, EveryThreadHasAnAddressSpaceOfItsOwn) {
  const win::Address page = ClientPage();
  ASSERT_NE(page, 0u);
  char buffer[4] = {};
  const win::Handle client = OpenClient(win::PROCESS_VM_READ);
  EXPECT_NE(win::ReadProcessMemory(client, page + 0xFFC, buffer, 4, nullptr), 0);
  EXPECT_EQ(std::string(buffer, 4), "tail");
  // The same address in the application's own process is not mapped.
  EXPECT_EQ(win::ReadProcessMemory(win::GetCurrentProcess(), page + 0xFFC, buffer, 4, nullptr), 0);
  EXPECT_NE(win::sim::ProcessOf(client_), win::GetCurrentProcessId());
}

// As on Windows: a read fails when any of it is unreadable, after copying
// (and telling) what lies before the first unreadable page.
TEST_F(SimProcesses, AReadThatRunsOffTheMappedPagesCopiesWhatItCanAndFails) {
  const win::Address page = ClientPage();
  const win::Handle client = OpenClient(win::PROCESS_VM_READ);
  const struct {
    const char* what;
    win::Address at;
    win::Dword size;
    win::Dword copied;
    const char* buffer;
  } cases[] = {
      {"past the end of the block", page + 0xFFC, 8, 4, "tailkept"},
      {"before its start", page - 4, 8, 0, "keptkept"},
      {"wrapping past the top of the address space", 0xFFFFFFFC, 8, 0, "keptkept"},
      {"a released block", 0, 4, 0, "keptkept"},  // filled in below
  };
  win::Address released = 0;
  win::sim::RunOnThread(client_, [&] {
    released =
        win::VirtualAlloc(0, 0x1000, win::MEM_RESERVE | win::MEM_COMMIT, win::PAGE_READWRITE);
    win::VirtualFree(released, 0, win::MEM_RELEASE);
  });
  for (const auto& c : cases) {
    const win::Address at = c.at == 0 ? released : c.at;
    char buffer[8] = {'k', 'e', 'p', 't', 'k', 'e', 'p', 't'};
    win::Dword read = 99;
    EXPECT_EQ(win::ReadProcessMemory(client, at, buffer, c.size, &read), 0) << c.what;
    EXPECT_EQ(read, c.copied) << c.what;
    EXPECT_EQ(std::string(buffer, 8), c.buffer) << c.what;
  }
}

TEST_F(SimProcesses, HandlesCarryTheirRightsAndEndWhenClosed) {
  const win::Address page = ClientPage();
  char buffer[4] = {};
  const win::Handle queryOnly = OpenClient(win::PROCESS_QUERY_INFORMATION);
  ASSERT_NE(queryOnly, 0u);
  EXPECT_EQ(win::ReadProcessMemory(queryOnly, page, buffer, 4, nullptr), 0);
  const win::Handle readable = OpenClient(win::PROCESS_VM_READ);
  EXPECT_EQ(win::WriteProcessMemory(readable, page, "nope", 4, nullptr), 0);
  EXPECT_NE(win::CloseHandle(readable), 0);
  EXPECT_EQ(win::ReadProcessMemory(readable, page, buffer, 4, nullptr), 0);
  EXPECT_EQ(win::CloseHandle(readable), 0);
  EXPECT_EQ(win::OpenProcess(win::PROCESS_VM_READ, 0, 0x7777), 0u);  // no such process
  win::sim::RefuseProcessOpen(win::sim::ProcessOf(client_));
  EXPECT_EQ(OpenClient(win::PROCESS_VM_READ), 0u);
}

TEST_F(SimProcesses, AWindowNamesItsThreadAndProcess) {
  StartClient("default");
  win::Dword process = 0;
  EXPECT_EQ(win::GetWindowThreadProcessId(practice::Frame(), &process), client_);
  EXPECT_EQ(process, win::sim::ProcessOf(client_));
  process = 5;
  EXPECT_EQ(win::GetWindowThreadProcessId(0, &process), 0u);
  EXPECT_EQ(process, 0u);
}

}  // namespace
}  // namespace tolvenar::testing
