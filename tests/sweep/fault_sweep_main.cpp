// The whole fault sweep: every call of every operation that needs the
// client, each fault. Prints its figures; exits 1 when a run broke a rule.
//   fault-sweep [--calls] [OPERATION]
// --calls prints each clean run's recorded calls, numbered as the fault
// points are.
#include <cstdio>
#include <cstring>

#include "tests/sweep/fault_sweep.h"

int main(int argc, char** argv) {
  sweep::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--calls") == 0) {
      options.printCleanCalls = true;
    } else {
      options.only = argv[i];
    }
  }
  const sweep::Figures figures = sweep::Run(options);
  std::printf("%s", sweep::Report(figures).c_str());
  return figures.problems.empty() && figures.wrongResults.empty() ? 0 : 1;
}
