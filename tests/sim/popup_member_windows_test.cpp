// The member keeps using the client while a profile, preferences or
// parental-controls call runs: windows of the same kinds that the member
// had open before the call are never typed into, clicked, read, changed
// or closed, whether the member leaves them be or keeps bringing them to
// the front during the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "client/calls.h"
#include "client/wait.h"
#include "nav/nav.h"
#include "platform/ansi.h"
#include "platform/sim/sim.h"
#include "practice-client/core.h"
#include "tests/sim/fixture.h"
#include "tests/support/transcript.h"

namespace tolvenar::testing {
namespace {

// Opens windows as the member would, runs one library call, and checks that the member's windows
// come through unchanged while the call's own are gone. Each MemberCase says what the member
// opens, which operation runs and what should reach the client; MemberWindows supplies the steps
// for opening. The test takes a snapshot of handles, texts and check states before the call and
// compares it afterwards. It also looks through the recorded messages for any sent to a member's
// window or control. Each case runs twice, the second time with the member's windows being raised
// throughout the call.
constexpr char kParentalLink[] = "aol://4344:1580.prntcon.12263709.564517913";
constexpr char kPatProfile[] = "Member Name: Pat Lee\r\nLocation: Hilltop";
// Shares no field value with kPatProfile, so a call that read the member's open profile by mistake
// would return a visibly wrong text.
const std::string kJoProfile =
    "Member Name: Jo Smith\r\nLocation: Lakeside\r\nHobbies: chess, kites";

win::Hwnd ClientChild(const char* caption, win::Hwnd after = 0) {
  return win::FindWindowExA(practice::core::Mdi(), after, "AOL Child", caption);
}

std::vector<win::Hwnd> Windows(win::Hwnd parent, const char* className, const char* caption) {
  std::vector<win::Hwnd> found;
  for (win::Hwnd w = win::FindWindowExA(parent, 0, className, caption); w != 0;
       w = win::FindWindowExA(parent, w, className, caption)) {
    found.push_back(w);
  }
  return found;
}

// Every window of the kinds these calls open, by kind.
struct Kind {
  bool topLevel;
  const char* className;
  const char* caption;
};
// The modal entry has no caption, so it takes in "Mail Preferences" and "Keyword" alike. A kind
// that is not listed here is neither protected nor noticed when left open.
const Kind kKinds[] = {
    {false, "AOL Child", "Get a Member's Profile"},
    {false, "AOL Child", "Member Profile"},
    {false, "AOL Child", "Preferences"},
    {false, "AOL Child", "Parental Controls"},
    {true, "_AOL_Modal", nullptr},
    {true, "#32770", "America Online"},
};

std::vector<win::Hwnd> OpenOfKinds() {
  std::vector<win::Hwnd> open;
  for (const Kind& kind : kKinds) {
    for (const win::Hwnd w :
         Windows(kind.topLevel ? 0 : practice::core::Mdi(), kind.className, kind.caption)) {
      open.push_back(w);
    }
  }
  std::sort(open.begin(), open.end());
  return open;
}

// A window and everything under it: class, text and check state, so that
// a word typed or a box changed shows.
void Describe(win::Hwnd window, std::string& out, std::vector<win::Hwnd>& all) {
  // Goes parent first, then children, adding each handle to `all` and a line to `out`. The handles
  // of the controls are needed too, since a click or typed text goes to a control and not to the
  // window around it.
  all.push_back(window);
  char className[64] = {};
  win::GetClassNameA(window, className, sizeof className);
  out += std::string(className) + " \"" + practice::core::WindowText(window) + "\"";
  // A check mark does not show in the window text, so it is written out separately.
  if (std::string(className) == "_AOL_Checkbox") {
    out += " " + std::to_string(practice::core::CheckState(window));
  }
  out += "\n";
  for (const win::Hwnd child : Windows(window, nullptr, nullptr)) {
    Describe(child, out, all);
  }
}

// Declared early because MemberCase holds a function taking this class, while the class in turn
// needs MemberCase for its parameter.
class MemberWindows;

// A null `client` keeps the scenario as the test prepared it. `timesOut` stands apart from
// `expected` because Preferences returns an empty string whether it succeeds or gives up.
struct MemberCase {
  const char* name;
  void (*client)(practice::Scenario&);
  // What the member opens before the call, through the client as a user.
  std::function<void(MemberWindows&)> memberOpens;
  std::string (*operation)();
  std::string expected;
  bool timesOut;
  std::vector<std::string> transcript;  // what reached the client in the call
};

void PrintTo(const MemberCase& c, std::ostream* out) { *out << c.name; }

class MemberWindows : public SimDesktop,
                      public ::testing::WithParamInterface<std::tuple<MemberCase, bool>> {
 public:
  void Settle(std::uint32_t ms = 1'000) { win::sim::RunUntil(win::sim::NowMs() + ms); }
  void OpenRequest(const std::string& typed) {
    ChooseToolbarPopupItem(10, {win::VK_UP, win::VK_UP});
    Settle();
    const auto requests = Windows(practice::core::Mdi(), "AOL Child", "Get a Member's Profile");
    ASSERT_FALSE(requests.empty());
    memberRequest_ = requests.back();
    win::SetWindowTextA(calls::Child(memberRequest_, "_AOL_Edit"), typed.c_str());
  }
  void AskForTheTypedProfile() {
    Click(calls::Child(memberRequest_, "_AOL_Icon"));
    Settle();
  }
  void OpenPreferences() {
    ChooseToolbarPopupItem(6, {win::VK_DOWN, win::VK_DOWN, win::VK_DOWN});
    Settle();
    memberPreferences_ = ClientChild("Preferences");
    ASSERT_NE(memberPreferences_, 0u);
  }
  void OpenMailPreferences() {
    Click(calls::NthChild(memberPreferences_, "_AOL_Icon", 3));
    Settle();
    const win::Hwnd modal = win::FindWindowA("_AOL_Modal", "Mail Preferences");
    ASSERT_NE(modal, 0u);
    // Half-way through changing their settings.
    Click(calls::NthChild(modal, "_AOL_Checkbox", 4));
    Settle();
  }
  void OpenParentalControls() {
    std::u16string link = ansi::ToUtf16(kParentalLink);
    GotoKeyword(link);
    Settle();
    memberControls_ = ClientChild("Parental Controls");
    ASSERT_NE(memberControls_, 0u);
  }
  void AskParentalControls() {
    Click(calls::Child(memberControls_, "_AOL_Icon"));
    Settle(2'000);
  }
  void ShowModal(const char* caption, const char* heading) {
    win::sim::RunOnThread(client_, [&] {
      const win::Hwnd modal = practice::core::Make(
          "_AOL_Modal", caption, win::WS_POPUP | win::WS_VISIBLE, {200, 200, 500, 400}, 0);
      practice::core::Make("_AOL_Static", heading, practice::core::kChild, {8, 8, 290, 40}, modal);
    });
  }

  // The member, busy: brings every window of theirs to the front, again
  // and again, until `until`.
  void KeepBringingForward(const std::vector<win::Hwnd>& windows, std::uint64_t until) {
    if (win::sim::NowMs() >= until) return;
    At(win::sim::NowMs() + 100, [this, windows, until] {
      for (const win::Hwnd w : windows) {
        if (!win::IsWindow(w)) continue;
        if (win::GetParent(w) == 0) {
          win::SetForegroundWindow(w);
        } else {
          win::SetWindowPos(w, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
        }
      }
      KeepBringingForward(windows, until);
    });
  }

 protected:
  // Puts back the limit the test shortened, so that later tests wait the usual time.
  void TearDown() override {
    SetWaitLimit(kDefaultWaitLimitMs);
    SimDesktop::TearDown();
  }

  win::Hwnd memberRequest_ = 0;
  win::Hwnd memberPreferences_ = 0;
  win::Hwnd memberControls_ = 0;
};

TEST_P(MemberWindows, AreLeftAsTheMemberHadThem) {
  const auto& [c, busy] = GetParam();
  practice::Scenario scenario;
  ASSERT_TRUE(practice::Scenario::Named("default", scenario));
  scenario.popups.profiles.emplace_back("Pat Lee", kPatProfile);
  if (c.client != nullptr) c.client(scenario);
  StartClient(scenario);
  c.memberOpens(*this);
  Settle();

  const std::vector<win::Hwnd> members = OpenOfKinds();
  ASSERT_FALSE(members.empty());
  std::string before;
  std::vector<win::Hwnd> theirs;
  for (const win::Hwnd w : members) Describe(w, before, theirs);
  const std::size_t transcriptBefore = practice::Transcript().size();
  if (busy) KeepBringingForward(members, win::sim::NowMs() + 20'000);

  ASSERT_TRUE(SetWaitLimit(5'000));
  win::sim::StartCallRecord();
  EXPECT_EQ(c.operation(), c.expected);
  win::sim::StopCallRecord();
  EXPECT_EQ(LastWaitTimedOut(), c.timesOut);
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.routine != "SendMessageA" && call.routine != "PostMessageA") continue;
    EXPECT_EQ(std::find(theirs.begin(), theirs.end(), call.window), theirs.end())
        << "sent to the member's window: " << win::sim::Describe(call);
  }

  Settle(busy ? 20'000 : 1'000);
  // Theirs are all there as they were; the call's own are all gone.
  EXPECT_EQ(OpenOfKinds(), members);
  std::string after;
  std::vector<win::Hwnd> unused;
  for (const win::Hwnd w : members) {
    if (win::IsWindow(w)) Describe(w, after, unused);
  }
  EXPECT_EQ(after, before);
  EXPECT_EQ(TranscriptLines(transcriptBefore), c.transcript);
}

std::string Profile() {
  std::u16string name = u"Jo Smith";
  return ansi::FromUtf16(GetMemberProfile(name));
}
std::string NobodysProfile() {
  std::u16string name = u"Nobody Here";
  return ansi::FromUtf16(GetMemberProfile(name));
}
std::string Preferences() {
  SetMailPreferences();
  return "";
}
std::string Parental() { return std::to_string(CheckParentalControls()); }

const std::vector<std::string> kProfileAsked = {"menu|People|Get a Member's Profile",
                                                "profile|Get a Member's Profile|Jo Smith"};
const std::vector<std::string> kPreferencesSet = {"menu|My AOL|Preferences",
                                                  "mail preferences|Mail Preferences|0 -1 1 0 1 0"};
const std::vector<std::string> kParentalAsked = {std::string("keyword||") + kParentalLink};

void SlowAnswers(practice::Scenario& s) { s.popups.answerDelayMs = 1'500; }
void OpenOnesForward(practice::Scenario& s) { s.popups.bringsOpenWindowForward = true; }

INSTANTIATE_TEST_SUITE_P(
    BeforeTheCall, MemberWindows,
    ::testing::Combine(
        ::testing::Values(MemberCase{"RequestWithTheirText", nullptr,
                                     [](MemberWindows& m) { m.OpenRequest("Pat Lee"); }, Profile,
                                     kJoProfile, false, kProfileAsked},
                          MemberCase{"ProfileOfSomeoneElse", nullptr,
                                     [](MemberWindows& m) {
                                       m.OpenRequest("Pat Lee");
                                       m.AskForTheTypedProfile();
                                     },
                                     Profile, kJoProfile, false, kProfileAsked},
                          MemberCase{"MessageDialog", nullptr,
                                     [](MemberWindows& m) {
                                       m.OpenRequest("Nobody Here");
                                       m.AskForTheTypedProfile();
                                     },
                                     Profile, kJoProfile, false, kProfileAsked},
                          // Two dialogs: the one answering this call is the one pressed.
                          MemberCase{"MessageDialogAndAnswerByDialog",
                                     nullptr,
                                     [](MemberWindows& m) {
                                       m.OpenRequest("Nobody Here");
                                       m.AskForTheTypedProfile();
                                     },
                                     NobodysProfile,
                                     "< No Profile >",
                                     false,
                                     {"menu|People|Get a Member's Profile",
                                      "profile|Get a Member's Profile|Nobody Here"}},
                          // The client will not open a second request window: the call
                          // waits to its limit and leaves the member's window alone.
                          MemberCase{"RequestBroughtForwardInstead",
                                     OpenOnesForward,
                                     [](MemberWindows& m) { m.OpenRequest("Pat Lee"); },
                                     Profile,
                                     "",
                                     true,
                                     {"menu|People|Get a Member's Profile"}},
                          MemberCase{"Preferences", nullptr,
                                     [](MemberWindows& m) { m.OpenPreferences(); }, Preferences, "",
                                     false, kPreferencesSet},
                          MemberCase{"PreferencesAndTheirMailPreferences", nullptr,
                                     [](MemberWindows& m) {
                                       m.OpenPreferences();
                                       m.OpenMailPreferences();
                                     },
                                     Preferences, "", false, kPreferencesSet},
                          MemberCase{"PreferencesBroughtForwardInstead",
                                     OpenOnesForward,
                                     [](MemberWindows& m) { m.OpenPreferences(); },
                                     Preferences,
                                     "",
                                     true,
                                     {"menu|My AOL|Preferences"}},
                          MemberCase{"ParentalControlsAndTheirAnswer", nullptr,
                                     [](MemberWindows& m) {
                                       m.OpenParentalControls();
                                       m.AskParentalControls();
                                     },
                                     Parental, "-1", false, kParentalAsked},
                          // Another modal of theirs, and a client slower than the first
                          // pass: only the answer to this call's click is read.
                          MemberCase{
                              "OtherModalWithSlowAnswer", SlowAnswers,
                              [](MemberWindows& m) { m.ShowModal("Keyword", "Enter a keyword"); },
                              Parental, "-1", false, kParentalAsked},
                          MemberCase{"ParentalControlsBroughtForwardInstead", OpenOnesForward,
                                     [](MemberWindows& m) { m.OpenParentalControls(); }, Parental,
                                     "0", true, kParentalAsked}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "BusyMember" : "");
    });

}  // namespace
}  // namespace tolvenar::testing
