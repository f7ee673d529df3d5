// Locating the room and the Welcome window, posting lines, and the pause,
// against the practice client.
#include <gtest/gtest.h>

#include "client/client.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "tests/sim/fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

using ChatLine = SimDesktop;

std::string CaptionOf(win::Hwnd window) { return ansi::FromUtf16(GetCaption(window)); }

struct RoomCase {
  const char* name;  // the scenario
  const char* room;  // caption of the expected room; "" for none
};

class FindingTheRoom : public ChatLine, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(FindingTheRoom, TakesTheFirstChildWithAllFourControls) {
  const RoomCase& c = GetParam();
  StartClient(c.name);
  const win::Hwnd room = FindChatRoom();
  EXPECT_EQ(CaptionOf(room), c.room);
  EXPECT_EQ(room != 0, std::string(c.room) != "");
}

INSTANTIATE_TEST_SUITE_P(ChatLine, FindingTheRoom,
                         ::testing::Values(RoomCase{"default", "Town Square - Lobby 1"},
                                           RoomCase{"two-rooms", "Town Square - Lobby 1"},
                                           RoomCase{"decoys-first", "Town Square - Lobby 1"},
                                           RoomCase{"room-without-input", "Town Square - Lobby 3"},
                                           RoomCase{"no-room", ""}, RoomCase{"no-client", ""}),
                         ByCaseName());

struct ScreenNameCase {
  const char* name;
  const char* scenario;
  const char* screenName;
  const char16_t* expected;
};

class ReadingTheScreenName : public ChatLine,
                             public ::testing::WithParamInterface<ScreenNameCase> {};

TEST_P(ReadingTheScreenName, ReadsTheWelcomeCaptionWhereverItStands) {
  const ScreenNameCase& c = GetParam();
  StartClient(c.scenario, c.screenName);
  EXPECT_EQ(GetScreenName(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ChatLine, ReadingTheScreenName,
    ::testing::Values(ScreenNameCase{"default", "default", "Jo", u"Jo"},
                      ScreenNameCase{"welcome-last", "welcome-last", "Jo", u"Jo"},
                      ScreenNameCase{"no-welcome", "no-welcome", "Jo", u""},
                      ScreenNameCase{"lower-case-welcome", "lower-case-welcome", "Jo", u""},
                      ScreenNameCase{"no-client", "no-client", "Jo", u""},
                      ScreenNameCase{"an empty screen name", "default", "", u""},
                      ScreenNameCase{"a name with a space", "default", "Mr Big", u"Mr Big"}),
    ByCaseName());

TEST_F(ChatLine, AWelcomeCaptionWithoutBangNamesNobody) {
  practice::Scenario scenario;
  practice::Scenario::Named("no-welcome", scenario);
  scenario.children.insert(scenario.children.begin(), {practice::ChildKind::Plain, "Welcome, Jo"});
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

class SendChatWithout : public ChatLine, public ::testing::WithParamInterface<const char*> {};

// In "room-without-input" the first room passing the test has only its
// display: nothing is posted, not even into the proper room behind it.
TEST_P(SendChatWithout, ARoomOrInputPostsNothingAndReturns) {
  StartClient(GetParam());
  std::u16string text = u"lost";
  SendChat(text);
  EXPECT_TRUE(ChatLines().empty());
  EXPECT_EQ(text, u"lost");
}

INSTANTIATE_TEST_SUITE_P(ChatLine, SendChatWithout,
                         ::testing::Values("no-room", "no-client", "room-without-input"),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(ChatLine, GetCaptionGivesTheWholeCaptionOrNothing) {
  StartClient("default");
  const win::Hwnd room = FindChatRoom();
  EXPECT_EQ(GetCaption(room), u"Town Square - Lobby 1");
  EXPECT_EQ(GetCaption(0), u"");
  // The handle is now stale, and reading its caption must give an empty string.
  win::sim::RunOnThread(client_, [] { practice::Stop(); });
  EXPECT_EQ(GetCaption(room), u"");
}

struct PauseCase {
  std::uint64_t startMs;
  std::int32_t seconds;
};

class Pausing : public ChatLine, public ::testing::WithParamInterface<PauseCase> {};

// Pause measured on the virtual clock; it starts on a whole second.
TEST_P(Pausing, LastsItsSecondsWithinHalfASecond) {
  const PauseCase& c = GetParam();
  std::uint64_t elapsed = 0;
  At(c.startMs, [&] {
    win::sim::RunOnThread(win::sim::ApplicationThread(), [&] {
      const std::uint64_t before = win::sim::NowMs();
      Pause(c.seconds);
      elapsed = win::sim::NowMs() - before;
    });
  });
  win::sim::RunUntil(c.startMs + 70'000);
  EXPECT_GE(elapsed + 500, static_cast<std::uint64_t>(c.seconds) * 1000)
      << c.startMs << " " << c.seconds;
  EXPECT_LE(elapsed, static_cast<std::uint64_t>(c.seconds) * 1000 + 500)
      << c.startMs << " " << c.seconds;
}

INSTANTIATE_TEST_SUITE_P(ChatLine, Pausing,
                         ::testing::Values(PauseCase{0, 0}, PauseCase{400, 0}, PauseCase{600, 0},
                                           PauseCase{0, 60}, PauseCase{300, 60}, PauseCase{700, 60},
                                           PauseCase{500, 1}, PauseCase{1500, 1}),
                         [](const auto& info) {
                           return std::to_string(info.param.seconds) + "sFrom" +
                                  std::to_string(info.param.startMs) + "ms";
                         });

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
