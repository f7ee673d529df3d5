// The fault sweep on a sample of fault points per operation, and the rules
// that it holds every run to, each shown to catch what it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sim/look_alike.h"
#include "platform/sim/sim.h"
#include "practice-client/simulated_desktop.h"
#include "tests/sweep/fault_sweep.h"

namespace {

// Faults of the library that the sweep finds and that are being mended
// elsewhere: each row names the rule, the start of the run's line and a
// piece of what happened. Every breach of the sample must match a row,
// and every row must still be met (KnownFaultsAreStillThere): once one is
// mended, its row goes, and the sweep holds that operation like the rest.
struct KnownFault {
  sweep::Rule rule;
  std::vector<std::string> runs;  // the run line starts with one of these
  const char* what;               // and what happened contains this
  const char* why;
};
const std::vector<KnownFault> kKnownFaults = {};

bool Matches(const KnownFault& known, const sweep::Breach& breach) {
  const std::string line = breach.run + ": " + breach.what;
  const bool run = std::any_of(known.runs.begin(), known.runs.end(),
                               [&](const std::string& r) { return breach.run.rfind(r, 0) == 0; });
  return known.rule == breach.rule && run && line.find(known.what) != std::string::npos;
}

const sweep::Figures& Sample() {
  static const sweep::Figures figures = [] {
    sweep::Options options;
    options.pointsPerFault = 8;
    const sweep::Figures f = sweep::Run(options);
    std::printf("%s", sweep::Report(f).c_str());
    return f;
  }();
  return figures;
}

TEST(FaultSweep, EveryOperationKeepsTheRulesWhateverTheClientDoes) {
  const sweep::Figures& figures = Sample();
  EXPECT_GT(figures.operations, 40u);
  EXPECT_GT(figures.faultPoints, 1000u);
  for (const sweep::Breach& breach : figures.breaches) {
    const bool known = std::any_of(kKnownFaults.begin(), kKnownFaults.end(),
                                   [&](const KnownFault& k) { return Matches(k, breach); });
    EXPECT_TRUE(known) << sweep::Name(breach.rule) << ": " << breach.run << ": " << breach.what;
  }
}

TEST(FaultSweep, KnownFaultsAreStillThere) {
  const sweep::Figures& figures = Sample();
  for (const KnownFault& known : kKnownFaults) {
    const bool met = std::any_of(figures.breaches.begin(), figures.breaches.end(),
                                 [&](const sweep::Breach& b) { return Matches(known, b); });
    EXPECT_TRUE(met) << "no longer found, so mended: take its row out of kKnownFaults: "
                     << known.why;
  }
}

// A look-alike of the client's frame and the client's own: lookups see
// the class name, and only the rule on targets tells them apart.
TEST(FaultSweep, ASendToAnotherProgramsWindowBreaksTheRule) {
  win::sim::Reset();
  const auto client = win::sim::CreateThread("client");
  const auto other = win::sim::CreateThread("another program");
  win::Hwnd clientWindow = 0, otherWindow = 0, ownWindow = 0;
  auto make = [](const char* caption) {
    return win::CreateWindowExA(0, "Static", caption, 0, 0, 0, 10, 10, 0, 0, nullptr);
  };
  win::sim::RunOnThread(client, [&] { clientWindow = make("client"); });
  win::sim::RunOnThread(other, [&] {
    otherWindow = win::sim::CreateLookAlikeWindow("AOL Frame25", "America  Online", 0, 0);
  });
  ownWindow = make("own");
  EXPECT_EQ(win::FindWindowA("AOL Frame25", "America  Online"), otherWindow);
  char className[32] = {};
  win::GetClassNameA(otherWindow, className, sizeof className);
  EXPECT_STREQ(className, "AOL Frame25");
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

// The bystander's windows are found by the lookups the library makes of
// the desktop and of parent 0.
TEST(FaultSweep, TheBystanderLooksLikeTheClient) {
  win::sim::Reset();
  const auto bystander = sweep::StartBystander();
  struct Row {
    const char* className;
    const char* caption;
  };
  const Row rows[] = {{"#32770", "America Online"},
                      {"AOL Frame25", "America  Online"},
                      {"Button", nullptr},
                      {"Edit", nullptr},
                      {"RICHCNTL", nullptr}};
  for (const Row& row : rows) {
    const win::Hwnd found = win::FindWindowExA(0, 0, row.className, row.caption);
    ASSERT_NE(found, 0u) << row.className;
    EXPECT_EQ(win::sim::WindowThread(found), bystander) << row.className;
  }
  const win::Hwnd dialog = win::FindWindowA("#32770", "America Online");
  EXPECT_NE(win::FindWindowExA(dialog, 0, "Button", "OK"), 0u);
}

}  // namespace
