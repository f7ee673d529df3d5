// practice-client.exe: the practice client as a program of its own.
//   practice-client [--scenario NAME] [--screen-name NAME] [--transcript FILE]
//   practice-client --snapshot FILE [--transcript FILE]
#include <cstdio>
#include <string>

#include "practice-client/practice_client.h"
#include "practice-client/snapshot.h"

// Reads option/value pairs, starts the client from a snapshot or a named scenario, then handles
// its messages until the loop ends. Bad arguments, an unknown scenario or a failed snapshot return
// 2.
int main(int argc, char** argv) {
  std::string scenarioName = "default";
  std::string screenName;
  std::string transcript;
  std::string snapshotPath;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // This comes before the name is looked at, so a lone last argument is reported as lacking a
    // value even if unknown.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "practice-client: %s needs a value\n", argv[i]);
      return 2;
    }
    // Steps past the value: for the first pair i goes from 1 to 2 here, and the loop moves on to
    // 3.
    const std::string value = argv[++i];
    if (option == "--scenario") {
      scenarioName = value;
    } else if (option == "--screen-name") {
      screenName = value;
    } else if (option == "--snapshot") {
      snapshotPath = value;
    } else if (option == "--transcript") {
      transcript = value;
    } else {
      std::fprintf(stderr, "practice-client: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  // A snapshot takes precedence: the scenario and screen name are then ignored.
  if (!snapshotPath.empty()) {
    snapshot::Snapshot shot;
    std::string problem;
    if (!practice::replay::Load(snapshotPath, shot, problem) ||
        !practice::StartFromSnapshot(shot, transcript, problem)) {
      std::fprintf(stderr, "practice-client: the snapshot %s: %s\n", snapshotPath.c_str(),
                   problem.c_str());
      return 2;
    }
  } else {
    practice::Scenario scenario;
    if (!practice::Scenario::Named(scenarioName, scenario)) {
      std::fprintf(stderr, "practice-client: unknown scenario %s\n", scenarioName.c_str());
      return 2;
    }
    if (!screenName.empty()) scenario.screenName = screenName;
    scenario.transcriptPath = transcript;
    practice::Start(scenario);
    if (practice::Frame() == 0) return 0;  // the "no client" scenario
  }
  win::Msg msg;
  // GetMessageA gives 0 for WM_QUIT and -1 on failure; testing for > 0 ends the loop on both.
  while (win::GetMessageA(&msg, 0, 0, 0) > 0) {
    win::TranslateMessage(&msg);
    win::DispatchMessageA(&msg);
  }
  return 0;
}
