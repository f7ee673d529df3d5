// idle-click.exe [CLICKS]: how soon a started Tolvenar Idle answers a click
// while its tick pauses. Starts practice-client.exe and tolvenar-idle.exe,
// clicks Start, then clicks Stop and Start in turn during the tick's first
// minute, and times each from the click being posted to its line reaching
// the client (the client's transcript file growing: watching it sends the
// client nothing, so the client is not kept busy answering). Prints each
// figure, the median and the worst. A benchmark that prints its figures,
// not a test.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sessions/wine/driver.h"

namespace {

int Fail(const std::string& problem) {
  std::fprintf(stderr, "idle-click: %s\n", problem.c_str());
  return 1;
}

double NowMs() {
  static LARGE_INTEGER frequency{};
  if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The file's size in bytes; -1 when it cannot be read.
long long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) == 0) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

int main(int argc, char** argv) {
  const long clicks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 21;
  if (clicks <= 0) return Fail("usage: idle-click [CLICKS]");
  driver::Session session;
  std::string problem;
  if (!session.Open("default", "TolvenarTester", problem)) return Fail(problem);
  const auto& idle = session.idle();
  const std::string& transcript = session.transcript();
  driver::Type(idle.text1, "lunch");
  driver::Click(idle.start);
  driver::SleepMs(3000);  // the first tick is in its minute's pause
  std::vector<double> answers;
  for (long i = 0; i < clicks; ++i) {
    const long long before = FileSize(transcript);
    const double clickedAt = NowMs();
    driver::Click(i % 2 == 0 ? idle.stop : idle.start);
    double answeredAt = 0;
    while (NowMs() - clickedAt < 5000) {
      if (FileSize(transcript) != before) {
        answeredAt = NowMs();
        break;
      }
    }
    if (answeredAt == 0) return Fail("a click brought no line within 5 s");
    answers.push_back(answeredAt - clickedAt);
    std::printf("  click %2ld: %6.2f ms\n", i + 1, answers.back());
    driver::SleepMs(300);
  }
  std::vector<double> sorted = answers;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "Tolvenar Idle's answer to a click during a tick's pause, %ld clicks:\n"
      "  median %.2f ms, worst %.2f ms\n",
      clicks, sorted[sorted.size() / 2], sorted.back());
  driver::Click(idle.stop);
  driver::Close(idle.form1);
  session.idleProcess().WaitForExit(15'000);
  return 0;
}
