// Keywords and the three client links, as the keyword box receives them.
#include <gtest/gtest.h>

#include "client/calls.h"
#include "nav/nav.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using Keywords = SimDesktop;

// Checks how a keyword reaches the client, from two sides: Messages gives the window messages in
// the order they were sent, and TypedKeywords gives what the practice client's transcript says it
// took in. The first is limited to the calls between StartCallRecord and StopCallRecord; the
// second needs no recording. KeywordBox finds the edit control so that a test can fill it
// beforehand. The last test runs the same functions with no client.
std::vector<std::string> Messages() {
  std::vector<std::string> lines;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.routine == "SendMessageA" || call.routine == "PostMessageA") {
      lines.push_back(win::sim::Describe(call));
    }
  }
  return lines;
}

std::vector<std::string> TypedKeywords() {
  std::vector<std::string> typed;
  for (const auto& entry : practice::Transcript()) {
    if (entry.kind == "keyword") typed.push_back(entry.text);
  }
  return typed;
}

win::Hwnd KeywordBox() {
  const win::Hwnd toolbar = calls::Child(practice::Frame(), "AOL Toolbar");
  return calls::Child(calls::Child(calls::Child(toolbar, "_AOL_Toolbar"), "_AOL_Combobox"), "Edit");
}

TEST_F(Keywords, TextThenSpaceThenReturnReplacingWhatTheBoxHeld) {
  StartClient("default");
  win::SetWindowTextA(KeywordBox(), "half typed");
  win::sim::StartCallRecord();
  std::u16string news = u"News";
  GotoKeyword(news);
  win::sim::StopCallRecord();
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            R"(SendMessageA Edit "half typed" WM_SETTEXT 0 text "News")",
                            R"(SendMessageA Edit "News" WM_CHAR 32 0)",
                            R"(SendMessageA Edit " News" WM_CHAR 13 0)",
                        }));
  EXPECT_EQ(TypedKeywords(), std::vector<std::string>{"News"});
  EXPECT_EQ(news, u"News");
}

TEST_F(Keywords, LinksPutTheirPrefixBeforeTheArgumentAndLeaveItAsItWas) {
  StartClient("default");
  struct Case {
    void (*link)(const std::u16string&);
    std::u16string argument;
    std::string typed;
  };
  // An empty argument still sends the bare prefix. In the last case é becomes the single ANSI byte
  // E9, while the snowman has no ANSI form and arrives as a question mark.
  const std::vector<Case> cases = {
      {GotoLink61, u"Lobby", "aol://2719:61-2-Lobby"},
      {GotoLink61, u"", "aol://2719:61-2-"},
      {GotoLink2, u"Town Square", "aol://2719:2-2-Town Square"},
      {GotoLink21, u"Caf\u00e9 \u2603", "aol://2719:21-2-Caf\xe9 ?"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    const std::u16string before = c.argument;
    c.link(c.argument);
    EXPECT_EQ(c.argument, before);
    expected.push_back(c.typed);
  }
  EXPECT_EQ(TypedKeywords(), expected);
}

TEST_F(Keywords, WithoutAClientNothingIsSentAnywhere) {
  StartClient("no-client");
  win::sim::StartCallRecord();
  std::u16string news = u"News";
  GotoKeyword(news);
  GotoLink2(u"x");
  win::sim::StopCallRecord();
  // Calls may still be recorded here, but none may name a real window.
  for (const auto& call : win::sim::RecordedCalls()) {
    EXPECT_EQ(call.window, 0u) << win::sim::Describe(call);
  }
  EXPECT_TRUE(practice::Transcript().empty());
}

}  // namespace
}  // namespace tolvenar::testing
