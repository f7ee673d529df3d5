// Running the console front end in this process: its output, its status
// and the practice client's transcript.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/wait.h"
#include "frontend/command.h"
#include "frontend/practice.h"
#include "frontend/text.h"

namespace frontend_testing {

struct Run {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> transcript;
};

inline std::vector<std::u16string> Wide(const std::vector<std::string>& args) {
  std::vector<std::u16string> wide;
  for (const auto& a : args) wide.push_back(*frontend::FromUtf8(a));
  return wide;
}

// Runs the command against the practice client with the scenario, as
// `tolvenar --practice SCENARIO ARGS...` does, and splits its output at
// the transcript.
inline Run Practice(const std::string& scenario, const std::vector<std::string>& args,
                    const frontend::Table& table = frontend::Library(),
                    std::optional<std::string> standardInput = std::nullopt) {
  Run run;
  frontend::Io io;
  io.out = [&](const std::string& s) { run.out += s; };
  io.err = [&](const std::string& s) { run.err += s; };
  io.readFile = frontend::ReadWholeFile;
  io.readStandardInput = [standardInput] { return standardInput; };
  run.status = frontend::RunPractice(scenario, Wide(args), io, table);
  const std::string marker = "--- transcript\n";
  const std::size_t at = run.out.rfind(marker);
  if (at != std::string::npos) {
    std::string rest = run.out.substr(at + marker.size());
    run.out.resize(at);
    for (std::size_t start = 0; start < rest.size();) {
      const std::size_t end = rest.find('\n', start);
      run.transcript.push_back(rest.substr(start, end - start));
      start = end + 1;
    }
  }
  tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
  return run;
}

inline std::filesystem::path TemporaryFile(const std::string& name,
                                           const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("tolvenar-frontend-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace frontend_testing
