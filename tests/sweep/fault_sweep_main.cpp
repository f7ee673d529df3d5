// The whole fault sweep: every call of every operation that needs the
// client, each fault. Prints its figures; exits 1 when a run broke a rule.
//   fault-sweep [OPERATION]
#include <cstdio>

#include "tests/sweep/fault_sweep.h"

int main(int argc, char** argv) {
  sweep::Options options;
  if (argc > 1) options.only = argv[1];
  const sweep::Figures figures = sweep::Run(options);
  std::printf("%s", sweep::Report(figures).c_str());
  return figures.problems.empty() && figures.wrongResults.empty() ? 0 : 1;
}
