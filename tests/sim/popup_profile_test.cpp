// Member profiles: the request typed and clicked, the answer read, and the
// windows closed, for a known member, a missing one and the odd cases.
#include <gtest/gtest.h>

#include <functional>

#include "client/calls.h"
#include "client/wait.h"
#include "nav/nav.h"
#include "platform/sim/sim.h"
#include "practice-client/core.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

// The library's messages past the popup step, without captions (a view's
// caption is the whole profile): routine, class, message, wParam, lParam.
std::vector<std::string> RequestMessages() {
  std::vector<std::string> lines;
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.window == 0 || call.className == "#32768" ||
        (call.className == "_AOL_Icon" && call.caption == "People")) {
      continue;
    }
    if (call.routine != "SendMessageA" && call.routine != "PostMessageA") continue;
    win::sim::Call bare = call;
    bare.caption.clear();
    std::string line = win::sim::Describe(bare);
    lines.push_back(line.erase(line.find(" \"\""), 3));
  }
  return lines;
}

win::Hwnd ClientChild(const char* caption) {
  return win::FindWindowExA(practice::core::Mdi(), 0, "AOL Child", caption);
}

struct ProfileCase {
  const char* name;
  const char* client;
  std::u16string screenName;
  std::u16string expected;
  std::u16string nameAfter;           // the caller's variable afterwards
  std::string reachedClient;          // the name the client was asked for
  std::vector<std::string> messages;  // empty: not checked
};

void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

const char16_t kJoProfile[] =
    u"Member Name: Jo Smith\r\nLocation: Lakeside\r\nHobbies: chess, kites";

class MemberProfile : public SimDesktop, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(MemberProfile, GivesTheAnswerAndClosesTheRequest) {
  const ProfileCase& c = GetParam();
  StartClient(c.client);
  std::u16string name = c.screenName;
  win::sim::StartCallRecord();
  const std::u16string profile = GetMemberProfile(name);
  win::sim::StopCallRecord();
  EXPECT_EQ(profile, c.expected);
  EXPECT_EQ(name, c.nameAfter);
  EXPECT_FALSE(LastWaitTimedOut());
  if (!c.messages.empty()) {
    EXPECT_EQ(RequestMessages(), c.messages);
  }

  win::sim::RunUntil(win::sim::NowMs() + 1'000);
  EXPECT_EQ(ClientChild("Get a Member's Profile"), 0u);
  EXPECT_EQ(ClientChild("Member Profile"), 0u);
  EXPECT_EQ(win::FindWindowA("#32770", "America Online"), 0u);
  ASSERT_FALSE(practice::Transcript().empty());
  EXPECT_EQ(practice::Transcript().back().kind, "profile");
  EXPECT_EQ(practice::Transcript().back().text, c.reachedClient);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MemberProfile,
    ::testing::Values(ProfileCase{"KnownMember",
                                  "default",
                                  u"Jo Smith",
                                  kJoProfile,
                                  u"Jo Smith",
                                  "Jo Smith",
                                  {"SendMessageA _AOL_Edit WM_SETTEXT 0 text \"Jo Smith\"",
                                   "SendMessageA _AOL_Icon WM_LBUTTONDOWN 0 zero32",
                                   "SendMessageA _AOL_Icon WM_LBUTTONUP 0 zero32",
                                   "SendMessageA _AOL_View WM_GETTEXTLENGTH 0 zero32",
                                   "SendMessageA _AOL_View WM_GETTEXT 65 buffer",
                                   "PostMessageA AOL Child WM_CLOSE 0 0",
                                   "PostMessageA AOL Child WM_CLOSE 0 0"}},
                      ProfileCase{"MissingMember",
                                  "default",
                                  u"Nobody Here",
                                  u"< No Profile >",
                                  u"Nobody Here",
                                  "Nobody Here",
                                  {"SendMessageA _AOL_Edit WM_SETTEXT 0 text \"Nobody Here\"",
                                   "SendMessageA _AOL_Icon WM_LBUTTONDOWN 0 zero32",
                                   "SendMessageA _AOL_Icon WM_LBUTTONUP 0 zero32",
                                   "SendMessageA Button WM_KEYDOWN 32 zero32",
                                   "SendMessageA Button WM_KEYUP 32 zero32",
                                   "PostMessageA AOL Child WM_CLOSE 0 0"}},
                      // The snowman has no place in the code page.
                      ProfileCase{"NameOutsideTheCodePage",
                                  "default",
                                  u"Jo \u2603",
                                  u"< No Profile >",
                                  u"Jo ?",
                                  "Jo ?",
                                  {}},
                      // Read as the window first shows it: not yet filled.
                      ProfileCase{"ViewFilledLater",
                                  "profile-filled-later",
                                  u"Jo Smith",
                                  u"",
                                  u"Jo Smith",
                                  "Jo Smith",
                                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

using MemberProfileDialog = SimDesktop;

// The client answers the request with a profile window and the message
// dialog at once, both found in one pass: the dialog wins, and the profile
// window is left as it is.
TEST_F(MemberProfileDialog, DialogAndProfileInOnePassGiveNoProfile) {
  StartClient("profile-with-dialog");
  std::u16string name = u"Jo Smith";
  EXPECT_EQ(GetMemberProfile(name), u"< No Profile >");
  const win::Hwnd profile = ClientChild("Member Profile");
  win::sim::RunUntil(win::sim::NowMs() + 100);
  EXPECT_EQ(win::FindWindowA("#32770", "America Online"), 0u);
  EXPECT_NE(profile, 0u);
  EXPECT_TRUE(win::IsWindow(profile));
  EXPECT_EQ(ClientChild("Get a Member's Profile"), 0u);
}

// A client that captions the profile window before its view is in, in its
// own time: the profile is read once the view is there.
TEST_F(SimDesktop, AProfileViewThatComesAfterTheCaptionIsWaitedFor) {
  StartClient("profile-view-after-caption");
  std::u16string name = u"Jo Smith";
  EXPECT_EQ(GetMemberProfile(name),
            u"Member Name: Jo Smith\r\nLocation: Lakeside\r\nHobbies: chess, kites");
  EXPECT_FALSE(LastWaitTimedOut());
}

}  // namespace
}  // namespace tolvenar::testing
