// Another program beside practice-client.exe whose windows look like the
// client's: a MessageBox captioned "America Online", and a window with the
// frame's class and caption kept in front of the client. The library
// answers, clicks and reads none of them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "chat/chat.h"
#include "client/client.h"
#include "client/wait.h"
#include "im/im.h"
#include "platform/forms/forms.h"
#include "platform/win.h"
#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"

namespace {

// The command line of the other program, in `mode` (built by appending:
// the cross compiler warns wrongly on a literal followed by a temporary).
std::string Bystander(const std::string& mode) {
  std::string command = "\"";
  command += driver::ProgramFolder();
  command += "\\bystander.exe\" ";
  command += mode;
  return command;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Reached(const std::string& transcript, const std::string& kind, const std::string& text) {
  for (const auto& entry : driver::ReadTranscript(transcript)) {
    if (entry.kind == kind && entry.text == text) return true;
  }
  return false;
}

class OtherPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::BeginApplication();
    std::string problem;
    ASSERT_TRUE(session_.Open("default", "TolvenarTester", problem)) << problem;
  }
  void TearDown() override { tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs); }

  // The other program's window of this class and caption, once it is up.
  win::Hwnd WaitForTheirs(const char* className, const char* caption) {
    const std::uint64_t end = driver::Clock() + 10'000;
    while (driver::Clock() < end) {
      for (win::Hwnd w = win::FindWindowExA(0, 0, className, caption); w != 0;
           w = win::FindWindowExA(0, w, className, caption)) {
        win::Dword process = 0;
        win::GetWindowThreadProcessId(w, &process);
        if (process == bystander_.id()) return w;
      }
      driver::SleepMs(20);
    }
    return 0;
  }

  driver::ClientSession session_;
  driver::Process bystander_;
};

TEST_F(OtherPrograms, TheirMessageBoxIsNeverTheClientsDialog) {
  const std::string answer = driver::TemporaryFile("bystander-answer");
  std::string mode = "message-box \"";
  mode += answer;
  mode += '"';
  ASSERT_TRUE(bystander_.Start(Bystander(mode)));
  const win::Hwnd box = WaitForTheirs("#32770", "America Online");
  ASSERT_NE(box, 0u);
  // The room is open: the wait ends on it and leaves the box alone.
  std::u16string room = u"Town Square - Lobby 1";
  tolvenar::WaitForChatRoom(room);
  EXPECT_FALSE(tolvenar::LastWaitTimedOut());
  // A room that never comes: the box does not end the wait either.
  ASSERT_TRUE(tolvenar::SetWaitLimit(2'000));
  std::u16string elsewhere = u"Nowhere";
  tolvenar::WaitForChatRoom(elsewhere);
  EXPECT_TRUE(tolvenar::LastWaitTimedOut());
  tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
  // A send that the client answers by closing its window, the box up all
  // the while.
  std::u16string message = u"hello";
  tolvenar::SendIm(u"Bob", message);
  EXPECT_FALSE(tolvenar::LastWaitTimedOut());
  driver::SleepMs(300);
  EXPECT_TRUE(bystander_.Running());
  EXPECT_NE(win::IsWindow(box), 0);
  EXPECT_EQ(FileText(answer), "");
  EXPECT_TRUE(Reached(session_.transcript(), "im", "hello"));
}

TEST_F(OtherPrograms, ALookAlikeFrameInFrontIsPassedOver) {
  ASSERT_TRUE(bystander_.Start(Bystander("frame")));
  const win::Hwnd lookAlike = WaitForTheirs("AOL Frame25", "America  Online");
  ASSERT_NE(lookAlike, 0u);
  ASSERT_EQ(win::FindWindowA("AOL Frame25", nullptr), lookAlike);
  EXPECT_EQ(tolvenar::GetScreenName(), u"TolvenarTester");
  std::u16string line = u"still here";
  tolvenar::SendChat(line);
  ASSERT_TRUE(tolvenar::SetWaitLimit(10'000));
  std::u16string message = u"hi";
  tolvenar::SendIm(u"Bob", message);
  EXPECT_FALSE(tolvenar::LastWaitTimedOut());
  driver::WaitForEntries(session_.transcript(), 2, 5'000);
  EXPECT_TRUE(Reached(session_.transcript(), "chat", "still here"));
  EXPECT_TRUE(Reached(session_.transcript(), "im", "hi"));
  EXPECT_TRUE(bystander_.Running());
}

}  // namespace
