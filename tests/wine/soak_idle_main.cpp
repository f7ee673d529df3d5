// Tolvenar Idle with its tick shortened, for the soak alone: built only
// beside the Windows tests, never packaged.
//   tolvenar-idle-soak.exe SECONDS
#include <cstdlib>
#include <string>

#include "app/Form1.h"
#include "app/Form2.h"

int main(int argc, char** argv) {
  tolvenar::Form2 about;
  tolvenar::Form1 main(about);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 0;
  if (seconds >= 1 && seconds <= 60) main.SetTickPauseSeconds(seconds);
  main.Show();
  return forms::Run();
}
