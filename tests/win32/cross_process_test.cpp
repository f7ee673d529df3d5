// Messages to the windows of another process, as the library sends them to
// the client: item texts must arrive in the ANSI code page and within the
// buffer that their length asked for.
#include <process.h>

#include <cstring>
#include <string>

#include "platform/addressed_process.h"
#include "platform/bounded_send.h"
#include "tests/common/test_windows.h"
#include "tests/win32/list_server.h"

extern "C" __attribute__((stdcall)) std::uint32_t GetCurrentProcessId();

namespace win32_test {
extern const char* g_program;  // this test program, from main()
}

namespace {

using win32_test::kListServerItems;

constexpr char kGuard = 'x';
constexpr std::size_t kGuardBytes = 16;

class OtherProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    caption_ = "TolvenarListServer-" + std::to_string(GetCurrentProcessId());
    // The C runtime joins the arguments with spaces, unquoted.
    const std::string program = std::string("\"") + win32_test::g_program + "\"";
    const char* args[] = {program.c_str(), win32_test::kListServerFlag, caption_.c_str(), nullptr};
    child_ = _spawnv(_P_NOWAIT, win32_test::g_program, args);
    ASSERT_NE(child_, -1) << "could not start " << win32_test::g_program;

    const std::uint64_t end = win::GetTickCount64() + 20'000;
    while ((frame_ = win::FindWindowA(win32_test::kListServerClass, caption_.c_str())) == 0 &&
           win::GetTickCount64() < end) {
      win::MsgWaitForMultipleObjects(0, nullptr, 0, 50, win::QS_ALLINPUT);
    }
    ASSERT_NE(frame_, 0u) << "the list server's window did not appear";
    list_ = win::FindWindowExA(frame_, 0, "ListBox", nullptr);
    combo_ = win::FindWindowExA(frame_, 0, "ComboBox", nullptr);
    ASSERT_NE(list_, 0u);
    ASSERT_NE(combo_, 0u);
  }

  void TearDown() override {
    if (child_ == -1) return;
    if (frame_ != 0) win::PostMessageA(frame_, win::WM_CLOSE, 0, 0);
    int status = -1;
    _cwait(&status, child_, 0);  // the server gives up by itself after 30 s
    EXPECT_EQ(status, 0) << "list server exit code";
  }

  // The item as SendMessageA gives it into a buffer of LB_GETTEXTLEN + 1
  // bytes, followed by guard bytes that must stay untouched.
  void ExpectItems(win::Hwnd window, win::Uint lengthMessage, win::Uint textMessage,
                   win::LResult error) {
    for (std::size_t i = 0; i < std::size(kListServerItems); ++i) {
      const std::string expected = kListServerItems[i];
      const win::LResult length = win::SendMessageA(window, lengthMessage, i, 0);
      ASSERT_EQ(length, static_cast<win::LResult>(expected.size())) << i;
      std::string buffer(expected.size() + 1 + kGuardBytes, kGuard);
      EXPECT_EQ(
          win::SendMessageA(window, textMessage, i, reinterpret_cast<win::LParam>(buffer.data())),
          length)
          << i;
      EXPECT_EQ(buffer.substr(0, expected.size() + 1),
                std::string(expected.c_str(), expected.size() + 1))
          << i;
      EXPECT_EQ(buffer.substr(expected.size() + 1), std::string(kGuardBytes, kGuard))
          << "wrote past the item's length, item " << i;
    }
    std::string untouched(8, kGuard);
    EXPECT_EQ(
        win::SendMessageA(window, textMessage, 7, reinterpret_cast<win::LParam>(untouched.data())),
        error);
    EXPECT_EQ(untouched, std::string(8, kGuard));
  }

  std::string caption_;
  std::intptr_t child_ = -1;
  win::Hwnd frame_ = 0, list_ = 0, combo_ = 0;
};

TEST_F(OtherProcess, ListBoxItemTextArrivesInTheCodePageWithinItsBuffer) {
  ExpectItems(list_, win::LB_GETTEXTLEN, win::LB_GETTEXT, win::LB_ERR);
  EXPECT_EQ(win::SendMessageA(list_, win::LB_GETCOUNT, 0, 0), 2);
}

TEST_F(OtherProcess, ComboBoxItemTextArrivesInTheCodePageWithinItsBuffer) {
  ExpectItems(combo_, win::CB_GETLBTEXTLEN, win::CB_GETLBTEXT, win::CB_ERR);
}

// A 0 that the other program answered is told from a send that found no
// window once it has ended; the program found and messaged is the one the
// library last addressed, and its end is seen.
TEST_F(OtherProcess, ItsEndIsToldFromAnAnsweredZero) {
  win::Dword server = 0;
  win::GetWindowThreadProcessId(frame_, &server);
  ASSERT_NE(server, 0u);
  win::addressed_process::Forget();
  EXPECT_EQ(win::SendMessageA(list_, win::WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(win::bounded_send::LastSendUnanswered());
  EXPECT_EQ(win::addressed_process::Last(), server);
  EXPECT_FALSE(win::addressed_process::Ended(server));

  win::PostMessageA(frame_, win::WM_CLOSE, 0, 0);
  int status = -1;
  _cwait(&status, child_, 0);
  child_ = -1;
  EXPECT_EQ(status, 0) << "list server exit code";
  EXPECT_TRUE(win::addressed_process::Ended(server));
  EXPECT_EQ(win::SendMessageA(list_, win::WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_TRUE(win::bounded_send::LastSendUnanswered());
}

TEST_F(OtherProcess, CaptionIsReadAcrossTheBoundary) {
  EXPECT_EQ(win32_test::Caption(frame_), caption_);
  EXPECT_EQ(win::GetWindowTextLengthA(frame_), static_cast<std::int32_t>(caption_.size()));
}

}  // namespace
