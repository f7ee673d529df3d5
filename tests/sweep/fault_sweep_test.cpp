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
  EXPECT_TRUE(figures.wrongResults.empty()) << sweep::Report(figures);
  // Once the operation has found the client, a wait for what it clicked
  // ends as the client does; waiting for the member to enter a room goes
  // on, since the member may start the client again.
  for (const std::string& run : figures.waitedForAGoneClient) {
    EXPECT_EQ(run.rfind("WaitForChatRoom ", 0), 0u) << run;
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
