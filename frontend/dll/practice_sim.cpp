// The C interface built on Linux (libtolvenar.so), for testing programs
// in other languages against it: the simulated desktop with the practice
// client in this process, as `tolvenar --practice SCENARIO` runs it.
// Test-only; it is not part of tolvenar.h.
//
// - TOLVENAR_PRACTICE names the scenario the client starts with, at the
//   first operation ("default" when unset). An unknown name is reported
//   on standard error and the desktop has no client.
// - TolvenarPracticeStart(scenario) starts the client again with another
//   scenario: 1, or 0 (and no client) for an unknown name.
// - TolvenarPracticeRun(milliseconds) gives the client that much virtual
//   time of its own, for what it does after an operation has returned.
// - TolvenarPracticeTranscript(buffer, size) gives the client's transcript
//   as a text result is given, one entry a line as the transcript file
//   writes it (milliseconds, kind, room and text, separated by tabs).
// - TolvenarPracticeNow() gives the desktop's virtual clock in
//   milliseconds, for a test that measures how long a call waited.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "frontend/dll/marshal.h"
#include "platform/ansi.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/simulated_desktop.h"

namespace {

std::optional<practice::SimulatedDesktop>& Desktop() {
  static std::optional<practice::SimulatedDesktop> desktop;
  return desktop;
}

// The desktop is made once; a new scenario replaces the client on it, so
// that the hidden boxes the C interface keeps stay valid.
bool StartClient(const std::string& name) {
  auto& desktop = Desktop();
  if (desktop) {
    desktop->Stop();
  } else {
    desktop = practice::BeginSimulatedDesktop();
  }
  practice::Scenario scenario;
  if (!practice::Scenario::Named(name, scenario)) {
    scenario = practice::Scenario{};
    scenario.clientRunning = false;
    desktop->Start(scenario);
    return false;
  }
  desktop->Start(scenario);
  return true;
}

void StartClientNamedByEnvironment() {
  const char* named = std::getenv("TOLVENAR_PRACTICE");
  const std::string name = named != nullptr && *named != 0 ? named : "default";
  if (!StartClient(name)) {
    std::fprintf(stderr,
                 "libtolvenar: TOLVENAR_PRACTICE: unknown scenario \"%s\"; no client runs\n",
                 name.c_str());
  }
}

const bool preparationSet =
    (frontend::dll::SetFirstCallPreparation(&StartClientNamedByEnvironment), true);

std::string ReadName(const TolvenarChar* text) {
  std::string name;
  for (; text != nullptr && *text != 0; ++text) {
    // Scenario names are ASCII; anything else names no scenario.
    name += *text < 0x80 ? static_cast<char>(*text) : '\x7f';
  }
  return name;
}

void EnsureDesktop() {
  if (!Desktop()) StartClientNamedByEnvironment();
}

}  // namespace

#define TOLVENAR_TEST_EXPORT extern "C" __attribute__((visibility("default")))

TOLVENAR_TEST_EXPORT std::int32_t TolvenarPracticeStart(const TolvenarChar* scenario) {
  (void)preparationSet;
  frontend::dll::SetFirstCallPreparation(nullptr);
  return StartClient(ReadName(scenario)) ? 1 : 0;
}

TOLVENAR_TEST_EXPORT void TolvenarPracticeRun(std::int32_t milliseconds) {
  EnsureDesktop();
  frontend::dll::SetFirstCallPreparation(nullptr);
  if (milliseconds > 0) {
    win::sim::RunUntil(win::sim::NowMs() + static_cast<std::uint64_t>(milliseconds));
  }
}

TOLVENAR_TEST_EXPORT std::uint64_t TolvenarPracticeNow() {
  EnsureDesktop();
  frontend::dll::SetFirstCallPreparation(nullptr);
  return win::sim::NowMs();
}

TOLVENAR_TEST_EXPORT std::int32_t TolvenarPracticeTranscript(TolvenarChar* buffer,
                                                             std::int32_t size) {
  EnsureDesktop();
  frontend::dll::SetFirstCallPreparation(nullptr);
  std::string lines;
  for (const auto& entry : practice::Transcript()) {
    lines += practice::FormatEntry(entry);
    lines += '\n';
  }
  const std::u16string units = ansi::ToUtf16(lines);
  const auto length = static_cast<std::int32_t>(units.size());
  if (buffer == nullptr || size <= length) return length + 1;
  for (std::int32_t i = 0; i < length; ++i) buffer[i] = units[static_cast<std::size_t>(i)];
  buffer[length] = 0;
  return length;
}
