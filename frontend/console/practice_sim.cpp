// `--practice SCENARIO` and `--practice-snapshot FILE`: the practice client
// on the simulated desktop, in this process, in virtual time.
#include "frontend/console/console.h"
#include "frontend/practice.h"
#include "frontend/text.h"

namespace console {

std::optional<int> RunWithPractice(std::vector<std::u16string>& args, frontend::Io& io) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == u"--practice-snapshot") {
      if (i + 1 >= args.size()) {
        io.err("tolvenar: --practice-snapshot needs a snapshot file\n" + frontend::Usage());
        return frontend::kUsage;
      }
      const std::u16string file = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i + 2));
      return frontend::RunPracticeSnapshot(file, args, io);
    }
    if (args[i] != u"--practice") continue;
    if (i + 1 >= args.size()) {
      io.err("tolvenar: --practice needs a scenario name\n" + frontend::UsageHint());
      return frontend::kUsage;
    }
    const std::string scenario = frontend::Utf8(args[i + 1]);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    return frontend::RunPractice(scenario, args, io);
  }
  return std::nullopt;
}

}  // namespace console
