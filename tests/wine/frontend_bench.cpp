// How long tolvenar.exe takes to start for a text-only operation, and 100
// operations as one script beside 100 separate runs, under Wine. Prints
// its figures; not a test.
#include <cstdio>
#include <fstream>

#include "sessions/wine/driver.h"
#include "tests/wine/frontend_run.h"

int main() {
  driver::ClientSession session;
  std::string problem;
  if (!session.Open("default", "TolvenarTester", problem)) {
    std::printf("frontend_bench: %s\n", problem.c_str());
    return 1;
  }
  const std::vector<std::string> operation = {"ReplaceText", "one fish two fish", "fish", "cat"};
  driver::RunConsole("tolvenar.exe", operation);  // warm the prefix
  const int runs = 100;
  auto start = driver::Clock();
  for (int i = 0; i < runs; ++i) driver::RunConsole("tolvenar.exe", operation);
  const double separate = static_cast<double>(driver::Clock() - start);

  const std::string script = driver::TemporaryFile("bench-script");
  {
    std::ofstream out(script, std::ios::binary);
    for (int i = 0; i < runs; ++i) out << "ReplaceText \"one fish two fish\" fish cat\n";
  }
  start = driver::Clock();
  const auto run = driver::RunConsole("tolvenar.exe", {"run", script});
  const double together = static_cast<double>(driver::Clock() - start);
  std::remove(script.c_str());
  std::printf("tolvenar.exe start-up, text-only operation: %.1f ms a run (mean of %d)\n",
              separate / runs, runs);
  std::printf("%d operations: %.0f ms as separate runs, %.0f ms as one script (status %d)\n", runs,
              separate, together, run.status);
  return 0;
}
