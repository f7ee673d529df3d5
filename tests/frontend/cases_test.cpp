// The shared table of commands, here through --practice on the simulated
// desktop.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/frontend/cases.h"
#include "tests/frontend/fixture.h"

namespace {

using frontend_cases::Case;

class FrontEndCase : public ::testing::TestWithParam<Case> {};

TEST_P(FrontEndCase, PrintsExitsAndReachesTheClient) {
  const Case& c = GetParam();
  std::vector<std::string> args = c.args;
  std::filesystem::path script, folder;
  if (!c.files.empty()) {
    folder = frontend_testing::TemporaryFile(std::string(c.name) + "-folder", "");
    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    for (const auto& [name, bytes] : c.files)
      std::ofstream(folder / name, std::ios::binary) << bytes;
    script = folder / "script.txt";
    std::ofstream(script, std::ios::binary) << c.script;
  } else if (!c.script.empty()) {
    script = frontend_testing::TemporaryFile(std::string(c.name) + ".txt", c.script);
  }
  for (auto& a : args) {
    if (a == "SCRIPT") a = script.string();
  }
  const auto run = frontend_testing::Practice(c.scenario, args, frontend::Library(), c.input);
  if (!folder.empty()) std::filesystem::remove_all(folder);
  else if (!script.empty()) std::filesystem::remove(script);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.transcript, c.transcript);
  EXPECT_EQ(frontend_cases::ErrShapeProblem(c, run.err), "") << run.err;
}

INSTANTIATE_TEST_SUITE_P(Practice, FrontEndCase, ::testing::ValuesIn(frontend_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
