// tolvenar-idle.exe
#include <cstdlib>
#include <string>

#include "app/Form1.h"
#include "app/Form2.h"
#include "platform/ansi.h"

int main() {
  tolvenar::Form2 about;
  // Where problem reports go can be set for a build's users.
  if (const char* address = std::getenv("TOLVENAR_REPORT_ADDRESS")) {
    if (*address != '\0') about.SetReportAddress(ansi::ToUtf16(address));
  }
  tolvenar::Form1 main(about);
  main.Show();
  return forms::Run();
}
