// ScrollText on the simulated desktop: a text of many short lines (none
// posted, so no pauses) and one of posted lines, timed on the wall clock,
// beside the same walk done by finding each line by its number. Prints
// the figures; a benchmark, not a test.
//
//   scroll-text-bench [LINES...]     (default: 2000 20000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chat/chat.h"
#include "client/client.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"
#include "text/text.h"

namespace {

// Each line found afresh by its number, as ScrollText did before.
void ScrollTextByLineNumber(const std::u16string& text) {
  if (tolvenar::FindChatRoom() == 0 || text.empty()) return;
  const std::int32_t lines = tolvenar::CountLines(text);
  int counter = 1;
  for (std::int32_t j = 1; j <= lines; ++j) {
    std::u16string line = tolvenar::GetLine(text, j);
    if (line.size() > 3) {
      if (line.size() > 92) line.resize(92);
      tolvenar::SendChat(line);
      tolvenar::Pause(1);
    }
    if (++counter > 4) {
      counter = 1;
      tolvenar::Pause(0);
    }
  }
}

struct Run {
  double seconds = 0;
  std::size_t posted = 0;
};

Run Time(void (*scroll)(const std::u16string&), const std::u16string& text) {
  const practice::SimulatedDesktop desktop = practice::BeginSimulatedDesktop();
  practice::Scenario scenario;
  practice::Scenario::Named("default", scenario);
  desktop.Start(scenario);
  const auto start = std::chrono::steady_clock::now();
  scroll(text);
  const auto end = std::chrono::steady_clock::now();
  Run run;
  run.seconds = std::chrono::duration<double>(end - start).count();
  run.posted = practice::Transcript().size();
  desktop.Stop();
  return run;
}

std::u16string Repeated(const std::u16string& line, long count) {
  std::u16string text;
  for (long i = 0; i < count; ++i) text += line;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::strtol(argv[i], nullptr, 10));
  if (counts.empty()) counts = {2000, 20000};
  std::printf("%-28s %8s %12s %12s %8s\n", "text", "lines", "one pass s", "by number s", "posted");
  for (const long count : counts) {
    const struct {
      const char* what;
      std::u16string text;
    } texts[] = {
        {"short lines (not posted)", Repeated(u"ab\r\n", count)},
        {"posted lines", Repeated(u"a line to post\r\n", count / 10)},
    };
    for (const auto& t : texts) {
      const Run onePass = Time(tolvenar::ScrollText, t.text);
      const Run byNumber = Time(ScrollTextByLineNumber, t.text);
      std::printf("%-28s %8d %12.3f %12.3f %8zu%s\n", t.what, tolvenar::CountLines(t.text),
                  onePass.seconds, byNumber.seconds, onePass.posted,
                  onePass.posted == byNumber.posted ? "" : " (differs)");
    }
  }
  return 0;
}
