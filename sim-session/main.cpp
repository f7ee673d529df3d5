// Plays a Tolvenar Idle session on the simulated desktop against the
// practice client and prints the chat room's lines as they arrive:
// the reason is typed, Start clicked, the given number of ticks posted,
// Stop clicked and the window closed with its close box.
//
//   tolvenar-session [--reason TEXT] [--ticks N] [--scenario NAME]
//                    [--screen-name NAME] [--real-time]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Form1.h"
#include "app/Form2.h"
#include "platform/ansi.h"
#include "platform/sim/sim.h"
#include "platform/utf8.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"

namespace {

// Command-line text is UTF-8; malformed bytes become U+FFFD.
std::u16string FromUtf8(const std::string& text) {
  // The result is dereferenced unchecked, which relies on Replace giving text for any input.
  return *utf8::ToUtf16(text, utf8::Malformed::Replace);
}

void PrintEntry(const practice::TranscriptEntry& entry) {
  const std::uint64_t s = entry.ms / 1000;
  std::printf("[%02llu:%02llu:%02llu.%03llu] %s | %s\n", static_cast<unsigned long long>(s / 3600),
              static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60),
              static_cast<unsigned long long>(entry.ms % 1000),
              utf8::FromUtf16(ansi::ToUtf16(entry.room)).c_str(),
              utf8::FromUtf16(ansi::ToUtf16(entry.text)).c_str());
  std::fflush(stdout);
}

int Usage(const char* problem) {
  std::fprintf(stderr,
               "tolvenar-session: %s\n"
               "usage: tolvenar-session [--reason TEXT] [--ticks N] "
               "[--scenario NAME] [--screen-name NAME] [--real-time]\n",
               problem);
  // Exit code 2 marks a bad command line; a session that does not end in time gives 1.
  return 2;
}

void Post(win::Hwnd window, win::Uint message, win::WParam wParam) {
  win::PostMessageA(window, message, wParam, 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string reason = "lunch";
  std::string scenarioName = "default";
  std::string screenName;
  long ticks = 2;
  bool realTime = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--real-time") {
      realTime = true;
      continue;
    }
    if (i + 1 >= argc) return Usage(("missing value after " + option).c_str());
    const std::string value = argv[++i];
    if (option == "--reason") {
      reason = value;
    } else if (option == "--scenario") {
      scenarioName = value;
    } else if (option == "--screen-name") {
      screenName = value;
    } else if (option == "--ticks") {
      char* end = nullptr;
      ticks = std::strtol(value.c_str(), &end, 10);
      if (end == value.c_str() || *end != '\0' || ticks < 0 || ticks > 10000) {
        return Usage("--ticks takes a whole number from 0 to 10000");
      }
    } else {
      return Usage(("unknown option " + option).c_str());
    }
  }
  practice::Scenario scenario;
  if (!practice::Scenario::Named(scenarioName, scenario)) {
    return Usage(("unknown scenario " + scenarioName).c_str());
  }
  if (!screenName.empty()) scenario.screenName = screenName;

  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  win::sim::SetRealTimePacing(realTime);
  const auto user = desktop.user;
  desktop.Start(scenario);

  tolvenar::Form2 about;
  tolvenar::Form1 form(about);

  // The user: stops after the wanted number of ticks and closes the window.
  long ticksSeen = 0;
  auto stopAndClose = [&] {
    const std::uint64_t now = win::sim::NowMs();
    win::sim::ScheduleAt(now + 1000, user, [&] {
      Post(form.Label2.hwnd(), win::WM_LBUTTONDOWN, 0);
      Post(form.Label2.hwnd(), win::WM_LBUTTONUP, 0);
    });
    win::sim::ScheduleAt(now + 2000, user,
                         [&] { Post(form.hwnd(), win::WM_SYSCOMMAND, win::SC_CLOSE); });
  };
  const std::string lastLineOfTick = "reason idle: ";
  practice::SetTranscriptListener([&](const practice::TranscriptEntry& entry) {
    PrintEntry(entry);
    if (entry.text.rfind(lastLineOfTick, 0) == 0 && ++ticksSeen == ticks) {
      stopAndClose();
    }
  });
  // The session when there is no chat room to watch: the ticks take about
  // 63 seconds each.
  const bool roomless = scenarioName == "no-room" || scenarioName == "no-client";

  std::printf(
      "Tolvenar Idle on the simulated desktop: scenario %s, reason \"%s\", "
      "%ld tick(s)%s\n",
      scenarioName.c_str(), reason.c_str(), ticks,
      realTime ? ", in real time" : ", in virtual time");
  form.Show();
  win::sim::ScheduleAt(1000, user, [&] {
    const std::string typed = ansi::FromUtf16(FromUtf8(reason));
    for (char c : typed) {
      Post(form.Text1.hwnd(), win::WM_CHAR, static_cast<unsigned char>(c));
    }
  });
  win::sim::ScheduleAt(2000, user, [&] {
    Post(form.Label1.hwnd(), win::WM_LBUTTONDOWN, 0);
    Post(form.Label1.hwnd(), win::WM_LBUTTONUP, 0);
    if (ticks == 0 || roomless) {
      win::sim::ScheduleAt(2000 + static_cast<std::uint64_t>(ticks) * 63'000, user, stopAndClose);
    }
  });
  const std::uint64_t limit = 10'000 + static_cast<std::uint64_t>(ticks) * 70'000;
  if (!win::sim::RunUntil(limit)) {
    std::fprintf(stderr, "tolvenar-session: the session did not end in time\n");
    return 1;
  }
  std::printf("Session over at %.3f s of virtual time; %zu line(s) posted.\n",
              static_cast<double>(win::sim::NowMs()) / 1000.0, practice::Transcript().size());
  return 0;
}
