// RemoveMailboxDuplicates on a first page of 100, 200 and 550 entries, one
// in ten a duplicate, with the progress caption on and off: the library's scan,
// which reads each entry once, beside the scan that reads both entries
// afresh for every comparison (of the order of Count squared reads). On
// the simulated desktop the practice client runs in this process; under
// Wine it is practice-client.exe. Prints the times; exits 1 only when the
// two scans leave different lists. The re-reading scan grows so fast under
// Wine that --afresh-up-to N times it only for lists of up to N entries.
//   mailbox-duplicates [--afresh-up-to N] [SIZE...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "client/calls.h"
#include "mailbox/mailbox.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "sessions/rereading_duplicates.h"
#ifdef TOLVENAR_BENCH_ON_SIM
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#ifdef TOLVENAR_BENCH_ON_SIM
#include "practice-client/simulated_desktop.h"
#endif
#else
#include "sessions/wine/driver.h"
#endif

namespace {

forms::FormSettings BenchFormSettings() {
  forms::FormSettings settings;
  settings.caption = u"Mail Tools";
  settings.clientArea = {1500, 1500, 4500, 1500};
  return settings;
}

std::vector<std::string> Page1() {
  const win::Hwnd list = rereading::Mailbox().list();
  std::vector<std::string> entries;
  const auto count = win::SendMessageA(list, win::LB_GETCOUNT, 0, 0);
  for (win::LResult i = 0; i < count; ++i) {
    entries.push_back(ansi::FromUtf16(tolvenar::GetMailboxItemTail(static_cast<std::int32_t>(i))));
  }
  return entries;
}

struct Run {
  double seconds = 0;
  std::vector<std::string> left;
  bool ok = false;
};

// One scan against a fresh client holding `size` entries.
Run Time(int size, const std::function<void(forms::Form&)>& scan) {
  Run run;
  const std::string scenario = "mailbox-bench-" + std::to_string(size);
#ifdef TOLVENAR_BENCH_ON_SIM
  practice::Scenario named;
  if (!practice::Scenario::Named(scenario, named)) return run;
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  desktop.Start(named);
#else
  driver::ClientSession session;
  std::string problem;
  if (!session.Open(scenario, "TolvenarTester", problem)) {
    std::fprintf(stderr, "mailbox-duplicates: %s\n", problem.c_str());
    return run;
  }
#endif
  forms::BeginApplication();
  {
    forms::Form form(BenchFormSettings());
    form.Show();
    const auto start = std::chrono::steady_clock::now();
    scan(form);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.left = Page1();
    run.ok = tolvenar::GetCaption(form.hwnd()) == u"Mail Tools";
    form.Unload();
    forms::DoEventsWithin(0);
  }
#ifdef TOLVENAR_BENCH_ON_SIM
  desktop.Stop();
#endif
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  int afreshUpTo = 1 << 30;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--afresh-up-to" && i + 1 < argc) {
      afreshUpTo = std::atoi(argv[++i]);
    } else if (std::atoi(argv[i]) > 0) {
      sizes.push_back(std::atoi(argv[i]));
    } else {
      std::fprintf(stderr, "usage: mailbox-duplicates [--afresh-up-to N] [SIZE...]\n");
      return 2;
    }
  }
  if (sizes.empty()) sizes = {100, 200, 550};
#ifdef TOLVENAR_BENCH_ON_SIM
  std::printf("RemoveMailboxDuplicates, simulated desktop (wall-clock seconds):\n");
#else
  std::printf("RemoveMailboxDuplicates, practice-client.exe under Wine (seconds):\n");
#endif
  std::printf("  %8s %7s %9s %12s %12s %7s\n", "progress", "entries", "removed", "read once",
              "read afresh", "ratio");
  bool agree = true;
  for (const std::int16_t flag : {std::int16_t{-1}, std::int16_t{0}}) {
    for (int size : sizes) {
      const Run once =
          Time(size, [flag](forms::Form& form) { tolvenar::RemoveMailboxDuplicates(form, flag); });
      const int removed = size - static_cast<int>(once.left.size());
      const char* progress = flag == -1 ? "on" : "off";
      if (size > afreshUpTo) {
        agree = agree && once.ok;
        std::printf("  %8s %7d %9d %12.4f %12s\n", progress, size, removed, once.seconds, "-");
        std::fflush(stdout);
        continue;
      }
      const Run afresh = Time(size, [flag](forms::Form& form) {
        rereading::RemoveDuplicates(rereading::Mailbox(), form, flag);
      });
      const bool same = once.ok && afresh.ok && once.left == afresh.left;
      agree = agree && same;
      std::printf("  %8s %7d %9d %12.4f %12.4f %6.0fx%s\n", progress, size, removed, once.seconds,
                  afresh.seconds, once.seconds > 0 ? afresh.seconds / once.seconds : 0.0,
                  same ? "" : "  (lists differ!)");
      std::fflush(stdout);
    }
  }
  return agree ? 0 : 1;
}
