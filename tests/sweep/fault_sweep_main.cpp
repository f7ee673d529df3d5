// The whole fault sweep: every call of every operation that needs the
// client, each fault. Prints its figures; its exit status is the sum of
// the rules some run broke (sweep::Rule: 1 a crash, 2 a run that did not
// end, 4 another program's window acted on, 8 a wait for a gone client,
// 16 a call past the limit, 32 past the memory budget, 64 a wrong result,
// 128 a removal of an entry it did not mean),
// 0 when every run kept them all.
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
  return static_cast<int>(figures.Broken());
}
