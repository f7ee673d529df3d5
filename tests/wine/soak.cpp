// The soak: Tolvenar Idle (its tick shortened) and the console front end
// (a script of a hundred operations, over and over) beside a practice
// client that is ended and started again every two minutes, for ten
// minutes of real time. Checks that the idle lines resume in each room,
// that nothing is posted while there is none, and that both programs end
// with the handle, USER and GDI object counts they had after their first
// round. Prints the counts.
//   tolvenar-soak.exe [MINUTES (10)] [CLIENT LIFE SECONDS (120)] [TICK SECONDS (5)]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"
#include "tests/wine/soak_process.h"

using soak::Counts;
using soak::Describe;
using Program = driver::Process;

namespace {

constexpr std::uint32_t kLimitMs = 30'000;
const std::string kScreenName = "Soaker";
const std::string kConsoleLine = "console soak line";
const std::string kRoundDone = "round-done";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsIdleTickLine(const std::string& text) {
  return text.rfind("reason idle: ", 0) == 0;  // the tick's last line
}

// Idle tick lines in a transcript, with their times.
std::vector<std::uint64_t> TickTimes(const std::vector<practice::TranscriptEntry>& entries) {
  std::vector<std::uint64_t> times;
  for (const auto& entry : entries) {
    if (entry.kind == "chat" && IsIdleTickLine(entry.text)) times.push_back(entry.ms);
  }
  return times;
}

// The console's script: a hundred operations, the last saying the round is
// done. Written `rounds` times over, so that one process runs them all.
std::string WriteScript(int rounds) {
  std::string block;
  const std::string ten[] = {"GetScreenName",
                             "FindChatRoom",
                             "CountChatMembers",
                             "ListChatMembers false",
                             "SendChat \"" + kConsoleLine + "\"",
                             "FindMemberWindow",
                             "GetTextBeforeColon \"a:b\"",
                             "GetScreenName",
                             "CountChatMembers",
                             "FindChatRoom"};
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) {
    for (const auto& op : ten) lines.push_back(op);
  }
  lines.back() = "GetTextBeforeColon \"" + kRoundDone + ":x\"";
  for (const auto& line : lines) block += line + "\n";
  const std::string path = driver::TemporaryFile("soak-script");
  std::ofstream file(path, std::ios::binary);
  for (int i = 0; i < rounds; ++i) file << block;
  return path;
}

std::size_t RoundsDone(const std::string& outputPath) {
  std::ifstream file(outputPath, std::ios::binary);
  std::string line;
  std::size_t rounds = 0;
  while (std::getline(file, line)) {
    if (line.find(kRoundDone) != std::string::npos) ++rounds;
  }
  return rounds;
}

struct Failures {
  std::vector<std::string> lines;
  void Add(const std::string& line) {
    std::printf("FAIL %s\n", line.c_str());
    std::fflush(stdout);
    lines.push_back(line);
  }
};

// The lowest of a burst of samples a few milliseconds apart. An operation
// holds a handle for a moment (a chat line holds the room's turn for its
// two sends), and the script's posts can fill most of the time between
// two samples taken a quarter of a second apart.
Counts LowestOfBurst(const Program& program) {
  Counts lowest = soak::CountsOf(program);
  for (int i = 1; i < 8; ++i) {
    driver::SleepMs(3);
    const Counts now = soak::CountsOf(program);
    if (now.handles < lowest.handles) lowest = now;
  }
  return lowest;
}

void Note(const std::string& line) {
  std::printf("%8.1f s  %s\n", static_cast<double>(driver::Clock()) / 1000.0, line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
  const std::uint32_t lifeMs =
      static_cast<std::uint32_t>((argc > 2 ? std::atof(argv[2]) : 120.0) * 1000);
  const int tickSeconds = argc > 3 ? std::atoi(argv[3]) : 5;
  const std::uint32_t tickMs =
      static_cast<std::uint32_t>(tickSeconds) * 1000 + 3'000;  // pause, timer, two lines
  const std::uint32_t absentMs = 15'000;
  const std::uint64_t end = driver::Clock() + static_cast<std::uint64_t>(minutes * 60'000);
  const std::string folder = driver::ProgramFolder();
  Failures failures;

  Program client;
  std::string transcript;
  auto startClient = [&](int life) {
    transcript = driver::TemporaryFile("soak-transcript");
    std::remove(transcript.c_str());
    const bool started = client.Start(Quoted(folder + "\\practice-client.exe") +
                                      " --scenario default --screen-name " + kScreenName +
                                      " --transcript " + Quoted(transcript)) &&
                         driver::WaitForWindow("AOL Frame25", nullptr, kLimitMs) != 0;
    if (!started)
      failures.Add("life " + std::to_string(life) + ": the practice client did not come up");
    return started;
  };

  if (!startClient(1)) return 1;
  Program idle;
  if (!idle.Start(Quoted(folder + "\\tolvenar-idle-soak.exe") + " " +
                  std::to_string(tickSeconds))) {
    failures.Add("tolvenar-idle-soak.exe did not start");
    return 1;
  }
  const driver::IdleWindows windows = driver::FindIdleWindows(kLimitMs);
  if (windows.form1 == 0) {
    failures.Add("Tolvenar Idle's window did not appear");
    return 1;
  }
  driver::Type(windows.text1, "soaking");
  driver::Click(windows.start);

  // The console, its output to a file that the rounds are counted in.
  const std::string script = WriteScript(1'000);
  Program console;
  std::string consoleOutput;
  auto startConsole = [&] {
    consoleOutput = driver::TemporaryFile("soak-console");
    return console.Start(
        Quoted(folder + "\\tolvenar.exe") + " --wait-limit 5 run " + Quoted(script), consoleOutput);
  };

  Counts idleFirst, idleLast, consoleFirst{}, consoleLast{};
  bool idleCounted = false;
  std::size_t consoleRoundsAll = 0, consoleLives = 0, ticksAll = 0;
  int life = 1;
  for (;;) {
    // One life of the client: the console runs beside it until it ends.
    const std::uint64_t lifeStart = driver::Clock();
    const std::uint64_t lifeEnd = std::min<std::uint64_t>(lifeStart + lifeMs, end);
    if (!startConsole()) failures.Add("tolvenar.exe did not start");
    bool consoleCounted = false;
    Counts consoleAtFirst{};
    std::size_t roundsCounted = 0;
    std::size_t roundOf = 0;  // the five seconds that roundLow is of
    Counts roundLow{};
    bool roundLowSet = false;
    while (driver::Clock() < lifeEnd) {
      driver::SleepMs(250);
      if (!idle.Running()) break;
      const auto ticks = TickTimes(driver::ReadTranscript(transcript));
      if (!idleCounted && !ticks.empty()) {
        idleFirst = soak::CountsOf(idle);
        idleCounted = true;
        Note("Tolvenar Idle after its first tick: " + Describe(idleFirst));
      }
      // The console is sampled in the middle of its operations, where one
      // may hold a handle for a moment: its count is the lowest of the
      // bursts of five seconds, the first taken in the five seconds after
      // its first round.
      const std::size_t rounds = RoundsDone(consoleOutput);
      const std::size_t window = static_cast<std::size_t>((driver::Clock() - lifeStart) / 5'000);
      if (console.Running() && (rounds >= 1 || roundLowSet)) {
        const Counts now = LowestOfBurst(console);
        if (window != roundOf) {
          if (roundLowSet) {
            if (!consoleCounted) {
              consoleAtFirst = roundLow;
              consoleCounted = true;
              if (consoleLives == 0) {
                consoleFirst = consoleAtFirst;
                Note("console after its first round: " + Describe(consoleFirst));
              }
            }
            consoleLast = roundLow;
            roundsCounted = rounds;
          }
          roundOf = window;
          roundLowSet = false;
        }
        if (!roundLowSet || now.handles < roundLow.handles) roundLow = now;
        if (!roundLowSet) roundOf = window;
        roundLowSet = true;
      }
    }
    if (!idle.Running()) {
      failures.Add("Tolvenar Idle ended during life " + std::to_string(life));
      break;
    }
    // The counts just after a tick's lines, as the first ones were taken.
    const auto ticksBefore = TickTimes(driver::ReadTranscript(transcript)).size();
    for (const auto until = driver::Clock() + tickMs * 2;
         driver::Clock() < until &&
         TickTimes(driver::ReadTranscript(transcript)).size() == ticksBefore;) {
      driver::SleepMs(100);
    }
    idleLast = soak::CountsOf(idle);
    const auto entries = driver::ReadTranscript(transcript);
    const auto ticks = TickTimes(entries);
    std::size_t consoleLines = 0;
    for (const auto& entry : entries)
      consoleLines += entry.kind == "chat" && entry.text == kConsoleLine;
    ticksAll += ticks.size();
    const double lifeSeconds = static_cast<double>(driver::Clock() - lifeStart) / 1000.0;
    const std::size_t rounds = RoundsDone(consoleOutput);
    consoleRoundsAll += rounds;
    if (roundsCounted > 0) ++consoleLives;
    Note("life " + std::to_string(life) + ": " + std::to_string(lifeSeconds) + " s, " +
         std::to_string(ticks.size()) + " ticks, console " + std::to_string(rounds) + " rounds, " +
         std::to_string(consoleLines) + " console lines; idle " + Describe(idleLast) +
         "; console " + Describe(consoleLast));
    // The lines resume in each room: about one tick each tick's time, and
    // never a burst of lines kept back while there was no room.
    const std::size_t expectedTicks = static_cast<std::size_t>(lifeSeconds * 1000 / tickMs);
    if (ticks.size() + 2 < expectedTicks) {
      failures.Add("life " + std::to_string(life) + ": " + std::to_string(ticks.size()) +
                   " ticks, about " + std::to_string(expectedTicks) + " expected");
    }
    for (std::size_t i = 1; i < ticks.size(); ++i) {
      if (ticks[i] - ticks[i - 1] < static_cast<std::uint64_t>(tickSeconds) * 1000) {
        failures.Add("life " + std::to_string(life) + ": two ticks " +
                     std::to_string(ticks[i] - ticks[i - 1]) + " ms apart");
      }
    }
    if (rounds < 1)
      failures.Add("life " + std::to_string(life) + ": the console finished no round");
    if (consoleLines < rounds * 10) {
      failures.Add("life " + std::to_string(life) + ": " + std::to_string(consoleLines) +
                   " console lines for " + std::to_string(rounds) + " rounds");
    }
    if (consoleCounted && !(consoleLast == consoleAtFirst)) {
      failures.Add("life " + std::to_string(life) + ": console counts " + Describe(consoleAtFirst) +
                   " after its first round, " + Describe(consoleLast) + " after its last");
    }
    console.End();
    if (driver::Clock() >= end) break;

    // The client goes (closed, or killed as a crash would), and stays away.
    if (life % 2 == 1) {
      client.Kill();
    } else {
      driver::Close(driver::WaitForWindow("AOL Frame25", nullptr, 1'000));
      if (!client.WaitForExit(kLimitMs)) client.Kill();
    }
    client.End();
    Note("practice client ended (" + std::string(life % 2 == 1 ? "killed" : "closed") + ")");
    // No room: whatever the two programs do meanwhile reaches nobody; a
    // client started next must not receive what they held back.
    const std::string absentTranscript = transcript;
    driver::SleepMs(absentMs);
    if (!idle.Running()) {
      failures.Add("Tolvenar Idle ended while there was no client");
      break;
    }
    ++life;
    if (!startClient(life)) break;
    driver::SleepMs(2'000);
    const auto early = driver::ReadTranscript(transcript);
    std::size_t idleEarly = 0;
    for (const auto& entry : early)
      idleEarly += entry.kind == "chat" && entry.text.find("idle") != std::string::npos;
    if (idleEarly > 3) {
      failures.Add("life " + std::to_string(life) + ": " + std::to_string(idleEarly) +
                   " idle lines in the room's first two seconds");
    }
  }

  std::printf("\nsoak: %.1f minutes, %d client lives, a client life %lu s, a tick every %d s\n",
              minutes, life, static_cast<unsigned long>(lifeMs / 1000), tickSeconds);
  std::printf("Tolvenar Idle: %zu ticks received; after the first tick %s; at the end %s\n",
              ticksAll, Describe(idleFirst).c_str(), Describe(idleLast).c_str());
  std::printf(
      "console: %zu rounds of 100 operations in %zu processes; after the first round %s; "
      "at the end %s\n",
      consoleRoundsAll, consoleLives, Describe(consoleFirst).c_str(),
      Describe(consoleLast).c_str());
  if (!idleCounted) failures.Add("Tolvenar Idle never ticked");
  if (idleCounted && !(idleFirst == idleLast)) {
    failures.Add("Tolvenar Idle's counts changed: " + Describe(idleFirst) + " -> " +
                 Describe(idleLast));
  }
  if (idle.Running()) {
    driver::Close(windows.form1);
    if (!idle.WaitForExit(kLimitMs)) idle.Kill();
  }
  client.End();
  std::printf("%s\n", failures.lines.empty() ? "soak passed" : "soak FAILED");
  return failures.lines.empty() ? 0 : 1;
}
