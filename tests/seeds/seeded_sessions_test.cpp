// Every shared session, library and Tolvenar Idle, played on the simulated
// desktop under many seeds: each seed stretches the practice client's
// delays within its scenario's bounds, staggers when new windows' children
// come into sight and varies the threads' turn order. A session must give
// its expected results and transcript under every seed; the first seed
// that fails is named with the command that replays it.
//
//   tolvenar_seed_tests [--seeds=FIRST:COUNT | --seed=N] [gtest flags]
// (TOLVENAR_SEEDS=FIRST:COUNT or =N does the same).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/sim/seed.h"
#include "tests/seeds/session_play.h"

namespace {

// Seeds 1 to 40 unless told otherwise. Zero is no seed at all, as SeedScope uses it, so `first`
// starts from 1.
struct SeedRange {
  std::uint64_t first = 1;
  std::uint64_t count = 40;
};

// One range for the whole program: main fills it in before the tests run, and they read it from
// here.
SeedRange& Seeds() {
  static SeedRange range;
  return range;
}

// "FIRST:COUNT" or a single seed "N"; false for anything else.
bool ParseSeeds(const std::string& text, SeedRange& range) {
  const auto colon = text.find(':');
  // stoull throws when there are no digits or the number is too large; both end as false. By then
  // `range` may be partly written, so a caller must not use it after a false.
  try {
    // stoull stops quietly at the first character that is not a digit, so `used` is held against
    // the full length: `12x` uses 2 of 3 characters and is refused.
    std::size_t used = 0;
    if (colon == std::string::npos) {
      range.first = std::stoull(text, &used);
      range.count = 1;
      return used == text.size() && range.first != 0;
    }
    range.first = std::stoull(text.substr(0, colon), &used);
    // The first number must reach right up to the colon: in `5:10` both are 1, in `5x:10` one
    // character is used but the colon is at 2.
    if (used != colon) return false;
    const std::string count = text.substr(colon + 1);
    range.count = std::stoull(count, &used);
    return used == count.size() && range.first != 0 && range.count != 0;
  } catch (const std::exception&) {
    return false;
  }
}

std::string ReplayCommand(std::uint64_t seed, const std::string& session) {
  return "scripts/replay-seed " + std::to_string(seed) + " " + session;
}

// The seed back to none whatever happens, so nothing after runs seeded.
struct SeedScope {
  explicit SeedScope(std::uint64_t seed) { win::sim::SetSeed(seed); }
  ~SeedScope() { win::sim::SetSeed(0); }
  SeedScope(const SeedScope&) = delete;
  SeedScope& operator=(const SeedScope&) = delete;
};

// Sets each entry on its own line, indented to stand under the headings of a failure message.
template <typename Vector>
std::string Lines(const Vector& lines) {
  std::ostringstream out;
  for (const auto& line : lines) out << "    " << line << '\n';
  return out.str();
}

class SeededLibrarySession
    : public ::testing::TestWithParam<library_scenarios::Scenario> {};

TEST_P(SeededLibrarySession, GivesItsResultsAndTranscriptUnderEverySeed) {
  const auto& scenario = GetParam();
  for (std::uint64_t i = 0; i < Seeds().count; ++i) {
    const std::uint64_t seed = Seeds().first + i;
    // Set before the desktop begins, so that its whole life is seeded. Being declared first, it is
    // also undone last, after the desktop object has gone.
    SeedScope scope(seed);
    const auto desktop = practice::BeginSimulatedDesktop();
    const auto run = session_play::PlayLibrarySession(desktop, scenario);
    // Stopped before the comparison, so a passing and a failing seed both leave the desktop
    // stopped. `run` holds its own copy of what was seen.
    desktop.Stop();
    if (run.results == scenario.expectedResults &&
        run.transcript == scenario.expectedTranscript) {
      continue;
    }
    ADD_FAILURE() << "seed " << seed << " fails; replay: " << ReplayCommand(seed, scenario.name)
                  << "\n  results:\n" << Lines(run.results) << "  expected:\n"
                  << Lines(scenario.expectedResults) << "  transcript:\n"
                  << Lines(run.transcript) << "  expected:\n"
                  << Lines(scenario.expectedTranscript);
    // ADD_FAILURE only records, so this return is what keeps later seeds from running after the
    // first that fails.
    return;
  }
}

// googletest allows only letters, digits and underscores in these names, without repeats, so
// session names must keep to that.
INSTANTIATE_TEST_SUITE_P(Seeded, SeededLibrarySession,
                         ::testing::ValuesIn(library_scenarios::All()),
                         [](const auto& info) { return info.param.name; });

class SeededIdleSession : public ::testing::TestWithParam<idle_scenarios::Scenario> {};

TEST_P(SeededIdleSession, GivesItsTranscriptUnderEverySeed) {
  const auto& scenario = GetParam();
  for (std::uint64_t i = 0; i < Seeds().count; ++i) {
    const std::uint64_t seed = Seeds().first + i;
    SeedScope scope(seed);
    const auto desktop = practice::BeginSimulatedDesktop();
    const auto run = session_play::PlayIdleSession(desktop, scenario);
    desktop.Stop();
    const auto missed = idle_scenarios::MissedIntervals(scenario, run.times);
    // Four things must hold: every step was taken, the session's own checks passed, the chat lines
    // are the expected ones, and no interval was missed. The message below shows each of them.
    if (run.finished && run.failedChecks.empty() && run.chatLines == scenario.expected &&
        missed.empty()) {
      continue;
    }
    ADD_FAILURE() << "seed " << seed << " fails; replay: " << ReplayCommand(seed, scenario.name)
                  << "\n  finished: " << run.finished << " (stopped at step " << run.stoppedAt
                  << ")\n  checks:\n" << Lines(run.failedChecks) << "  intervals missed:\n"
                  << Lines(missed) << "  chat lines:\n" << Lines(run.chatLines)
                  << "  expected:\n" << Lines(scenario.expected);
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, SeededIdleSession,
                         ::testing::ValuesIn(idle_scenarios::Shared()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already taken its own flags out of argv, so whatever remains is ours or a
  // mistake. The environment is read first and an argument replaces it; of several arguments the
  // last counts.
  std::string seeds;
  if (const char* fromEnvironment = std::getenv("TOLVENAR_SEEDS")) seeds = fromEnvironment;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--seeds=", 0) == 0) {
      seeds = arg.substr(8);
    } else if (arg.rfind("--seed=", 0) == 0) {
      // Both flags feed the same parser, so `--seed=5:10` is also taken as a range.
      seeds = arg.substr(7);
    } else {
      std::cerr << "tolvenar_seed_tests: unknown argument " << arg
                << " (--seeds=FIRST:COUNT or --seed=N)\n";
      return 2;
    }
  }
  // Empty text keeps the default range, even when an empty `--seeds=` has replaced a value from
  // the environment.
  if (!seeds.empty() && !ParseSeeds(seeds, Seeds())) {
    std::cerr << "tolvenar_seed_tests: seeds must be FIRST:COUNT or N, each from 1, not \""
              << seeds << "\"\n";
    // RUN_ALL_TESTS gives 0 or 1, so 2 tells a bad command line from a failed test.
    return 2;
  }
  // The last seed is counted in: `5:10` prints seeds 5 to 14.
  std::cout << "seeds " << Seeds().first << " to " << Seeds().first + Seeds().count - 1
            << " (" << Seeds().count << " a session)\n";
  return RUN_ALL_TESTS();
}
