// The shared table of commands, here through --practice on the simulated
// desktop.
#include <unistd.h>

#include "tests/frontend/cases.h"
#include "tests/frontend/fixture.h"

namespace {

using frontend_cases::Case;

class FrontEndCase : public ::testing::TestWithParam<Case> {};

TEST_P(FrontEndCase, PrintsExitsAndReachesTheClient) {
  const Case& c = GetParam();
  std::vector<std::string> args = c.args;
  std::filesystem::path script;
  if (!c.script.empty()) {
    script = frontend_testing::TemporaryFile(std::string(c.name) + ".txt", c.script);
    for (auto& a : args) {
      if (a == "SCRIPT") a = script.string();
    }
  }
  const auto run = frontend_testing::Practice(c.scenario, args);
  if (!script.empty()) std::filesystem::remove(script);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.transcript, c.transcript);
  // A failure says why on standard error; success says nothing there.
  EXPECT_EQ(run.err.empty(), c.status == 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Practice, FrontEndCase,
                         ::testing::ValuesIn(frontend_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
