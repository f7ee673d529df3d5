// Another program beside the client with windows that look like the
// client's: a message box captioned "America Online" and a window with the
// frame's class and caption kept in front of the client. None of them is
// the client's: no operation answers, clicks or reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "im/im.h"
#include "nav/nav.h"
#include "platform/addressed_process.h"
#include "platform/call_record.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

constexpr win::Dword kVisiblePopup =
    win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_VISIBLE;
constexpr win::Dword kVisibleChild = win::WS_CHILD | win::WS_VISIBLE;

class OtherPrograms : public SimDesktop {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    StartClient("default");
    bystander_ = win::sim::CreateThread("another program");
  }
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    win::sim::StopCallRecord();
    SimDesktop::TearDown();
  }

  // MessageBox(NULL, "Delete all your saved files?", "America Online",
  // MB_OKCANCEL) of the other program, as the window system makes it.
  win::Hwnd ShowMessageBox() {
    win::Hwnd box = 0;
    win::sim::RunOnThread(bystander_, [&] {
      box = win::CreateWindowExA(0, "#32770", "America Online", kVisiblePopup, 300, 250, 320, 140,
                                 0, 0, nullptr);
      win::CreateWindowExA(0, "Static", "", kVisibleChild, 10, 10, 32, 32, box, 1, nullptr);
      win::CreateWindowExA(0, "Static", "Delete all your saved files?", kVisibleChild, 50, 10, 250,
                           40, box, 2, nullptr);
      win::CreateWindowExA(0, "Button", "OK", kVisibleChild, 60, 70, 80, 26, box, 1, nullptr);
      win::CreateWindowExA(0, "Button", "Cancel", kVisibleChild, 160, 70, 80, 26, box, 2, nullptr);
    });
    return box;
  }

  // A window of the other program's with the frame's class and caption,
  // made after the client's, so in front of it; it has no children.
  win::Hwnd ShowLookAlikeFrame() {
    win::Hwnd frame = 0;
    win::sim::RunOnThread(bystander_, [&] {
      frame = win::CreateWindowExA(0, "AOL Frame25", "America  Online",
                                   win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 400, 300, 0, 0,
                                   nullptr);
      // Its own procedure, not the practice client's.
      win::SetWindowLongPtrA(frame, win::GWLP_WNDPROC,
                             reinterpret_cast<win::LParam>(&win::DefWindowProcA));
    });
    return frame;
  }

  // The look-alike with a toolbar and keyword box as the client's are made.
  win::Hwnd ShowLookAlikeFrameWithToolbar() {
    const win::Hwnd frame = ShowLookAlikeFrame();
    win::sim::RunOnThread(bystander_, [&] {
      win::Hwnd parent = frame;
      for (const char* className : {"AOL Toolbar", "_AOL_Toolbar", "_AOL_Combobox", "Edit"}) {
        parent = win::CreateWindowExA(0, className, "", kVisibleChild, 0, 0, 300, 30, parent, 0,
                                      nullptr);
      }
    });
    return frame;
  }

  // What the call sent or posted to the other program's windows.
  std::vector<std::string> MessagesToTheOtherProgram() const {
    std::vector<std::string> touched;
    for (const auto& call : win::sim::RecordedCalls()) {
      if (call.routine != "SendMessageA" && call.routine != "PostMessageA") continue;
      if (call.window != 0 && win::IsWindow(call.window) &&
          win::sim::WindowThread(call.window) == bystander_)
        touched.push_back(win::sim::Describe(call));
    }
    return touched;
  }

  static void LetTheClientRun() { win::sim::RunUntil(win::sim::NowMs() + 500); }

  win::sim::ThreadId bystander_ = 0;
};

TEST_F(OtherPrograms, TheirMessageBoxIsNeverTheClientsDialog) {
  const win::Hwnd box = ShowMessageBox();
  // The room is open: the wait ends on it and leaves the box alone.
  win::sim::StartCallRecord();
  std::u16string room = u"Town Square - Lobby 1";
  WaitForChatRoom(room);
  EXPECT_FALSE(LastWaitTimedOut());
  // A room that never comes: the box does not end the wait either.
  ASSERT_TRUE(SetWaitLimit(2'000));
  std::u16string elsewhere = u"Nowhere";
  WaitForChatRoom(elsewhere);
  EXPECT_TRUE(LastWaitTimedOut());
  win::sim::StopCallRecord();
  EXPECT_EQ(MessagesToTheOtherProgram(), std::vector<std::string>{});
  EXPECT_NE(win::IsWindow(box), 0);
}

// The box comes up between the send click and the client's answer: the
// message goes, the send window closes by itself, and the box stays.
TEST_F(OtherPrograms, TheirMessageBoxIsNoAnswerToASend) {
  win::Hwnd box = 0;
  win::sim::ScheduleAt(win::sim::NowMs() + 350, bystander_, [&] { box = ShowMessageBox(); });
  win::sim::StartCallRecord();
  std::u16string message = u"hello";
  SendIm(u"Bob", message);
  win::sim::StopCallRecord();
  EXPECT_FALSE(LastWaitTimedOut());
  ASSERT_NE(box, 0u);
  EXPECT_EQ(MessagesToTheOtherProgram(), std::vector<std::string>{});
  EXPECT_NE(win::IsWindow(box), 0);
  bool sent = false;
  for (const auto& entry : practice::Transcript())
    sent = sent || (entry.kind == "im" && entry.text == "hello");
  EXPECT_TRUE(sent);
}

TEST_F(OtherPrograms, ALookAlikeFrameInFrontIsPassedOver) {
  const win::Hwnd lookAlike = ShowLookAlikeFrame();
  ASSERT_EQ(win::FindWindowA("AOL Frame25", nullptr), lookAlike);
  win::sim::StartCallRecord();
  EXPECT_EQ(GetScreenName(), u"Jo");
  std::u16string line = u"still here";
  SendChat(line);
  std::u16string message = u"hi";
  SendIm(u"Bob", message);
  EXPECT_FALSE(LastWaitTimedOut());
  win::sim::StopCallRecord();
  EXPECT_EQ(MessagesToTheOtherProgram(), std::vector<std::string>{});
  win::sim::RunUntil(win::sim::NowMs() + 500);
  EXPECT_EQ(ChatLines(), std::vector<std::string>{"still here"});
  bool sent = false;
  for (const auto& entry : practice::Transcript())
    sent = sent || (entry.kind == "im" && entry.text == "hi");
  EXPECT_TRUE(sent);
}

// Its toolbar is not the client's either: a keyword goes to the client's
// keyword box.
TEST_F(OtherPrograms, ALookAlikeFramesToolbarIsPassedOver) {
  ShowLookAlikeFrameWithToolbar();
  win::sim::StartCallRecord();
  std::u16string keyword = u"News";
  GotoKeyword(keyword);
  win::sim::StopCallRecord();
  EXPECT_EQ(LastOutcome(), Outcome::Done);
  EXPECT_EQ(MessagesToTheOtherProgram(), std::vector<std::string>{});
  LetTheClientRun();
  bool reached = false;
  for (const auto& entry : practice::Transcript())
    reached = reached || (entry.kind == "keyword" && entry.text == "News");
  EXPECT_TRUE(reached);
}

// Once the client has ended, the look-alike is all there is: no client
// frame, and no call sends it anything. A call that had worked with the
// client says it has gone, one that had not that there is none; the
// look-alike never becomes the program the call works with.
TEST_F(OtherPrograms, ALookAlikeFrameAloneIsNoClient) {
  const win::Hwnd lookAlike = ShowLookAlikeFrame();
  const win::Dword bystanderProcess = win::sim::ProcessOf(bystander_);
  win::sim::StartCallRecord();
  {
    const wait::Operation operation;
    EXPECT_NE(window_model::Frame(), 0u);  // the call works with the client
    win::sim::EndProcess(client_);
    EXPECT_EQ(window_model::Frame(), 0u);
    EXPECT_NE(win::addressed_process::Last(), bystanderProcess);
  }
  EXPECT_EQ(LastOutcome(), Outcome::ClientGone);
  RunMenuItemByPosition(0, 0);
  EXPECT_EQ(LastOutcome(), Outcome::NoClient);
  EXPECT_EQ(win::addressed_process::Last(), 0u);
  std::u16string line = u"anyone?";
  SendChat(line);
  EXPECT_EQ(LastOutcome(), Outcome::NoClient);
  win::sim::StopCallRecord();
  EXPECT_EQ(MessagesToTheOtherProgram(), std::vector<std::string>{});
  EXPECT_NE(win::IsWindow(lookAlike), 0);
}

// The other program's popup menu comes up while the call waits for the
// client's: the keys go to the client's menu only.
TEST_F(OtherPrograms, TheirPopupMenuIsNeverTheClientsMenu) {
  win::Hwnd theirs = 0;
  // It comes up in front of the client's just after the client's, while
  // the call looks for the menu its click opened.
  win::record::SetObserver([&](const win::record::Call& call) {
    if (theirs != 0 || call.routine != "FindWindowExA" ||
        call.text.find("#32768") == std::string::npos)
      return;
    const win::Hwnd clients = win::FindWindowA("#32768", nullptr);
    if (clients == 0 || win::IsWindowVisible(clients) == 0) return;
    win::sim::RunOnThread(bystander_, [&] {
      theirs = win::CreateWindowExA(0, "#32768", "", win::WS_POPUP | win::WS_VISIBLE, 500, 300, 120,
                                    80, 0, 0, nullptr);
    });
  });
  win::sim::StartCallRecord();
  PickIcon3MenuItem2();
  win::sim::StopCallRecord();
  win::record::SetObserver({});
  ASSERT_NE(theirs, 0u);
  EXPECT_EQ(MessagesToTheOtherProgram(), std::vector<std::string>{});
  LetTheClientRun();
  std::vector<std::string> menus;
  for (const auto& entry : practice::Transcript())
    if (entry.kind == "menu") menus.push_back(entry.room + "|" + entry.text);
  EXPECT_EQ(menus, std::vector<std::string>{"Mail Center|Write Mail"});
}

}  // namespace
}  // namespace tolvenar::testing
