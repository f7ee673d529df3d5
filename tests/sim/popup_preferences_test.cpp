// Mail preferences and the parental-controls test against the practice
// client's settings windows.
#include <gtest/gtest.h>

#include "client/wait.h"
#include "nav/nav.h"
#include "platform/sim/sim.h"
#include "practice-client/core.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

// Searches only the direct children of the client's MDI area, so 0 means no window with exactly
// this caption is open there.
win::Hwnd ClientChild(const char* caption) {
  return win::FindWindowExA(practice::core::Mdi(), 0, "AOL Child", caption);
}

std::vector<std::string> CallsTo(const std::function<bool(const win::sim::Call&)>& wanted) {
  std::vector<std::string> lines;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (wanted(call)) lines.push_back(win::sim::Describe(call));
  }
  return lines;
}

// A click is recorded as a button-down and a button-up; matching only the down counts each click
// once.
bool IsMailIconClick(const win::sim::Call& call) {
  return call.className == "_AOL_Icon" && call.caption == "Mail" &&
         call.message == win::WM_LBUTTONDOWN;
}

std::string Last(const std::string& kind) {
  for (auto it = practice::Transcript().rbegin(); it != practice::Transcript().rend(); ++it) {
    if (it->kind == kind) return it->text;
  }
  return "";
}

class MailPreferences : public SimDesktop {
 protected:
  // The wait limit would outlast the test that lowered it, so it is put back here even when an
  // assertion ended the test early.
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }
};

TEST_F(MailPreferences, ChecksBoxesOneTwoAndSixThenConfirmsOnce) {
  StartClient("default");
  win::sim::StartCallRecord();
  SetMailPreferences();
  win::sim::StopCallRecord();
  const std::string minusOne = std::to_string(static_cast<win::WParam>(-1));
  EXPECT_EQ(
      CallsTo([](const win::sim::Call& call) {
        return call.message == win::BM_SETCHECK ||
               (call.className == "_AOL_Icon" && call.caption == "OK") ||
               call.message == win::WM_CLOSE;
      }),
      (std::vector<std::string>{
          R"(SendMessageA _AOL_Checkbox "Confirm mail after it has been sent" BM_SETCHECK 0 zero32)",
          R"(SendMessageA _AOL_Checkbox "Close mail after it has been sent" BM_SETCHECK )" +
              minusOne + " zero32",
          R"(SendMessageA _AOL_Checkbox "Keep mail I send in my filing cabinet" BM_SETCHECK 0 zero32)",
          R"(SendMessageA _AOL_Icon "OK" WM_LBUTTONDOWN 0 zero32)",
          R"(SendMessageA _AOL_Icon "OK" WM_LBUTTONUP 0 zero32)",
          R"(PostMessageA AOL Child "Preferences" WM_CLOSE 0 0)",
      }));
  EXPECT_EQ(Last("mail preferences"), "0 -1 1 0 1 0");
  EXPECT_FALSE(LastWaitTimedOut());
  win::sim::RunUntil(win::sim::NowMs() + 500);
  EXPECT_EQ(ClientChild("Preferences"), 0u);
  EXPECT_EQ(win::FindWindowA("_AOL_Modal", "Mail Preferences"), 0u);
}

// A client that shows the section labels before the icons, in its own
// time: the window counts once its mail icon is there too, and the mail
// preferences are set as with the usual order.
TEST_F(MailPreferences, IconsThatComeAfterTheLabelsAreWaitedFor) {
  StartClient("preferences-icons-after-statics");
  SetMailPreferences();
  EXPECT_EQ(Last("mail preferences"), "0 -1 1 0 1 0");
  EXPECT_FALSE(LastWaitTimedOut());
}

// Each click is followed by a whole-second pause, the last one too.
TEST_F(MailPreferences, WindowOpeningOnTheThirdClickGetsThreeClicksAndPauses) {
  StartClient("mail-preferences-third-click");
  win::sim::StartCallRecord();
  SetMailPreferences();
  win::sim::StopCallRecord();
  const auto clicks = CallsTo(IsMailIconClick);
  EXPECT_EQ(clicks.size(), 3u);
  EXPECT_EQ(Last("mail preferences"), "0 -1 1 0 1 0");
  // The preferences window opened about 0.2 s in; three pauses of
  // 0.5 to 1.5 s each followed.
  EXPECT_GE(win::sim::NowMs(), 1'700u);
  // The longest run is 0.2 + 3 x 1.5 = 4.7 s, which leaves 0.3 s to spare; the lower bound is 0.2
  // + 3 x 0.5 = 1.7 s exactly.
  EXPECT_LE(win::sim::NowMs(), 5'000u);
}

TEST_F(MailPreferences, WindowLackingASectionLabelIsNeverTaken) {
  StartClient("preferences-without-marketing");
  ASSERT_TRUE(SetWaitLimit(5'000));
  win::sim::StartCallRecord();
  SetMailPreferences();
  win::sim::StopCallRecord();
  EXPECT_TRUE(LastWaitTimedOut());
  EXPECT_TRUE(CallsTo(IsMailIconClick).empty());
  EXPECT_TRUE(CallsTo([](const win::sim::Call& call) {
                return call.message == win::WM_CLOSE || call.message == win::BM_SETCHECK;
              }).empty());
  EXPECT_NE(ClientChild("Preferences"), 0u);
}

// Pairs a client scenario with the answer expected from CheckParentalControls: -1 when the heading
// matches, 0 when it does not.
struct Heading {
  const char* client;
  std::int16_t expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the scenario name in failure
// messages instead of raw bytes.
void PrintTo(const Heading& heading, std::ostream* out) { *out << heading.client; }

class ParentalControls : public SimDesktop, public ::testing::WithParamInterface<Heading> {};

TEST_P(ParentalControls, HeadingWithoutLineBreaksIsComparedExactly) {
  StartClient(GetParam().client);
  win::sim::StartCallRecord();
  EXPECT_EQ(CheckParentalControls(), GetParam().expected);
  win::sim::StopCallRecord();
  EXPECT_FALSE(LastWaitTimedOut());
  // The client answers within the first pause: one click, posted.
  EXPECT_EQ(CallsTo([](const win::sim::Call& call) {
              return call.className == "_AOL_Icon" && call.caption == "Set Parental Controls";
            }),
            (std::vector<std::string>{
                R"(PostMessageA _AOL_Icon "Set Parental Controls" WM_LBUTTONDOWN 0 0)",
                R"(PostMessageA _AOL_Icon "Set Parental Controls" WM_LBUTTONUP 0 0)"}));
  win::sim::RunUntil(win::sim::NowMs() + 500);
  EXPECT_EQ(win::FindWindowA("_AOL_Modal", nullptr), 0u);
  EXPECT_EQ(ClientChild("Parental Controls"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Headings, ParentalControls,
                         ::testing::Values(Heading{"default", -1},
                                           // "Set Parental" CR LF "Controls" joins without a space.
                                           Heading{"parental-two-lines", 0},
                                           Heading{"parental-line-break", -1},
                                           Heading{"parental-other-capitals", 0}),
                         [](const auto& info) {
                           std::string name = info.param.client;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace tolvenar::testing
