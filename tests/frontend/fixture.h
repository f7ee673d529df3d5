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
#include "snapshot/json.h"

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

// Takes the practice client's transcript out of standard error, where
// --practice writes it last: the lines after "--- transcript", or under
// --json the last line's {"transcript": [...]} object; each entry as kind,
// what it concerns and text, separated by tabs.
inline std::vector<std::string> TakeTranscript(std::string& err) {
  std::vector<std::string> transcript;
  const std::string marker = "--- transcript\n";
  const std::size_t at = err.rfind(marker);
  if (at != std::string::npos && (at == 0 || err[at - 1] == '\n')) {
    const std::string rest = err.substr(at + marker.size());
    err.resize(at);
    for (std::size_t start = 0; start < rest.size();) {
      const std::size_t end = rest.find('\n', start);
      transcript.push_back(rest.substr(start, end - start));
      start = end + 1;
    }
    return transcript;
  }
  const std::size_t object = err.rfind("{\"transcript\": ");
  json::Value value;
  std::string problem;
  if (object == std::string::npos || (object != 0 && err[object - 1] != '\n') ||
      !json::Parse(err.substr(object), value, problem)) {
    return transcript;
  }
  for (const json::Value& entry : value.Member("transcript")->items) {
    transcript.push_back(entry.Member("kind")->text + "\t" + entry.Member("about")->text + "\t" +
                         entry.Member("text")->text);
  }
  err.resize(object);
  return transcript;
}

// Runs the command against the practice client with the scenario, as
// `tolvenar --practice SCENARIO ARGS...` does, and takes the transcript
// out of its standard error.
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
  run.transcript = TakeTranscript(run.err);
  tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs);
  return run;
}

// Like Practice, with the client rebuilt from a snapshot file.
inline Run Replay(const std::string& file, const std::vector<std::string>& args) {
  Run run;
  frontend::Io io;
  io.out = [&](const std::string& s) { run.out += s; };
  io.err = [&](const std::string& s) { run.err += s; };
  io.readFile = frontend::ReadWholeFile;
  io.readStandardInput = [] { return std::optional<std::string>(); };
  run.status = frontend::RunPracticeSnapshot(*frontend::FromUtf8(file), Wide(args), io);
  run.transcript = TakeTranscript(run.err);
  return run;
}

inline std::filesystem::path TemporaryFile(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("tolvenar-frontend-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace frontend_testing
