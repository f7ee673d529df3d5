// What an idle run costs on the simulated desktop: Tolvenar Idle against
// the practice client for a number of ticks (a minute each), timed on the
// wall clock. Prints the figures; it is a benchmark, not a test. The
// display's length and a hash of its text show that two builds gave the
// same chat display.
//
//   tolvenar-idle-run-bench [TICKS...]     (default: 480 4000 8000)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/Form2.h"
#include "client/client.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"

namespace {

struct Run {
  double seconds = 0;
  std::size_t lines = 0;
  std::size_t displayLength = 0;
  std::uint64_t displayHash = 0;
  bool ended = false;
};

// Both messages are posted, not sent, so the call returns before the label's handler has run.
void Click(win::Hwnd window) {
  win::PostMessageA(window, win::WM_LBUTTONDOWN, 0, 0);
  win::PostMessageA(window, win::WM_LBUTTONUP, 0, 0);
}

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // Reading bytes as unsigned keeps those from 0x80 up from being sign-extended into the hash's
  // upper bits. The multiplication wraps modulo 2^64.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

Run IdleRun(long ticks) {
  practice::Scenario scenario;
  practice::Scenario::Named("default", scenario);
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  const auto user = desktop.user;
  desktop.Start(scenario);

  tolvenar::Form2 about;
  tolvenar::Form1 form(about);
  long ticksSeen = 0;
  practice::SetTranscriptListener([&](const practice::TranscriptEntry& entry) {
    if (entry.text.rfind("reason idle: ", 0) != 0 || ++ticksSeen != ticks) return;
    const std::uint64_t now = win::sim::NowMs();
    win::sim::ScheduleAt(now + 1000, user, [&] { Click(form.Label2.hwnd()); });
    win::sim::ScheduleAt(now + 2000, user, [&] {
      win::PostMessageA(form.hwnd(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    });
  });

  const auto started = std::chrono::steady_clock::now();
  form.Show();
  win::sim::ScheduleAt(1000, user, [&] {
    for (char c : std::string("lunch")) {
      win::PostMessageA(form.Text1.hwnd(), win::WM_CHAR, static_cast<unsigned char>(c), 0);
    }
  });
  win::sim::ScheduleAt(2000, user, [&] { Click(form.Label1.hwnd()); });
  Run run;
  run.ended = win::sim::RunUntil(10'000 + static_cast<std::uint64_t>(ticks) * 70'000);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.lines = practice::Transcript().size();
  const win::Hwnd display = win::FindWindowExA(tolvenar::FindChatRoom(), 0, "RICHCNTL", nullptr);
  const std::int32_t length = win::GetWindowTextLengthA(display);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  win::GetWindowTextA(display, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  run.displayLength = text.size();
  run.displayHash = Fnv1a(text);
  practice::SetTranscriptListener(nullptr);
  desktop.Stop();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> counts;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const long ticks = std::strtol(argv[i], &end, 10);
    if (end == argv[i] || *end != '\0' || ticks < 1 || ticks > 100'000) {
      std::fprintf(stderr, "usage: %s [TICKS...], each from 1 to 100000\n", argv[0]);
      return 2;
    }
    counts.push_back(ticks);
  }
  if (counts.empty()) counts = {480, 4000, 8000};
  std::printf("%8s %10s %14s %8s %10s %18s\n", "ticks", "seconds", "ms per tick", "lines",
              "display", "display hash");
  for (long ticks : counts) {
    const Run run = IdleRun(ticks);
    std::printf("%8ld %10.3f %14.4f %8zu %10zu %18llx%s\n", ticks, run.seconds,
                1000.0 * run.seconds / static_cast<double>(ticks), run.lines, run.displayLength,
                static_cast<unsigned long long>(run.displayHash),
                run.ended ? "" : "  (did not end)");
    std::fflush(stdout);
  }
  return 0;
}
