// Menu commands against the practice client's real menu bar. Wine cannot
// read another process's menus, so the client runs in this process here,
// on either backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nav/nav.h"
#include "practice-client/practice_client.h"

namespace {

class MenuCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    practice::Scenario scenario;
    ASSERT_TRUE(practice::Scenario::Named("default", scenario));
    practice::Start(scenario);
    // The operations find the frame by its class: this process's must be
    // the one in front of any another test program has open.
    const win::Hwnd frame = practice::Frame();
    for (int attempt = 0; attempt < 50; ++attempt) {
      win::SetWindowPos(frame, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
      if (win::FindWindowA("AOL Frame25", nullptr) == frame) return;
      win::Sleep(100);
    }
    FAIL() << "another program's client frame stays in front";
  }
  void TearDown() override { practice::Stop(); }

  // The commands recorded since `from`: "number|item text".
  static std::vector<std::string> Commands(std::size_t from) {
    std::vector<std::string> commands;
    const auto& transcript = practice::Transcript();
    for (std::size_t i = from; i < transcript.size(); ++i) {
      if (transcript[i].kind == "menu") {
        commands.push_back(transcript[i].room + "|" + transcript[i].text);
      }
    }
    return commands;
  }
};

TEST_F(MenuCommands, ByTextFindsStoredTextsWithTheirMarks) {
  const std::vector<std::pair<std::u16string, std::vector<std::string>>> cases = {
      {u"open", {"102|&Open..."}}, {u"xit", {"109|E&xit"}}, {u"exit", {}},
      {u"", {"101|&New"}},         {u"remember", {}},  // in a submenu only
  };
  for (const auto& [text, commands] : cases) {
    const std::size_t from = practice::Transcript().size();
    tolvenar::RunMenuItemByText(text);
    EXPECT_EQ(Commands(from), commands) << std::string(text.begin(), text.end());
  }
}

TEST_F(MenuCommands, ByPositionSendsTheItemsCommandOrMinusOne) {
  const std::size_t from = practice::Transcript().size();
  tolvenar::RunMenuItemByPosition(0, 0);
  tolvenar::RunMenuItemByPosition(2, 2);  // opens a submenu
  tolvenar::RunMenuItemByPosition(0, 9);  // no such item
  EXPECT_EQ(Commands(from), (std::vector<std::string>{"101|&New", "4294967295|", "4294967295|"}));
}

}  // namespace
