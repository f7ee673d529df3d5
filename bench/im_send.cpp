// im-bench.exe: instant message waits against practice-client.exe.
//
//   im-bench reaction [RUNS]  SendIm with the send window opening 300 ms
//                             after the link; prints how long each call
//                             took beyond those 300 ms, and the median;
//                             and, in the client's own times, how long
//                             after the link the message reached it.
//   im-bench wait SECONDS     SendIm to a link that opens nothing, with the
//                             wait limit at SECONDS; prints "@hold-start"
//                             and "@hold-end" around it for a caller that
//                             measures this process's CPU meanwhile.
//
// Built twice: as is, and with an event-processing step that returns at
// once (im-bench-busy.exe). A benchmark that prints its figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "im/im.h"
#include "platform/forms/forms.h"
#include "sessions/wine/driver.h"
#include "sessions/wine/transcript.h"

namespace {

constexpr std::uint64_t kWindowDelayMs = 300;

int Fail(const std::string& problem) {
  std::fprintf(stderr, "im-bench: %s\n", problem.c_str());
  return 1;
}

int Reaction(int runs) {
  driver::ClientSession client;
  std::string problem;
  if (!client.Open("im-bench", "Jo", problem)) return Fail(problem);
  std::vector<std::uint64_t> beyond;
  for (int run = 0; run < runs; ++run) {
    std::u16string message = u"hello";
    const std::uint64_t start = driver::Clock();
    tolvenar::SendIm(u"Bob", message);
    const std::uint64_t took = driver::Clock() - start;
    if (tolvenar::LastWaitTimedOut()) return Fail("a wait reached its limit");
    beyond.push_back(took > kWindowDelayMs ? took - kWindowDelayMs : 0);
    std::printf("  run %2d: %4llu ms beyond the window's %llu ms\n", run + 1,
                static_cast<unsigned long long>(beyond.back()),
                static_cast<unsigned long long>(kWindowDelayMs));
  }
  // The client's times: each keyword, then the message it received.
  std::vector<std::uint64_t> reached;
  std::uint64_t keywordAt = 0;
  for (const auto& entry : driver::ReadTranscript(client.transcript())) {
    if (entry.kind == "keyword") keywordAt = entry.ms;
    if (entry.kind == "im") reached.push_back(entry.ms - keywordAt - kWindowDelayMs);
  }
  std::sort(beyond.begin(), beyond.end());
  std::sort(reached.begin(), reached.end());
  std::printf("SendIm beyond the %llu ms window delay, median of %d: %llu ms\n",
              static_cast<unsigned long long>(kWindowDelayMs), runs,
              static_cast<unsigned long long>(beyond[beyond.size() / 2]));
  if (!reached.empty()) {
    std::printf(
        "  of which from the link until the message reached the client,\n"
        "  beyond the delay (the client's clock), median: %llu ms\n",
        static_cast<unsigned long long>(reached[reached.size() / 2]));
  }
  return 0;
}

int Wait(long seconds) {
  driver::ClientSession client;
  std::string problem;
  if (!client.Open("im-never-opens", "Jo", problem)) return Fail(problem);
  tolvenar::SetWaitLimit(static_cast<std::int32_t>(seconds * 1000));
  std::printf("@hold-start\n");
  std::fflush(stdout);
  std::u16string message = u"hello";
  tolvenar::SendIm(u"Bob", message);
  std::printf("@hold-end\n");
  std::fflush(stdout);
  return tolvenar::LastWaitTimedOut() ? 0 : Fail("the wait did not reach its limit");
}

}  // namespace

int main(int argc, char** argv) {
  forms::BeginApplication();
  const std::string mode = argc > 1 ? argv[1] : "";
  const long number = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
  if (mode == "reaction") return Reaction(number > 0 ? static_cast<int>(number) : 9);
  if (mode == "wait" && number > 0) return Wait(number);
  return Fail("usage: im-bench reaction [RUNS] | im-bench wait SECONDS");
}
