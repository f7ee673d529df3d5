// idle-player.exe: starts practice-client.exe and tolvenar-idle.exe side by
// side and prints the practice chat room's lines as they arrive.
//
//   idle-player [--interactive] [--reason TEXT] [--scenario NAME]
//               [--screen-name NAME]
//               [--benchmark SECONDS [--idle-program FILE.exe]]
//
// With --interactive the person at the screen uses Tolvenar Idle; the
// player only follows the room until Tolvenar Idle is closed. Without it,
// the player acts as the user: types the reason, clicks Start, waits for
// the first idle lines, opens and closes the About window, clicks Stop and
// closes the window. Lines beginning "@screenshot NAME LEFT TOP WIDTH
// HEIGHT" tell a caller where a window stands while it holds still.
// With --benchmark the player starts Tolvenar Idle and leaves it started
// for the given seconds, between the lines "@hold-start" and "@hold-end",
// for a caller that measures the process meanwhile.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"

namespace {

struct Follower {
  std::string path;
  std::size_t shown = 0;
  // Prints the entries that arrived since the last call.
  std::size_t Poll() {
    const auto entries = driver::ReadTranscript(path);
    for (; shown < entries.size(); ++shown) {
      const auto& entry = entries[shown];
      const auto s = entry.ms / 1000;
      std::printf(
          "[%02llu:%02llu.%03llu] %s | %s\n", static_cast<unsigned long long>(s / 60),
          static_cast<unsigned long long>(s % 60), static_cast<unsigned long long>(entry.ms % 1000),
          driver::Utf8FromAnsi(entry.room).c_str(), driver::Utf8FromAnsi(entry.text).c_str());
    }
    std::fflush(stdout);
    return shown;
  }
  // Follows the room until it holds `count` entries or the time is up.
  bool Until(std::size_t count, driver::Milliseconds timeoutMs) {
    const auto end = driver::Clock() + timeoutMs;
    while (Poll() < count) {
      if (driver::Clock() >= end) return false;
      driver::SleepMs(100);
    }
    return true;
  }
};

void Screenshot(const char* name, driver::Window window) {
  const auto at = driver::WindowPlacement(window);
  std::printf("@screenshot %s %d %d %d %d\n", name, at.left, at.top, at.width, at.height);
  std::fflush(stdout);
  driver::SleepMs(2000);  // the caller takes the picture meanwhile
}

int Fail(const std::string& problem) {
  std::fprintf(stderr, "idle-player: %s\n", problem.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool interactive = false;
  std::string reason = "lunch";
  std::string scenario = "default";
  std::string screenName = "TolvenarTester";
  std::string idleProgram = "tolvenar-idle.exe";
  long benchmarkSeconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--interactive") {
      interactive = true;
    } else if (i + 1 < argc && option == "--reason") {
      reason = argv[++i];
    } else if (i + 1 < argc && option == "--scenario") {
      scenario = argv[++i];
    } else if (i + 1 < argc && option == "--screen-name") {
      screenName = argv[++i];
    } else if (i + 1 < argc && option == "--idle-program") {
      idleProgram = argv[++i];
    } else if (i + 1 < argc && option == "--benchmark") {
      benchmarkSeconds = std::strtol(argv[++i], nullptr, 10);
      if (benchmarkSeconds <= 0) return Fail("--benchmark takes a number of seconds");
    } else {
      return Fail(
          "usage: idle-player [--interactive] [--reason TEXT] "
          "[--scenario NAME] [--screen-name NAME] "
          "[--benchmark SECONDS [--idle-program FILE.exe]]");
    }
  }
  driver::Session session;
  std::string problem;
  if (!session.Open(scenario, screenName, problem, idleProgram)) return Fail(problem);
  Follower room{session.transcript()};
  const auto& idle = session.idle();

  if (interactive) {
    std::printf(
        "Tolvenar Idle and the practice client are open: type a reason, "
        "click Start, and close Tolvenar Idle to finish.\n");
    std::fflush(stdout);
    while (session.idleProcess().Running()) {
      room.Poll();
      driver::SleepMs(200);
    }
    room.Poll();
    return 0;
  }

  if (benchmarkSeconds > 0) {
    driver::Type(idle.text1, reason);
    driver::Click(idle.start);
    driver::SleepMs(1000);
    std::printf("@hold-start\n");
    std::fflush(stdout);
    driver::SleepMs(static_cast<driver::Milliseconds>(benchmarkSeconds) * 1000);
    std::printf("@hold-end\n");
    std::fflush(stdout);
    driver::Click(idle.stop);
    driver::Close(idle.form1);
    session.idleProcess().WaitForExit(15'000);
    return 0;
  }

  const bool hasRoom = scenario != "no-room" && scenario != "no-client";
  if (hasRoom && !room.Until(1, 20'000)) return Fail("no [Loaded] line arrived");
  driver::Type(idle.text1, reason);
  driver::SleepMs(300);
  Screenshot("form1", idle.form1);
  driver::Click(idle.start);
  if (hasRoom) {
    // The activated line, then the first tick's three about a minute on.
    if (!room.Until(5, 90'000)) return Fail("the first idle lines did not arrive");
  } else {
    driver::SleepMs(64'000);
  }
  driver::Click(idle.about);
  const auto about = driver::WaitForWindow("TolvenarForm", "About", 10'000);
  if (about == 0) return Fail("the About window did not open");
  driver::SleepMs(300);
  Screenshot("about", about);
  driver::CloseAndWait(about, 10'000);
  driver::Click(idle.stop);
  if (hasRoom) room.Until(6, 10'000);
  driver::Close(idle.form1);
  if (!session.idleProcess().WaitForExit(15'000)) return Fail("Tolvenar Idle did not end");
  room.Poll();
  return 0;
}
