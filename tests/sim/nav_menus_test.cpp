// Menu commands by the text of an item and by place, against the practice
// client's menu bar (&File: &New, &Open..., &Save, a separator, E&xit;
// &Edit; &Window with the &Arrange submenu; &Sign Off; &Help).
#include <gtest/gtest.h>

#include "nav/nav.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

class Menus : public SimDesktop {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    StartClient("default");
  }
  // The commands that reached the frame: "number|item text".
  static std::vector<std::string> Commands() {
    std::vector<std::string> commands;
    for (const auto& entry : practice::Transcript()) {
      if (entry.kind == "menu") commands.push_back(entry.room + "|" + entry.text);
    }
    return commands;
  }
};

TEST_F(Menus, ByTextTheFirstItemWhoseWholeBufferHoldsTheText) {
  struct Case {
    std::u16string text;
    std::vector<std::string> commands;
  };
  const std::vector<Case> cases = {
      {u"open", {"102|&Open..."}},
      {u"OPEN", {"102|&Open..."}},
      {u"exit", {}},  // the mark splits the word in E&xit
      {u"xit", {"109|E&xit"}},
      {u"", {"101|&New"}},    // every buffer holds the empty text
      {u"  ", {"101|&New"}},  // and the spaces after its NUL
      {u"no such item", {}},
      {u"remember", {}},  // only in a submenu, which is not searched
      {u"&copy", {"202|&Copy"}},
      {u"about america", {"502|&About America Online"}},
  };
  for (const Case& c : cases) {
    const std::size_t before = Commands().size();
    RunMenuItemByText(c.text);
    const std::vector<std::string> all = Commands();
    EXPECT_EQ(
        std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
        c.commands)
        << "text \"" << std::string(c.text.begin(), c.text.end()) << "\"";
  }
}

TEST_F(Menus, ByTextSendsOneCommandToTheFrameAndNothingWhenNoItemMatches) {
  win::sim::StartCallRecord();
  RunMenuItemByText(u"xit");
  RunMenuItemByText(u"no such item");
  win::sim::StopCallRecord();
  std::vector<std::string> messages;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.routine == "SendMessageA" || call.routine == "PostMessageA") {
      messages.push_back(win::sim::Describe(call));
    }
  }
  EXPECT_EQ(messages, std::vector<std::string>{
                          R"(SendMessageA AOL Frame25 "America  Online" WM_COMMAND 109 0)"});
}

TEST_F(Menus, ByPositionSendsWhatTheItemGivesUncheckedMinusOneIncluded) {
  struct Case {
    std::int32_t menu;
    std::int32_t item;
    std::string command;
  };
  const std::vector<Case> cases = {
      {0, 0, "101|&New"},     {0, 4, "109|E&xit"},
      {1, 2, "203|&Paste"},   {2, 2, "4294967295|"},  // the entry opens a submenu
      {0, 9, "4294967295|"},                          // past the end of the menu
      {9, 0, "4294967295|"},                          // past the end of the bar
      {-1, 0, "4294967295|"},
  };
  for (const Case& c : cases) {
    const std::int32_t menu = c.menu;
    const std::int32_t item = c.item;
    RunMenuItemByPosition(menu, item);
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back(), c.command) << c.menu << ", " << c.item;
    EXPECT_EQ(menu, c.menu);
    EXPECT_EQ(item, c.item);
  }
  EXPECT_EQ(Commands().size(), cases.size());
}

TEST_F(Menus, WithoutAClientNeitherSendsAnything) {
  win::sim::RunOnThread(client_, [] { practice::Stop(); });
  win::sim::StartCallRecord();
  RunMenuItemByText(u"");
  RunMenuItemByPosition(0, 0);
  win::sim::StopCallRecord();
  for (const auto& call : win::sim::RecordedCalls()) {
    EXPECT_EQ(call.window, 0u) << win::sim::Describe(call);
  }
}

}  // namespace
}  // namespace tolvenar::testing
