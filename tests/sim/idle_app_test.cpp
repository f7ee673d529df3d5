// Tolvenar Idle driven as a user would, against the practice client: type
// a reason into Text1, click the labels, close with the close box.
#include <gtest/gtest.h>

#include "app/Form1.h"
#include "app/Form2.h"
#include "client/client.h"
#include "platform/ansi.h"
#include "tests/sim/fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

const std::string kLoaded = "\x28\x60\xB7\xB1\xF7\xBB\x20Tolvenar Idle \x95 nolk \x95 [Loaded]";
const std::string kUnloaded = "\x28\x60\xB7\xB1\xF7\xBB\x20Tolvenar Idle \x95 nolk \x95 [Unloaded]";
const std::string kActivated =
    "\x28\x60\xB7\xB1\xF7\xBB\x20Tolvenar Idle \x95 nolk \x95[activated]";
const std::string kDeactivated =
    "\x28\x60\xB7\xB1\xF7\xBB\x20Tolvenar Idle \x95 nolk \x95 [deactivated]";

std::string Line1(const std::string& sn, int n, const std::string& reason) {
  return "Tolvenar Idle \x95 nolk  [" + sn + "]-->idle for " + std::to_string(n) +
         "minute/s  - reason: " + reason;
}
std::string Line2(const std::string& sn, int n) {
  return "[" + sn + "]-->idle for " + std::to_string(n) + "minute/s";
}
std::string Line3(const std::string& reason) { return "reason idle: " + reason; }

class IdleApp : public SimDesktop {
 protected:
  // Call this after StartClient: opening the form posts the Loaded line, which needs the client's
  // chat room.
  void OpenApp() { form1_.Show(); }
  // Runs until the application ends or the clock reaches untilMs.
  bool Run(std::uint64_t untilMs) { return win::sim::RunUntil(untilMs); }

  std::vector<std::string> Lines() const { return ChatLines(); }
  // When each chat line arrived, in ms of the virtual clock.
  static std::vector<std::uint64_t> Times() {
    // Takes every transcript entry, while Lines keeps only chat, so the indexes of the two agree
    // only as long as the transcript holds nothing but chat lines.
    std::vector<std::uint64_t> times;
    for (const auto& entry : practice::Transcript()) times.push_back(entry.ms);
    return times;
  }

  // Declared before form1_, which is built with a reference to it: members are constructed in this
  // order and destroyed in reverse.
  Form2 form2_;
  Form1 form1_{form2_};
};

TEST_F(IdleApp, OpeningPostsTheLoadedLineAndTheCloseBoxTheUnloadedLineOnce) {
  StartClient("default");
  OpenApp();
  At(5'000, [&] { CloseBox(form1_.hwnd()); });
  EXPECT_TRUE(Run(10'000));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLoaded, kUnloaded}));
  EXPECT_FALSE(form1_.IsLoaded());
}

TEST_F(IdleApp, TheFirstTickPostsThreeLinesAbout61SecondsAfterStart) {
  StartClient("default");
  OpenApp();
  At(1'000, [&] { Type(form1_.Text1.hwnd(), "lunch"); });
  At(2'000, [&] { Click(form1_.Label1.hwnd()); });
  At(66'000, [&] { CloseBox(form1_.hwnd()); });
  EXPECT_TRUE(Run(100'000));
  ASSERT_EQ(Lines(), (std::vector<std::string>{kLoaded, kActivated, Line1("Jo", 1, "lunch"),
                                               Line2("Jo", 1), Line3("lunch"), kUnloaded}));
  const auto times = Times();
  const std::uint64_t start = times[1];
  EXPECT_EQ(start, 2'000u);
  EXPECT_GE(times[2] - start, 60'500u);
  EXPECT_LE(times[2] - start, 61'500u);
  EXPECT_GE(times[3] - times[2], 500u);
  EXPECT_LE(times[3] - times[2], 1'500u);
  EXPECT_GE(times[4] - times[3], 500u);
  EXPECT_LE(times[4] - times[3], 1'500u);
}

TEST_F(IdleApp, TheCounterGoesOnOverStopAndStartAndTheReasonIsReadAtEachTick) {
  StartClient("default");
  OpenApp();
  At(1'000, [&] { Type(form1_.Text1.hwnd(), "lunch"); });
  At(2'000, [&] { Click(form1_.Label1.hwnd()); });
  // After the first tick's lines (about 63 s to 65 s): stop, edit, start.
  At(70'000, [&] { Click(form1_.Label2.hwnd()); });
  At(71'000, [&] { Type(form1_.Text1.hwnd(), " break"); });
  At(72'000, [&] { Click(form1_.Label1.hwnd()); });
  At(140'000, [&] { CloseBox(form1_.hwnd()); });
  EXPECT_TRUE(Run(200'000));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLoaded, kActivated, Line1("Jo", 1, "lunch"),
                                               Line2("Jo", 1), Line3("lunch"), kDeactivated,
                                               kActivated, Line1("Jo", 2, "lunch break"),
                                               Line2("Jo", 2), Line3("lunch break"), kUnloaded}));
  EXPECT_EQ(form1_.Label4.Caption(), u"0");  // unloaded: back to its design
}

TEST_F(IdleApp, TicksFollowOneAnotherWhileStarted) {
  StartClient("default");
  OpenApp();
  At(1'000, [&] { Click(form1_.Label1.hwnd()); });
  // Ticks post at about 62 s intervals, so the third is done by about 190 s and a fourth would
  // come near 250 s. Closing at 200 s leaves exactly three.
  At(200'000, [&] { CloseBox(form1_.hwnd()); });
  EXPECT_TRUE(Run(400'000));
  const auto lines = Lines();
  // Loaded, activated, three ticks of three lines, unloaded.
  ASSERT_EQ(lines.size(), 12u);
  // Two status lines and two ticks of three lines come first, so index 2 + 2 * 3 = 8 opens the
  // third tick.
  EXPECT_EQ(lines[8], Line1("Jo", 3, ""));
  // An empty reason keeps the trailing spaces.
  EXPECT_EQ(lines[2], "Tolvenar Idle \x95 nolk  [Jo]-->idle for 1minute/s  - reason: ");
  EXPECT_EQ(lines[4], "reason idle: ");
  const auto times = Times();
  // Each tick takes about 62 s; the next follows within a second.
  EXPECT_GE(times[5] - times[2], 62'000u);
  EXPECT_LE(times[5] - times[2], 63'500u);
}

TEST_F(IdleApp, StopDuringATicksPauseLetsThatTickPostButNoFurtherTick) {
  StartClient("default");
  OpenApp();
  At(1'000, [&] { Type(form1_.Text1.hwnd(), "afk"); });
  At(2'000, [&] { Click(form1_.Label1.hwnd()); });
  At(30'000, [&] { Click(form1_.Label2.hwnd()); });
  At(200'000, [&] { CloseBox(form1_.hwnd()); });
  EXPECT_TRUE(Run(300'000));
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{kLoaded, kActivated, kDeactivated, Line1("Jo", 1, "afk"),
                                      Line2("Jo", 1), Line3("afk"), kUnloaded}));
  EXPECT_EQ(Times()[2], 30'000u);  // the Stop line comes at once
}

class IdleAppWithout : public IdleApp, public ::testing::WithParamInterface<const char*> {};

TEST_P(IdleAppWithout, AChatRoomNothingIsPostedAndTheCounterStillCounts) {
  StartClient(GetParam());
  Form2 about;
  Form1 form(about);
  form.Show();
  At(1'000, [&] { Click(form.Label1.hwnd()); });
  EXPECT_FALSE(Run(1'000 + 2 * 63'000));
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(form.Label4.Caption(), u"2");
  form.Unload();
}

INSTANTIATE_TEST_SUITE_P(IdleApp, IdleAppWithout, ::testing::Values("no-room", "no-client"),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(IdleApp, WithoutAWelcomeWindowTheScreenNameIsEmpty) {
  StartClient("no-welcome");
  OpenApp();
  At(1'000, [&] { Type(form1_.Text1.hwnd(), "zzz"); });
  At(2'000, [&] { Click(form1_.Label1.hwnd()); });
  At(66'000, [&] { CloseBox(form1_.hwnd()); });
  EXPECT_TRUE(Run(100'000));
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], Line1("", 1, "zzz"));
  // The brackets stay when the name is empty.
  EXPECT_EQ(lines[3], "[]-->idle for 1minute/s");
}

TEST_F(IdleApp, ExitsHandlerPostsTheUnloadedLineTwice) {
  StartClient("default");
  OpenApp();
  // Exit lies below the client area: no user can click it, so its handler
  // runs directly.
  form1_.Label3_Click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLoaded, kUnloaded, kUnloaded}));
  // True at once, since the handler has already ended the application.
  EXPECT_TRUE(Run(1'000));
}

TEST_F(IdleApp, ClosingDuringATicksPauseEndsTheTickWithoutPosting) {
  StartClient("default");
  OpenApp();
  At(2'000, [&] { Click(form1_.Label1.hwnd()); });
  // Closing differs from stopping with Label2: here the pending tick's lines are dropped, there
  // they are still posted.
  At(30'000, [&] { CloseBox(form1_.hwnd()); });
  EXPECT_TRUE(Run(200'000));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLoaded, kActivated, kUnloaded}));
  // The application ends at once rather than after the pause.
  EXPECT_LT(win::sim::NowMs(), 31'000u);
}

TEST_F(IdleApp, TheAboutWindowShowsThreeLinesOnceEachTimeItOpens) {
  StartClient("default");
  OpenApp();
  At(1'000, [&] { Click(form1_.Label5.hwnd()); });
  At(2'000, [&] { Click(form1_.Label5.hwnd()); });  // open already: adds nothing
  std::vector<std::u16string> seen;
  // The list is read while the window is open, because the next action closes it.
  At(3'000, [&] {
    for (int i = 0; i < form2_.List1.ListCount(); ++i) {
      seen.push_back(form2_.List1.List(i));
    }
  });
  At(4'000, [&] { CloseBox(form2_.hwnd()); });
  At(5'000, [&] { Click(form1_.Label5.hwnd()); });
  // Starts at -1, a value ListCount cannot give, so an action that never ran would show.
  std::int32_t countAfterReopen = -1;
  At(6'000, [&] { countAfterReopen = form2_.List1.ListCount(); });
  EXPECT_FALSE(Run(7'000));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0],
            u"Sup this is juat an didler i put together real fast so it aint "
            u"the best but it will keep ya");
  EXPECT_EQ(seen[1], u"online 4ever, Werks for 4 and 5 maybe 3 heh well ne wayz");
  EXPECT_NE(seen[2].find(kDefaultReportAddress), std::u16string::npos);
  EXPECT_EQ(seen[2].substr(seen[2].size() - 6), u" -nolk");
  // Three and not six: a reopened window does not add to the lines of its earlier opening.
  EXPECT_EQ(countAfterReopen, 3);
  EXPECT_EQ(form2_.Combo1.Text(), u"Combo1");
}

TEST_F(IdleApp, TheApplicationRunsOnWhileTheAboutWindowIsOpen) {
  StartClient("default");
  OpenApp();
  At(1'000, [&] { Click(form1_.Label5.hwnd()); });
  At(2'000, [&] { CloseBox(form1_.hwnd()); });
  // Closing the main form does not end the application while the about form is loaded. The run
  // stops at 10 s, and the second Run goes on from there on the same clock.
  EXPECT_FALSE(Run(10'000));
  EXPECT_TRUE(form2_.IsLoaded());
  At(11'000, [&] { CloseBox(form2_.hwnd()); });
  EXPECT_TRUE(Run(20'000));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLoaded, kUnloaded}));
}

TEST_F(IdleApp, MainWindowHasTheGeometryAndSettingsOfItsDesign) {
  StartClient("default");
  OpenApp();
  win::Rect client;
  ASSERT_TRUE(win::GetClientRect(form1_.hwnd(), &client));
  EXPECT_EQ(client.right, 144);  // 2160 twips
  EXPECT_EQ(client.bottom, 44);  // 660 twips
  EXPECT_EQ(ansi::FromUtf16(GetCaption(form1_.hwnd())), "Tolvenar Idle");
  const auto style = static_cast<win::Dword>(win::GetWindowLongPtrA(form1_.hwnd(), win::GWL_STYLE));
  EXPECT_EQ(style & win::WS_THICKFRAME, 0u);
  EXPECT_EQ(style & (win::WS_MINIMIZEBOX | win::WS_MAXIMIZEBOX), 0u);
  EXPECT_NE(style & win::WS_SYSMENU, 0u);
  EXPECT_EQ(win::GetFocus(), form1_.Text1.hwnd());
  EXPECT_FALSE(form1_.Timer1.Enabled());
  EXPECT_EQ(form1_.Timer1.Interval(), 999u);
  // Label4 and Label3 lie below the client area.
  win::Rect counter;
  win::GetWindowRect(form1_.Label4.hwnd(), &counter);
  win::Rect formRect;
  win::GetWindowRect(form1_.hwnd(), &formRect);
  EXPECT_GT(counter.top, formRect.bottom);
}

}  // namespace
}  // namespace tolvenar::testing
