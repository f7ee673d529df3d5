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

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/sim/seed.h"
#include "platform/sim/sim.h"
#include "practice-client/core.h"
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

class SeededLibrarySession : public ::testing::TestWithParam<library_scenarios::Scenario> {};

TEST_P(SeededLibrarySession, GivesItsResultsAndTranscriptUnderEverySeed) {
  const auto& scenario = GetParam();
  for (std::uint64_t i = 0; i < Seeds().count; ++i) {
    const std::uint64_t seed = Seeds().first + i;
    SeedScope scope(seed);
    const auto desktop = practice::BeginSimulatedDesktop();
    const auto run = session_play::PlayLibrarySession(desktop, scenario);
    desktop.Stop();
    if (run.results == scenario.expectedResults && run.transcript == scenario.expectedTranscript) {
      continue;
    }
    ADD_FAILURE() << "seed " << seed << " fails; replay: " << ReplayCommand(seed, scenario.name)
                  << "\n  results:\n"
                  << Lines(run.results) << "  expected:\n"
                  << Lines(scenario.expectedResults) << "  transcript:\n"
                  << Lines(run.transcript) << "  expected:\n"
                  << Lines(scenario.expectedTranscript);
    return;
  }
}

// googletest allows only letters, digits and underscores in these names, without repeats, so
// session names must keep to that.
INSTANTIATE_TEST_SUITE_P(Seeded, SeededLibrarySession,
                         ::testing::ValuesIn(library_scenarios::All()),
                         [](const auto& info) { return info.param.name; });

// What the seed adds to a library session beside what it names: mail
// that arrives in every item list just before one of the calls' selections
// (at the top, or a little further down), or a window the member opens at
// some moment of the session. Neither may change what the session's
// operations take for their own: a removal takes only entries it takes
// without the arrival (or the arrival itself), and with the member's window
// every result and transcript line is the session's, and the window stays
// open, never written to or closed.
constexpr char kArrival[] = "01/02/27\tLate Arrival\tjust in";
constexpr char kMembersWindow[] = "Member's Notes";

std::uint64_t VariationChoice(std::uint64_t seed) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + 0x5EED;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::vector<std::string> Removals(const std::vector<std::string>& transcript) {
  std::vector<std::string> removals;
  for (const auto& line : transcript) {
    if (line.rfind("remove|", 0) == 0) removals.push_back(line);
  }
  return removals;
}

// A removal line "remove|LIST|ENTRY" as the list and the mail without its
// first field: copies of one mail that a duplicate scan tells apart only by
// where they stand.
std::string CopyOf(const std::string& removal) {
  const std::size_t list = removal.find('|') + 1;
  const std::size_t entry = removal.find('|', list) + 1;
  const std::size_t firstField = removal.find('\t', entry);
  return removal.substr(list, entry - list) +
         (firstField == std::string::npos ? removal.substr(entry) : removal.substr(firstField));
}

// Whether the client sorted the list of `removal` afresh during the run.
bool ResortedUnder(const std::vector<std::string>& transcript, const std::string& removal) {
  const std::size_t list = removal.find('|') + 1;
  const std::string resort = "resort|" + removal.substr(list, removal.find('|', list) - list + 1);
  return std::any_of(transcript.begin(), transcript.end(),
                     [&](const std::string& line) { return line.rfind(resort, 0) == 0; });
}

// A list the client sorted afresh has no one earlier copy of a mail: a scan
// that read it after the sorting keeps the copy first in the new order, one
// that met it before keeps the first in the old, and mail arriving may be
// what makes it read the list sooner. There, another copy of a mail
// removed without the arrival is the same removal, as long as no more
// copies of it go than without the arrival (so one still stays).
bool SameCopyRemoved(const std::vector<std::string>& transcript,
                     const std::vector<std::string>& removals, const std::vector<std::string>& base,
                     const std::string& removal) {
  if (!ResortedUnder(transcript, removal)) return false;
  const std::string copy = CopyOf(removal);
  const auto copies = [&](const std::vector<std::string>& lines) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return CopyOf(line) == copy; });
  };
  return copies(removals) <= copies(base);
}

class VariedLibrarySession : public ::testing::TestWithParam<library_scenarios::Scenario> {};

TEST_P(VariedLibrarySession, KeepsToItsOwnWhateverElseComesUnderEverySeed) {
  const auto& scenario = GetParam();
  for (std::uint64_t i = 0; i < Seeds().count; ++i) {
    const std::uint64_t seed = Seeds().first + i;
    const std::uint64_t choice = VariationChoice(seed);
    session_play::Variation variation;
    std::string what;
    if (choice % 2 == 0) {
      const int selection = 1 + static_cast<int>((choice >> 8) % 6);
      const int position = static_cast<int>((choice >> 16) % 3);
      what = "mail arriving at position " + std::to_string(position) + " before selection " +
             std::to_string(selection);
      variation.scenario = [selection, position](practice::Scenario& s) {
        practice::ListChange arrives;
        arrives.kind = practice::ListChange::Kind::kArrive;
        arrives.atSelection = selection;
        arrives.position = position;
        arrives.entry = kArrival;
        for (auto& mailbox : s.mailbox.mailboxes) mailbox.page1Changes.push_back(arrives);
        s.mailbox.savedChanges.push_back(arrives);
      };
      std::vector<std::string> base;
      {
        SeedScope scope(seed);
        const auto desktop = practice::BeginSimulatedDesktop();
        base = Removals(session_play::PlayLibrarySession(desktop, scenario).transcript);
        desktop.Stop();
      }
      SeedScope scope(seed);
      const auto desktop = practice::BeginSimulatedDesktop();
      const auto run = session_play::PlayLibrarySession(desktop, scenario, variation);
      desktop.Stop();
      const auto removals = Removals(run.transcript);
      for (const auto& removal : removals) {
        if (std::find(base.begin(), base.end(), removal) != base.end()) continue;
        if (removal.find(kArrival) != std::string::npos) continue;
        if (SameCopyRemoved(run.transcript, removals, base, removal)) continue;
        ADD_FAILURE() << "seed " << seed << " with " << what << " removed " << removal
                      << "; replay: " << ReplayCommand(seed, scenario.name)
                      << "\n  without the arrival it removed:\n"
                      << Lines(base);
        return;
      }
      continue;
    }
    // Most calls of a session come in its first second or so.
    const std::uint64_t atMs = (choice >> 8) % 1'500;
    what = "the member opening a window at " + std::to_string(atMs) + " ms";
    win::Hwnd members = 0;
    variation.started = [atMs, &members](const practice::SimulatedDesktop& desktop) {
      win::sim::ScheduleAt(atMs, desktop.client, [&members] {
        members = practice::core::MakeChildWindow(kMembersWindow);
      });
    };
    SeedScope scope(seed);
    const auto desktop = practice::BeginSimulatedDesktop();
    win::sim::StartCallRecord();
    const auto run = session_play::PlayLibrarySession(desktop, scenario, variation);
    win::sim::StopCallRecord();
    std::string touched;
    for (const auto& call : win::sim::RecordedCalls()) {
      const bool acts = call.routine == "SendMessageA" || call.routine == "PostMessageA" ||
                        call.routine == "SetWindowTextA" || call.routine == "DestroyWindow";
      if (members != 0 && call.window == members && acts) touched = win::sim::Describe(call);
      if (!touched.empty()) break;
    }
    char caption[64] = {};
    if (members != 0) win::GetWindowTextA(members, caption, sizeof caption);
    const bool stayed = members == 0 || std::string(caption) == kMembersWindow;
    desktop.Stop();
    if (run.results == scenario.expectedResults && run.transcript == scenario.expectedTranscript &&
        touched.empty() && stayed) {
      continue;
    }
    ADD_FAILURE() << "seed " << seed << " with " << what
                  << " fails; replay: " << ReplayCommand(seed, scenario.name)
                  << "\n  the member's window " << (stayed ? "stayed" : "was closed or renamed")
                  << "; touched by: " << (touched.empty() ? "nothing" : touched) << "\n  results:\n"
                  << Lines(run.results) << "  expected:\n"
                  << Lines(scenario.expectedResults) << "  transcript:\n"
                  << Lines(run.transcript) << "  expected:\n"
                  << Lines(scenario.expectedTranscript);
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, VariedLibrarySession,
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
    if (run.finished && run.failedChecks.empty() && run.chatLines == scenario.expected &&
        missed.empty()) {
      continue;
    }
    ADD_FAILURE() << "seed " << seed << " fails; replay: " << ReplayCommand(seed, scenario.name)
                  << "\n  finished: " << run.finished << " (stopped at step " << run.stoppedAt
                  << ")\n  checks:\n"
                  << Lines(run.failedChecks) << "  intervals missed:\n"
                  << Lines(missed) << "  chat lines:\n"
                  << Lines(run.chatLines) << "  expected:\n"
                  << Lines(scenario.expected);
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, SeededIdleSession, ::testing::ValuesIn(idle_scenarios::Shared()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string seeds;
  if (const char* fromEnvironment = std::getenv("TOLVENAR_SEEDS")) seeds = fromEnvironment;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--seeds=", 0) == 0) {
      seeds = arg.substr(8);
    } else if (arg.rfind("--seed=", 0) == 0) {
      seeds = arg.substr(7);
    } else {
      std::cerr << "tolvenar_seed_tests: unknown argument " << arg
                << " (--seeds=FIRST:COUNT or --seed=N)\n";
      return 2;
    }
  }
  if (!seeds.empty() && !ParseSeeds(seeds, Seeds())) {
    std::cerr << "tolvenar_seed_tests: seeds must be FIRST:COUNT or N, each from 1, not \"" << seeds
              << "\"\n";
    return 2;
  }
  std::cout << "seeds " << Seeds().first << " to " << Seeds().first + Seeds().count - 1 << " ("
            << Seeds().count << " a session)\n";
  return RUN_ALL_TESTS();
}
