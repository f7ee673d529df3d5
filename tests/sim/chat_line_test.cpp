// Locating the room and the Welcome window, posting lines, and the pause,
// against the practice client.
#include <gtest/gtest.h>

#include "client/client.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using ChatLine = SimDesktop;

// Checks how the library finds the room and the Welcome window, posts lines and pauses, by
// starting practice clients with differing windows and reading back captions, chat lines and the
// virtual clock. Tests that loop over scenarios call SetUp before each case, so windows from one
// client do not affect the next. This helper turns a caption into code page bytes, the form in
// which the expected strings are written.
std::string CaptionOf(win::Hwnd window) {
  return ansi::FromUtf16(GetCaption(window));
}

TEST_F(ChatLine, FindChatRoomTakesTheFirstChildWithAllFourControls) {
  struct Case {
    const char* scenario;
    const char* room;  // caption of the expected room; "" for none
  };
  // In "room-without-input" a room that lacks its input box is still the one found, so finding a
  // room does not promise that a line can be posted to it.
  for (const Case& c : {Case{"default", "Town Square - Lobby 1"},
                        Case{"two-rooms", "Town Square - Lobby 1"},
                        Case{"decoys-first", "Town Square - Lobby 1"},
                        Case{"room-without-input", "Town Square - Lobby 3"},
                        Case{"no-room", ""}, Case{"no-client", ""}}) {
    SetUp();
    StartClient(c.scenario);
    const win::Hwnd room = FindChatRoom();
    EXPECT_EQ(CaptionOf(room), c.room) << c.scenario;
    // An empty caption could also belong to a real window, so the handle is checked as well.
    EXPECT_EQ(room != 0, std::string(c.room) != "") << c.scenario;
  }
}

TEST_F(ChatLine, GetScreenNameReadsTheWelcomeCaptionWhereverItStands) {
  struct Case {
    const char* scenario;
    const char* screenName;
    const char16_t* expected;
  };
  // The greeting is matched with regard to case, a name keeps its inner space, and a missing
  // client or an empty name gives an empty result.
  for (const Case& c : {Case{"default", "Jo", u"Jo"},
                        Case{"welcome-last", "Jo", u"Jo"},
                        Case{"no-welcome", "Jo", u""},
                        Case{"lower-case-welcome", "Jo", u""},
                        Case{"no-client", "Jo", u""},
                        Case{"default", "", u""},
                        Case{"default", "Mr Big", u"Mr Big"}}) {
    SetUp();
    StartClient(c.scenario, c.screenName);
    EXPECT_EQ(GetScreenName(), c.expected) << c.scenario << " " << c.screenName;
  }
}

TEST_F(ChatLine, AWelcomeCaptionWithoutBangNamesNobody) {
  practice::Scenario scenario;
  practice::Scenario::Named("no-welcome", scenario);
  // The scenario has no Welcome window of its own, so this caption, placed first, is the sole
  // candidate.
  scenario.children.insert(scenario.children.begin(),
                           {practice::ChildKind::Plain, "Welcome, Jo"});
  StartClient(scenario);
  EXPECT_EQ(GetScreenName(), u"");
}

TEST_F(ChatLine, SendChatPostsTheTextAndATypedReturn) {
  StartClient("default");
  std::u16string text = u"hello room";
  SendChat(text);
  // An empty text is still posted, as an empty line.
  std::u16string empty;
  SendChat(empty);
  ASSERT_EQ(ChatLines(), (std::vector<std::string>{"hello room", ""}));
  EXPECT_EQ(practice::Transcript()[0].room, "Town Square - Lobby 1");
  // The room shows it as name, colon, tab, text; the input is emptied.
  const win::Hwnd room = FindChatRoom();
  const win::Hwnd display = win::FindWindowExA(room, 0, "RICHCNTL", nullptr);
  // Both boxes share one class, so the search resumes after the display to reach the second, the
  // input.
  const win::Hwnd input = win::FindWindowExA(room, display, "RICHCNTL", nullptr);
  EXPECT_EQ(CaptionOf(display), "Jo:\thello room\r\nJo:\t");
  EXPECT_EQ(CaptionOf(input), "");
}

TEST_F(ChatLine, SendChatRewritesTheCallersTextAsTheCodePageGaveIt) {
  StartClient("default");
  // The last three characters take four UTF-16 units, hence four question marks. U+0100 becomes
  // "?" too, not a plain A.
  std::u16string text = u"caf\u00E9 \u2022 \u0100\u4E2D\U0001F600";
  SendChat(text);
  // One "?" for each UTF-16 unit: the emoji's pair gives two.
  EXPECT_EQ(text, u"caf\u00E9 \u2022 ????");
  ASSERT_EQ(ChatLines().size(), 1u);
  EXPECT_EQ(ChatLines()[0], "caf\xE9 \x95 ????");
}

TEST_F(ChatLine, SendChatWithoutARoomOrInputPostsNothingAndReturns) {
  for (const char* scenario : {"no-room", "no-client"}) {
    SetUp();
    StartClient(scenario);
    std::u16string text = u"lost";
    SendChat(text);
    EXPECT_TRUE(ChatLines().empty()) << scenario;
    EXPECT_EQ(text, u"lost");
  }
  // The first room passing the test has only its display: nothing posted,
  // not even into the proper room behind it.
  SetUp();
  StartClient("room-without-input");
  std::u16string text = u"lost";
  SendChat(text);
  EXPECT_TRUE(ChatLines().empty());
}

TEST_F(ChatLine, GetCaptionGivesTheWholeCaptionOrNothing) {
  StartClient("default");
  const win::Hwnd room = FindChatRoom();
  EXPECT_EQ(GetCaption(room), u"Town Square - Lobby 1");
  EXPECT_EQ(GetCaption(0), u"");
  // The handle is now stale, and reading its caption must give an empty string.
  win::sim::RunOnThread(client_, [] { practice::Stop(); });
  EXPECT_EQ(GetCaption(room), u"");
}

// Pause measured on the virtual clock; it starts on a whole second.
TEST_F(ChatLine, PauseLastsItsSecondsWithinHalfASecond) {
  struct Case {
    std::uint64_t startMs;
    std::int32_t seconds;
  };
  // Starts such as 400 and 600 ms lie on either side of the half second, where rounding to whole
  // seconds would change direction.
  for (const Case& c : {Case{0, 0}, Case{400, 0}, Case{600, 0}, Case{0, 60},
                        Case{300, 60}, Case{700, 60}, Case{500, 1},
                        Case{1500, 1}}) {
    SetUp();
    std::uint64_t elapsed = 0;
    At(c.startMs, [&] {
      win::sim::RunOnThread(win::sim::ApplicationThread(), [&] {
        const std::uint64_t before = win::sim::NowMs();
        Pause(c.seconds);
        elapsed = win::sim::NowMs() - before;
      });
    });
    // Leaves ten seconds beyond the longest pause. A pause still running by then leaves elapsed at
    // 0 and fails the 60-second cases.
    win::sim::RunUntil(c.startMs + 70'000);
    // The 500 is added on the left because subtracting it from 0 seconds would wrap around in
    // unsigned arithmetic.
    EXPECT_GE(elapsed + 500, static_cast<std::uint64_t>(c.seconds) * 1000)
        << c.startMs << " " << c.seconds;
    EXPECT_LE(elapsed, static_cast<std::uint64_t>(c.seconds) * 1000 + 500)
        << c.startMs << " " << c.seconds;
  }
}

TEST_F(ChatLine, APauseThatCrossesMidnightStillEnds) {
  // The pause should end 30 seconds into the next day. A target of 86370 + 60 = 86430 seconds is
  // beyond any time of day, so a plain comparison with the clock would not end.
  win::sim::SetTimeOfDayAtStart(86'400.0 - 30.0);  // 23:59:30
  std::uint64_t elapsed = 0;
  At(0, [&] {
    win::sim::RunOnThread(win::sim::ApplicationThread(), [&] {
      Pause(60);
      // The pause starts at virtual time 0, so the current time is also the elapsed time.
      elapsed = win::sim::NowMs();
    });
  });
  win::sim::RunUntil(200'000);
  EXPECT_GE(elapsed, 59'500u);
  EXPECT_LE(elapsed, 60'500u);
  EXPECT_LT(win::sim::TimeOfDaySeconds(), 86'400.0 - 30.0);  // past midnight
}

}  // namespace
}  // namespace tolvenar::testing
