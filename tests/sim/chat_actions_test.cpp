// Chat room actions on the simulated desktop: the pace of a scrolled text,
// the member window's clicks as messages, the waits at their limit, and
// the two splitters.
#include <gtest/gtest.h>

#include "chat/chat.h"
#include "client/client.h"
#include "client/wait.h"
#include "platform/ansi.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/transcript.h"

namespace tolvenar::testing {
namespace {

class ChatActions : public SimDesktop {
 protected:
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }
  void StartWithChat(const std::string& name, void (*change)(practice::Scenario&) = nullptr) {
    practice::Scenario scenario;
    ASSERT_TRUE(practice::Scenario::Named(name, scenario)) << name;
    scenario.screenName = "Jo";
    if (change != nullptr) change(scenario);
    StartClient(scenario);
  }
  // The message routines of the call record, described.
  static std::vector<std::string> Messages() {
    std::vector<std::string> rows;
    for (const auto& call : win::sim::RecordedCalls()) {
      if (call.routine == "SendMessageA" || call.routine == "PostMessageA") {
        rows.push_back(win::sim::Describe(call));
      }
    }
    return rows;
  }
};

TEST_F(ChatActions, ScrollTextPostsLongerLinesCutTo92) {
  const struct {
    const char* what;
    std::u16string text;
    std::vector<std::string> posted;
  } cases[] = {
      {"five lines, the third of 2 characters",
       u"one line\r\ntwo line\r\nok\r\nfour line\r\nfive line",
       {"one line", "two line", "four line", "five line"}},
      {"a line of 100 characters", std::u16string(100, u'x'), {std::string(92, 'x')}},
      {"a line of exactly 92", std::u16string(92, u'y'), {std::string(92, 'y')}},
      {"one line of 3 characters", u"abc", {}},
      {"one line of 4", u"abcd", {"abcd"}},
      {"the empty text", u"", {}},
  };
  StartClient("default");
  for (const auto& c : cases) {
    const std::size_t before = ChatLines().size();
    ScrollText(c.text);
    const auto lines = ChatLines();
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
        c.posted)
        << c.what;
  }
}

TEST_F(ChatActions, ScrollTextPausesASecondAfterEachPostedLine) {
  StartClient("default");
  const std::uint64_t start = win::sim::NowMs();
  ScrollText(u"one line\r\ntwo line\r\nok\r\nfour line\r\nfive line");
  const std::uint64_t end = win::sim::NowMs();
  std::vector<std::uint64_t> times;
  for (const auto& entry : practice::Transcript()) times.push_back(entry.ms);
  // Five lines go in but "ok" is not posted, so four entries are expected. The loop below indexes
  // neighbours and relies on this count.
  ASSERT_EQ(times.size(), 4u);
  // A whole-second pause lasts between half a second and one and a half.
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 500u) << "after line " << i;
    EXPECT_LE(times[i] - times[i - 1], 1500u) << "after line " << i;
  }
  // The gaps between four entries show three pauses. The pause after the last line shows only in
  // the total, which must therefore lie between 2000 and 6000 ms.
  EXPECT_GE(end - start, 4 * 500u);
  EXPECT_LE(end - start, 4 * 1500u);
}

TEST_F(ChatActions, ScrollTextWithoutARoomPostsNothing) {
  StartClient("no-room");
  const std::uint64_t start = win::sim::NowMs();
  ScrollText(u"one line\r\ntwo line");
  // The clock is virtual, so exact equality is a fair test: a single pause would have moved it.
  EXPECT_EQ(win::sim::NowMs(), start);  // no pause either
  EXPECT_TRUE(practice::Transcript().empty());
}

// The member window's check box: read, then click, every pass, until a
// read finds it set; then the window is asked to close.
struct ClickMemberCheckboxPassesCase {
  const char* name;
  bool startsChecked;
  int passes;
  std::vector<std::string> clicks;
};

const ClickMemberCheckboxPassesCase kClickMemberCheckboxPassesCases[] = {
    {"a box that reads clear, then set", false, 2, {"checked", "cleared"}},
    {"a box that reads set at once", true, 1, {"cleared"}},
};

class ClickMemberCheckboxPasses
    : public ChatActions,
      public ::testing::WithParamInterface<ClickMemberCheckboxPassesCase> {};

TEST_P(ClickMemberCheckboxPasses, ReadBeforeEveryClick) {
  const std::vector<std::string> opening = {R"(SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero32)",
                                            R"(SendMessageA _AOL_Listbox "" LB_SETCURSEL 1 zero32)",
                                            R"(PostMessageA _AOL_Listbox "" WM_LBUTTONDBLCLK 0 0)"};
  const std::vector<std::string> pass = {
      R"(SendMessageA _AOL_Checkbox "Ignore Member" BM_GETCHECK 0 zero32)",
      R"(PostMessageA _AOL_Checkbox "Ignore Member" WM_LBUTTONDOWN 0 0)",
      R"(PostMessageA _AOL_Checkbox "Ignore Member" WM_LBUTTONUP 0 0)"};
  const std::string closing = R"(PostMessageA AOL Child "Guide Tolvenar" WM_CLOSE 0 0)";
  const ClickMemberCheckboxPassesCase& c = GetParam();
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("default", scenario));
  scenario.screenName = "Jo";
  scenario.chat.checkboxStartsChecked = c.startsChecked;
  StartClient(scenario);
  win::sim::StartCallRecord();
  ClickMemberCheckbox(1);
  win::sim::StopCallRecord();
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  std::vector<std::string> expected = opening;
  for (int i = 0; i < c.passes; ++i) expected.insert(expected.end(), pass.begin(), pass.end());
  expected.push_back(closing);
  EXPECT_EQ(Messages(), expected) << c.name;
  std::vector<std::string> transcript = {"member|Guide Tolvenar|opened"};
  for (const auto& click : c.clicks) transcript.push_back("checkbox|Guide Tolvenar|" + click);
  transcript.push_back("member|Guide Tolvenar|closed");
  EXPECT_EQ(TranscriptLines(), transcript) << c.name;
  EXPECT_FALSE(LastWaitTimedOut()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(ChatActions, ClickMemberCheckboxPasses,
                         ::testing::ValuesIn(kClickMemberCheckboxPassesCases), ByCaseName());

// The member's own member window, open before the call, beside the one the
// call's double-click opens: only the latter is clicked and closed, also
// when the member brings theirs to the front meanwhile.
struct ClickMemberCheckboxBesideCase {
  const char* name;
  const char* client;
  void (*change)(practice::Scenario&);
  void (*run)();
  std::vector<std::string> transcript;
  bool timesOut;
};

const ClickMemberCheckboxBesideCase kClickMemberCheckboxBesideCases[] = {
    {"by index",
     "member-window-open",
     nullptr,
     [] { ClickMemberCheckbox(1); },
     {"member|Guide Tolvenar|opened", "checkbox|Guide Tolvenar|checked",
      "checkbox|Guide Tolvenar|cleared", "member|Guide Tolvenar|closed"},
     false},
    {"by index, theirs to the front",
     "member-window-open-to-front",
     nullptr,
     [] { ClickMemberCheckbox(1); },
     {"member|Guide Tolvenar|opened", "checkbox|Guide Tolvenar|checked",
      "checkbox|Guide Tolvenar|cleared", "member|Guide Tolvenar|closed"},
     false},
    {"by name, theirs to the front",
     "member-window-open-to-front",
     nullptr,
     [] { ClickMemberCheckboxByName(u"guide tolvenar"); },
     {"member|Guide Tolvenar|opened", "checkbox|Guide Tolvenar|checked",
      "checkbox|Guide Tolvenar|cleared", "member|Guide Tolvenar|closed"},
     false},
    {"a box that never reads set, at the limit",
     "member-window-open-to-front",
     [](practice::Scenario& s) { s.chat.checkboxFollowsClicks = false; },
     [] { ClickMemberCheckbox(1); },
     {"member|Guide Tolvenar|opened", "member|Guide Tolvenar|closed"},
     true},
};

class ClickMemberCheckboxBeside
    : public ChatActions,
      public ::testing::WithParamInterface<ClickMemberCheckboxBesideCase> {};

TEST_P(ClickMemberCheckboxBeside, LeavesTheMembersOwnWindowAlone) {
  const ClickMemberCheckboxBesideCase& c = GetParam();
  StartWithChat(c.client, c.change);
  ASSERT_TRUE(SetWaitLimit(5'000));
  const win::Hwnd mdi = win::FindWindowExA(practice::Frame(), 0, "MDIClient", nullptr);
  const win::Hwnd theirs = win::FindWindowExA(mdi, 0, "AOL Child", "Practice Pal");
  ASSERT_NE(theirs, 0u) << c.name;
  const win::Hwnd theirBox = win::FindWindowExA(theirs, 0, "_AOL_Checkbox", nullptr);
  c.run();
  EXPECT_EQ(LastWaitTimedOut(), c.timesOut) << c.name;
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_EQ(TranscriptLines(), c.transcript) << c.name;
  EXPECT_NE(win::IsWindow(theirs), 0) << c.name;
  EXPECT_EQ(win::SendMessageA(theirBox, win::BM_GETCHECK, 0, 0), 0) << c.name;
  EXPECT_EQ(win::FindWindowExA(mdi, 0, "AOL Child", "Guide Tolvenar"), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(ChatActions, ClickMemberCheckboxBeside,
                         ::testing::ValuesIn(kClickMemberCheckboxBesideCases), ByCaseName());

TEST_F(ChatActions, ClickMemberCheckboxIgnoresIndexesOutsideTheList) {
  StartClient("default");
  for (std::int32_t index : {3, 4, -1}) {
    win::sim::StartCallRecord();
    ClickMemberCheckbox(index);
    win::sim::StopCallRecord();
    EXPECT_EQ(Messages(),
              std::vector<std::string>{R"(SendMessageA _AOL_Listbox "" LB_GETCOUNT 0 zero32)"})
        << "index " << index;
  }
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_TRUE(practice::Transcript().empty());
}

TEST_F(ChatActions, ClickMemberCheckboxByNameIgnoresCaseButNeverTheOwnEntry) {
  const struct {
    std::u16string name;
    const char* member;  // whose window opened, "" for none
  } cases[] = {
      {u"jo smith", "Jo Smith"},
      {u"EXACTLYSIXTEEN16", "ExactlySixteen16"},
      {u"Jo", ""},  // the member's own entry
      {u"jo", ""},  // the same, in another case
      {u"", ""},    // would match the entries whose names could not be read
      {u"Nobody", ""},
  };
  StartWithChat("chat-members");
  for (const auto& c : cases) {
    const std::size_t before = practice::Transcript().size();
    ClickMemberCheckboxByName(c.name);
    win::sim::RunUntil(win::sim::NowMs() + 1'000);
    const auto& transcript = practice::Transcript();
    const std::string opened = transcript.size() > before && transcript[before].text == "opened"
                                   ? transcript[before].room
                                   : "";
    EXPECT_EQ(opened, c.member) << ansi::FromUtf16(c.name);
    EXPECT_EQ(FindMemberWindow(), 0u) << "closed again";
  }
}

struct ChatWaitsCase {
  const char* name;
  const char* client;
  void (*run)();
  std::vector<std::string> transcript;
};

const ChatWaitsCase kChatWaitsCases[] = {
    {"a member window that never opens",
     "member-window-never-opens",
     [] { ClickMemberCheckbox(1); },
     {}},
    {"the same, by name",
     "member-window-never-opens",
     [] { ClickMemberCheckboxByName(u"practice pal"); },
     {}},
    // The window it made the client open is closed again.
    {"a check box that never reads set",
     "checkbox-stays-clear",
     [] { ClickMemberCheckbox(1); },
     {"member|Guide Tolvenar|opened", "member|Guide Tolvenar|closed"}},
    {"a room that never opens",
     "default",
     [] {
       std::u16string room = u"Nowhere Else";
       WaitForChatRoom(room);
       EXPECT_EQ(room, u"nowhereelse");
     },
     {}},
};

class ChatWaits : public ChatActions, public ::testing::WithParamInterface<ChatWaitsCase> {};

TEST_P(ChatWaits, EndAtTheLimitAndSaySo) {
  const ChatWaitsCase& c = GetParam();
  StartWithChat(c.client);
  ASSERT_TRUE(SetWaitLimit(5'000));
  const std::uint64_t start = win::sim::NowMs();
  c.run();
  const std::uint64_t elapsed = win::sim::NowMs() - start;
  EXPECT_TRUE(LastWaitTimedOut()) << c.name;
  EXPECT_GE(elapsed, 5'000u) << c.name;
  EXPECT_LT(elapsed, 5'500u) << c.name;
  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_EQ(TranscriptLines(), c.transcript) << c.name;
  EXPECT_EQ(FindMemberWindow(), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(ChatActions, ChatWaits, ::testing::ValuesIn(kChatWaitsCases),
                         ByCaseName());

struct WaitForChatRoomForCase {
  const char* name;
  const char* lateCaption;  // the room that opens after half a second
  std::u16string wanted;
  bool matches;
};

const WaitForChatRoomForCase kWaitForChatRoomForCases[] = {
    {"in lower case", "town square", u"Town Square", true},
    {"without its space", "TownSquare", u"Town Square", true},
    {"a longer caption", "Town Square - Lobby 1", u"Town Square", false},
    {"asked for with more spaces", "Town Square", u"TOWN   SQUARE ", true},
};

class WaitForChatRoomFor : public ChatActions,
                           public ::testing::WithParamInterface<WaitForChatRoomForCase> {};

TEST_P(WaitForChatRoomFor, MatchesWithoutSpacesOrCase) {
  const WaitForChatRoomForCase& c = GetParam();
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("room-opens-late", scenario));
  scenario.chat.lateRoomCaption = c.lateCaption;
  StartClient(scenario);
  ASSERT_TRUE(SetWaitLimit(5'000));
  std::u16string name = c.wanted;
  const std::uint64_t start = win::sim::NowMs();
  WaitForChatRoom(name);
  EXPECT_EQ(name, u"townsquare") << c.lateCaption;
  EXPECT_EQ(LastWaitTimedOut(), !c.matches) << c.lateCaption;
  if (c.matches) {
    EXPECT_LT(win::sim::NowMs() - start, 600u) << c.lateCaption;
  }
}

INSTANTIATE_TEST_SUITE_P(ChatActions, WaitForChatRoomFor,
                         ::testing::ValuesIn(kWaitForChatRoomForCases), ByCaseName());

TEST_F(ChatActions, WaitForChatRoomWithANameOfSpacesMatchesAtOnceWithoutARoom) {
  StartClient("no-room");
  // The loop variable is a copy because WaitForChatRoom rewrites its argument. Both names reduce
  // to the empty string, which counts as found when there is no room.
  for (std::u16string name : {std::u16string(), std::u16string(u"   ")}) {
    const std::uint64_t start = win::sim::NowMs();
    WaitForChatRoom(name);
    EXPECT_EQ(name, u"");
    EXPECT_FALSE(LastWaitTimedOut());
    EXPECT_LT(win::sim::NowMs() - start, 100u);
  }
}

TEST_F(ChatActions, WaitForChatRoomLeavesADialogWithoutOkOnceTheRoomIsFound) {
  // The room is open from the start; the dialog has only a "Close".
  StartClient("message-dialog-without-ok");
  ASSERT_TRUE(SetWaitLimit(5'000));
  std::u16string name = u"Town Square - Lobby 1";
  const std::uint64_t start = win::sim::NowMs();
  win::sim::StartCallRecord();
  WaitForChatRoom(name);
  win::sim::StopCallRecord();
  // Only the spaces are dropped; the hyphen stays in the name.
  EXPECT_EQ(name, u"townsquare-lobby1");
  EXPECT_FALSE(LastWaitTimedOut());
  EXPECT_LT(win::sim::NowMs() - start, 100u);
  EXPECT_EQ(Messages(), std::vector<std::string>{});  // no OK to press
  EXPECT_NE(win::FindWindowA("#32770", "America Online"), 0u);
  EXPECT_TRUE(practice::Transcript().empty());
}

TEST_F(ChatActions, WaitForChatRoomPressesSpaceTwiceOnTheDialogsOk) {
  StartClient("message-dialog");
  std::u16string name = u"Town Square";
  win::sim::StartCallRecord();
  WaitForChatRoom(name);
  win::sim::StopCallRecord();
  // The first press closes the dialog; the second reaches a window that
  // has gone.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            R"(SendMessageA Button "OK" WM_KEYDOWN 32 zero32)",
                            R"(SendMessageA Button "OK" WM_KEYUP 32 zero32)",
                            R"(SendMessageA  "" WM_KEYDOWN 32 zero32)",
                            R"(SendMessageA  "" WM_KEYUP 32 zero32)",
                        }));
  EXPECT_EQ(TranscriptLines(), std::vector<std::string>{"dialog|America Online|OK"});
  EXPECT_EQ(win::FindWindowA("#32770", "America Online"), 0u);
}

TEST_F(ChatActions, WaitForChatRoomPressesNoOtherProgramsOkButton) {
  // A top-level "OK" button of another program stays on the desktop once
  // the client's dialog has gone.
  StartClient("message-dialog");
  const win::sim::ThreadId other = win::sim::CreateThread("another program");
  win::Hwnd stray = 0;
  win::sim::RunOnThread(other, [&] {
    stray = win::CreateWindowExA(0, "Button", "OK", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 80, 24,
                                 0, 0, nullptr);
  });
  ASSERT_NE(stray, 0u);
  ASSERT_TRUE(SetWaitLimit(5'000));
  std::u16string name = u"Town Square";
  win::sim::StartCallRecord();
  WaitForChatRoom(name);
  win::sim::StopCallRecord();
  EXPECT_FALSE(LastWaitTimedOut());
  for (const auto& call : win::sim::RecordedCalls()) {
    EXPECT_NE(call.window, stray) << win::sim::Describe(call);
  }
  EXPECT_EQ(TranscriptLines(), std::vector<std::string>{"dialog|America Online|OK"});
  win::sim::RunOnThread(other, [&] { win::DestroyWindow(stray); });
}

TEST_F(ChatActions, FindMemberWindowNeedsAllFiveControls) {
  const std::vector<const char*> full = {"_AOL_Checkbox", "_AOL_Static", "_AOL_Glyph", "_AOL_Icon",
                                         "_AOL_Icon"};
  StartClient("default");
  for (std::size_t left = 0; left <= full.size(); ++left) {
    // Every control but the one at `left` (all of them when left is past
    // the end), in a child window of the client's.
    win::Hwnd child = 0;
    win::sim::RunOnThread(client_, [&] {
      const win::Hwnd mdi = win::FindWindowExA(practice::Frame(), 0, "MDIClient", nullptr);
      child = win::CreateWindowExA(0, "AOL Child", "Candidate", win::WS_CHILD, 0, 0, 100, 100, mdi,
                                   0, nullptr);
      for (std::size_t i = 0; i < full.size(); ++i) {
        if (i == left) continue;
        win::CreateWindowExA(0, full[i], "", win::WS_CHILD, 0, 0, 10, 10, child, 0, nullptr);
      }
    });
    EXPECT_EQ(FindMemberWindow(), left == full.size() ? child : 0u) << "without control " << left;
    win::sim::RunOnThread(client_, [&] { win::DestroyWindow(child); });
  }
}

// A text without the separator gives an empty result, not the whole text. Only the first separator
// counts: "a:b:c" gives "a", and after the first tab a later tab is kept, as in "first\tsecond".
TEST(ChatLineSplitters, TakeThePartsAroundTheFirstColonOrTab) {
  const struct {
    std::u16string text;
    std::u16string beforeColon;
    std::u16string afterTab;
  } cases[] = {
      {u"Jo: hi", u"Jo", u""},
      {u"hi", u"", u""},
      {u"Jo:\thi", u"Jo", u"hi"},
      {u"Jo:\t", u"Jo", u""},
      {u":\tfirst\tsecond", u"", u"first\tsecond"},
      {u"a:b:c", u"a", u""},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetTextBeforeColon(c.text), c.beforeColon) << ansi::FromUtf16(c.text);
    EXPECT_EQ(GetTextAfterTab(c.text), c.afterTab) << ansi::FromUtf16(c.text);
  }
}

}  // namespace
}  // namespace tolvenar::testing
