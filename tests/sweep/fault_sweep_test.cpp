// The fault sweep on a sample of fault points per operation, and the rule
// on targets that it holds every call to.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/sim/sim.h"
#include "practice-client/simulated_desktop.h"
#include "tests/sweep/fault_sweep.h"

namespace {

TEST(FaultSweep, EveryOperationSurvivesTheClientVanishing) {
  sweep::Options options;
  options.pointsPerFault = 8;
  const sweep::Figures figures = sweep::Run(options);
  std::printf("%s", sweep::Report(figures).c_str());
  EXPECT_GT(figures.operations, 40u);
  EXPECT_EQ(figures.crashes, 0u);
  EXPECT_EQ(figures.hangs, 0u);
  EXPECT_TRUE(figures.problems.empty()) << sweep::Report(figures);
  // Still open: lists read while the client goes list the entries it no
  // longer answers for as empty ones; a mail check whose mail window goes
  // at its very end takes the name to exist; a profile request whose
  // screen-name box goes is answered "no profile". Any other operation
  // that gives a wrong result is a new fault.
  const std::string open[] = {"ListChatMembers ", "ListChatMembersToCombo ",
                              "ListMailboxPage1 ", "ListMailboxPage2 ",
                              "ListMailboxPage3 ", "ListSavedMail ",
                              "CheckScreenNameByMail ", "GetMemberProfile "};
  for (const std::string& wrong : figures.wrongResults) {
    bool known = false;
    for (const std::string& name : open) known = known || wrong.rfind(name, 0) == 0;
    EXPECT_TRUE(known) << wrong;
  }
}

TEST(FaultSweep, ASendToAnotherProgramsWindowBreaksTheRule) {
  win::sim::Reset();
  const auto client = win::sim::CreateThread("client");
  const auto other = win::sim::CreateThread("another program");
  win::Hwnd clientWindow = 0, otherWindow = 0, ownWindow = 0;
  auto make = [](const char* caption) {
    return win::CreateWindowExA(0, "Static", caption, 0, 0, 0, 10, 10, 0, 0, nullptr);
  };
  win::sim::RunOnThread(client, [&] { clientWindow = make("client"); });
  win::sim::RunOnThread(other, [&] { otherWindow = make("other"); });
  ownWindow = make("own");
  auto call = [](const char* routine, win::Hwnd window) {
    win::record::Call c;
    c.routine = routine;
    c.window = window;
    return c;
  };
  EXPECT_NE(sweep::ForeignTarget(call("SendMessageA", otherWindow), client), "");
  EXPECT_NE(sweep::ForeignTarget(call("PostMessageA", otherWindow), client), "");
  EXPECT_EQ(sweep::ForeignTarget(call("SendMessageA", clientWindow), client), "");
  EXPECT_EQ(sweep::ForeignTarget(call("SendMessageA", ownWindow), client), "");
  // Reading another program's windows is no harm: lookups search them all.
  EXPECT_EQ(sweep::ForeignTarget(call("GetWindowTextA", otherWindow), client), "");
}

}  // namespace
