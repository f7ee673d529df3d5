// Every wait of the profile, preferences and parental-controls operations
// ends at the wait limit, on the virtual clock: the operation gives its
// empty result, says it timed out, and closes what it made the client open.
#include <gtest/gtest.h>

#include "client/wait.h"
#include "nav/nav.h"
#include "platform/ansi.h"
#include "platform/sim/sim.h"
#include "practice-client/core.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

// Runs the profile, preferences and parental-controls operations against a client that is absent
// or too slow at one chosen point, and checks that each gives up after a single wait. A LimitCase
// changes the default scenario before the client starts, and the test then shortens the wait
// limit, records the operation and looks at its result, the clock, the calls and the windows left
// behind. The delays are far longer than the limit, so it is the limit that ends the wait.
constexpr std::uint32_t kNever = 3'600'000;  // an hour: past any limit here
constexpr std::int32_t kLimitMs = 5'000;

// Each operation is wrapped to return a string, so that functions with different results fit one
// table.
struct LimitCase {
  const char* name;
  void (*client)(practice::Scenario&);
  std::string (*operation)();
  std::string expected;
  const char* leftClosed;  // an "AOL Child" the operation had opened, or ""
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

std::string Profile() {
  std::u16string name = u"Jo Smith";
  return ansi::FromUtf16(GetMemberProfile(name));
}
// The operation has no result to compare, so for these cases the timeout flag, the clock, the
// calls and the windows carry the test.
std::string Preferences() {
  SetMailPreferences();
  return "";
}
std::string Parental() { return std::to_string(CheckParentalControls()); }

class WaitLimit : public SimDesktop, public ::testing::WithParamInterface<LimitCase> {
 protected:
  // The limit is set outside the fixture, so it is put back here; otherwise the short one could
  // carry over into the next test.
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }
};

TEST_P(WaitLimit, EndsTheOperationWithItsEmptyResult) {
  const LimitCase& c = GetParam();
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("default", scenario));
  c.client(scenario);
  StartClient(scenario);
  ASSERT_TRUE(SetWaitLimit(kLimitMs));
  win::sim::StartCallRecord();
  EXPECT_EQ(c.operation(), c.expected);
  win::sim::StopCallRecord();
  EXPECT_TRUE(LastWaitTimedOut());
  // One wait reached the limit, and the operation went no further.
  EXPECT_LT(win::sim::NowMs(), kLimitMs + 2'000u);
  for (const auto& call : win::sim::RecordedCalls()) {
    EXPECT_NE(call.message, win::BM_SETCHECK) << "nothing is changed";
  }
  win::sim::RunUntil(win::sim::NowMs() + 500);
  if (*c.leftClosed != '\0') {
    EXPECT_EQ(win::FindWindowExA(practice::core::Mdi(), 0, "AOL Child", c.leftClosed), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitLimit,
    ::testing::Values(
        LimitCase{"ProfileWithoutClient", [](practice::Scenario& s) { s.clientRunning = false; },
                  Profile, "", ""},
        LimitCase{"PreferencesWithoutClient",
                  [](practice::Scenario& s) { s.clientRunning = false; }, Preferences, "", ""},
        LimitCase{"ProfileRequestNeverOpens",
                  [](practice::Scenario& s) { s.popups.windowDelayMs = kNever; }, Profile, "", ""},
        LimitCase{"ProfileNeverAnswered",
                  [](practice::Scenario& s) { s.popups.answerDelayMs = kNever; }, Profile, "",
                  "Get a Member's Profile"},
        LimitCase{"PreferencesNeverOpen",
                  [](practice::Scenario& s) { s.popups.windowDelayMs = kNever; }, Preferences, "",
                  ""},
        LimitCase{"MailPreferencesNeverOpen",
                  [](practice::Scenario& s) { s.popups.mailClicksToOpen = 1'000'000; }, Preferences,
                  "", "Preferences"},
        LimitCase{"ParentalControlsNeverOpen",
                  [](practice::Scenario& s) { s.popups.windowDelayMs = kNever; }, Parental, "0",
                  ""},
        LimitCase{"ParentalControlsNeverAnswer",
                  [](practice::Scenario& s) { s.popups.answerDelayMs = kNever; }, Parental, "0",
                  "Parental Controls"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvenar::testing
