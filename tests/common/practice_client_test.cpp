// The practice client's own window tree, where the library's operations
// rely on it, on both backends.
#include <gtest/gtest.h>

#include <string>

#include "practice-client/core.h"
#include "practice-client/practice_client.h"

namespace {

// The client in this process, on this thread: on either backend.
class PracticeClient : public ::testing::Test {
 protected:
  void StartClient(const std::string& name) {
    practice::Scenario scenario;
    ASSERT_TRUE(practice::Scenario::Named(name, scenario));
    practice::Start(scenario);
  }
  void TearDown() override { practice::Stop(); }
};

std::string CaptionOf(win::Hwnd window) {
  char buffer[256] = {};
  const std::int32_t copied = win::GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, static_cast<std::size_t>(copied > 0 ? copied : 0));
}

std::string MenuText(win::Hmenu menu, win::Uint item, win::Uint flags) {
  char buffer[100] = {};
  const std::int32_t copied = win::GetMenuStringA(menu, item, buffer, 100, flags);
  return std::string(buffer, static_cast<std::size_t>(copied));
}

TEST_F(PracticeClient, FrameHasAMenuBarWithCommandsByPositionAndIdentifier) {
  StartClient("default");
  const win::Hwnd frame = practice::Frame();  // ours, whatever else runs
  const win::Hmenu bar = win::GetMenu(frame);
  ASSERT_NE(bar, 0u);
  EXPECT_EQ(win::GetMenuItemCount(bar), 5);
  EXPECT_EQ(MenuText(bar, 0, win::MF_BYPOSITION), "&File");
  EXPECT_EQ(win::GetMenuItemID(bar, 0), 0xFFFFFFFFu);  // it opens a popup
  const win::Hmenu file = win::GetSubMenu(bar, 0);
  ASSERT_NE(file, 0u);
  EXPECT_EQ(win::GetMenuItemCount(file), 5);  // a separator before Exit
  EXPECT_EQ(win::GetMenuItemID(file, 4), 109u);
  // By identifier, searched through the popups; flag 1 has no by-position bit.
  EXPECT_EQ(MenuText(bar, 109, 1), "E&xit");
  EXPECT_EQ(MenuText(bar, 502, win::MF_BYCOMMAND), "&About America Online");
  EXPECT_EQ(MenuText(bar, 999, win::MF_BYCOMMAND), "");
  EXPECT_EQ(win::GetSubMenu(file, 0), 0u);
  EXPECT_EQ(win::GetMenuItemID(file, 9), 0xFFFFFFFFu);
  EXPECT_EQ(win::GetMenu(0), 0u);
}

TEST_F(PracticeClient, ToolbarAndKeywordBoxStandUnderTheFrame) {
  StartClient("default");
  const win::Hwnd frame = practice::Frame();  // ours, whatever else runs
  const win::Hwnd toolbar = win::FindWindowExA(frame, 0, "AOL Toolbar", nullptr);
  const win::Hwnd icons = win::FindWindowExA(toolbar, 0, "_AOL_Toolbar", nullptr);
  EXPECT_NE(win::FindWindowExA(icons, 0, "_AOL_Icon", nullptr), 0u);
  const win::Hwnd combo = win::FindWindowExA(icons, 0, "_AOL_Combobox", nullptr);
  EXPECT_NE(win::FindWindowExA(combo, 0, "Edit", nullptr), 0u);
  EXPECT_NE(win::FindWindowExA(frame, 0, "MDIClient", nullptr), 0u);
}

TEST_F(PracticeClient, TranscriptEntriesSurviveTheirFileForm) {
  for (const std::string& text : {std::string("plain"), std::string("tab\there"),
                                  std::string("back\\slash\r\nnew line"), std::string("")}) {
    const practice::TranscriptEntry entry{63'000, "chat", "Lobby\t1", text};
    practice::TranscriptEntry back;
    ASSERT_TRUE(practice::ParseEntry(practice::FormatEntry(entry), back)) << text;
    EXPECT_EQ(back.ms, entry.ms);
    EXPECT_EQ(back.room, entry.room);
    EXPECT_EQ(back.text, entry.text);
  }
  practice::TranscriptEntry ignored;
  EXPECT_FALSE(practice::ParseEntry("not a line", ignored));
  EXPECT_FALSE(practice::ParseEntry("12x\tchat\troom\ttext", ignored));
}

// The message dialog that several of the client's windows answer with.
TEST_F(PracticeClient, MessageDialogClosesOnASpacePressOfItsButton) {
  StartClient("default");
  // No message loop runs here, so the press is sent, as the library's sent
  // keys are.
  std::string pressed = "none";
  const win::Hwnd dialog =
      practice::core::ShowMessageDialog({"The member is not online.", "Try later."}, {"OK", "&No"},
                                        [&](const std::string& button) { pressed = button; });
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(win::FindWindowA("#32770", "America Online"), dialog);
  const win::Hwnd first = win::FindWindowExA(dialog, 0, "Static", nullptr);
  EXPECT_EQ(CaptionOf(first), "The member is not online.");
  EXPECT_EQ(CaptionOf(win::FindWindowExA(dialog, first, "Static", nullptr)), "Try later.");
  const win::Hwnd ok = win::FindWindowExA(dialog, 0, "Button", "OK");
  const win::Hwnd no = win::FindWindowExA(dialog, 0, "Button", "&No");
  ASSERT_NE(ok, 0u);
  ASSERT_NE(no, 0u);
  win::SendMessageA(no, win::WM_KEYDOWN, win::VK_SPACE, 0);
  EXPECT_EQ(pressed, "none");  // a press is down and up
  win::SendMessageA(no, win::WM_KEYUP, win::VK_SPACE, 0);
  EXPECT_EQ(pressed, "&No");
  EXPECT_FALSE(win::IsWindow(dialog));
}

}  // namespace
