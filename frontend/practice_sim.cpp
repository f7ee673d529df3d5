#include "frontend/practice.h"

#include "frontend/boxes.h"
#include "frontend/text.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"

namespace frontend {

int RunPractice(const std::string& scenarioName, const std::vector<std::u16string>& args,
                Io& io, const Table& table) {
  practice::Scenario scenario;
  if (!practice::Scenario::Named(scenarioName, scenario)) {
    io.err("tolvenar: --practice: unknown scenario \"" + scenarioName + "\"\n" + UsageHint());
    return kUsage;
  }
  practice::BeginSimulatedDesktop().Start(scenario);
  Boxes boxes;  // kept until the client has had its time
  const int status = Main(table, args, io, &boxes);
  // What the client does in its own time after the last operation.
  win::sim::RunUntil(win::sim::NowMs() + 2'000);
  std::string out = "--- transcript\n";
  for (const auto& entry : practice::Transcript()) {
    out += entry.kind + "\t" + Utf8(ansi::ToUtf16(entry.room)) + "\t" +
           Utf8(ansi::ToUtf16(entry.text)) + "\n";
  }
  io.out(out);
  return status;
}

}  // namespace frontend
