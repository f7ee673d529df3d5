// Tolvenar Idle sessions that both backends play: on the simulated desktop
// against the in-process practice client, and under Wine against
// practice-client.exe. Each is a user's steps and the chat lines the
// practice client must receive, byte for byte in Windows-1252.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace idle_scenarios {

inline const std::string kPrefix = "\x28\x60\xB7\xB1\xF7\xBB\x20";  // "(`·±÷» "
inline const std::string kBullet = "\x95";                          // "•"
inline const std::string kHead = kPrefix + "Tolvenar Idle " + kBullet + " nolk " + kBullet;
inline const std::string kLoaded = kHead + " [Loaded]";
inline const std::string kUnloaded = kHead + " [Unloaded]";
inline const std::string kActivated = kHead + "[activated]";
inline const std::string kDeactivated = kHead + " [deactivated]";

inline std::string IdleLine1(const std::string& sn, int n, const std::string& reason) {
  return "Tolvenar Idle " + kBullet + " nolk  [" + sn + "]-->idle for " + std::to_string(n) +
         "minute/s  - reason: " + reason;
}
inline std::string IdleLine2(const std::string& sn, int n) {
  return "[" + sn + "]-->idle for " + std::to_string(n) + "minute/s";
}
inline std::string IdleLine3(const std::string& reason) { return "reason idle: " + reason; }

enum class Step {
  TypeReason,        // text: typed into Text1, one WM_CHAR a byte
  ClickStart,        // Label1
  ClickStop,         // Label2
  ClickAbout,        // Label5
  CloseAbout,        // Form2's close box
  CloseMain,         // Form1's close box
  WaitMs,            // value: milliseconds
  WaitForLines,      // value: until the client has received this many lines
  ExpectAboutLines,  // value: List1 of the About window holds this many
};

struct Action {
  Step step;
  std::string text;
  long value = 0;
};

// The time between two received lines must lie within [minMs, maxMs].
struct Interval {
  std::size_t from;
  std::size_t to;
  long minMs;
  long maxMs;
};

struct Scenario {
  std::string name;
  std::string client;  // the practice client's scenario
  std::string screenName;
  std::vector<Action> actions;
  std::vector<std::string> expected;  // every chat line, in order
  std::vector<Interval> intervals;
};

// The intervals of the scenario that the received lines' times (in ms)
// miss, as readable lines; empty when all hold.
inline std::vector<std::string> MissedIntervals(const Scenario& scenario,
                                                const std::vector<std::uint64_t>& times) {
  std::vector<std::string> missed;
  for (const auto& interval : scenario.intervals) {
    const std::string which = std::to_string(interval.from) + "->" + std::to_string(interval.to);
    if (interval.to >= times.size()) {
      missed.push_back(which + ": no such line");
      continue;
    }
    const auto ms = static_cast<long>(times[interval.to] - times[interval.from]);
    if (ms < interval.minMs || ms > interval.maxMs) {
      missed.push_back(which + ": " + std::to_string(ms) + " ms, not " +
                       std::to_string(interval.minMs) + " to " + std::to_string(interval.maxMs));
    }
  }
  return missed;
}

// For test names and failure messages.
inline void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

inline Action Do(Step step) { return {step, "", 0}; }
inline Action Type(const std::string& text) { return {Step::TypeReason, text, 0}; }
inline Action WaitMs(long ms) { return {Step::WaitMs, "", ms}; }
inline Action WaitForLines(long count) { return {Step::WaitForLines, "", count}; }
inline Action ExpectAboutLines(long count) { return {Step::ExpectAboutLines, "", count}; }

inline std::vector<Scenario> Shared() {
  using S = Step;
  return {
      {"CloseBoxPostsTheUnloadedLineOnce",
       "default",
       "Jo",
       {WaitForLines(1), Do(S::CloseMain), WaitForLines(2)},
       {kLoaded, kUnloaded},
       {}},
      {"FirstTickAbout61SecondsAfterStartStopDuringItsPause",
       "default",
       "Jo",
       {WaitForLines(1), Type("lunch \xB7 back"), Do(S::ClickStart), WaitForLines(2), WaitMs(5000),
        Do(S::ClickStop), WaitForLines(6), WaitMs(3000), Do(S::CloseMain), WaitForLines(7)},
       {kLoaded, kActivated, kDeactivated, IdleLine1("Jo", 1, "lunch \xB7 back"),
        IdleLine2("Jo", 1), IdleLine3("lunch \xB7 back"), kUnloaded},
       // Start to the first tick's first line: 999 ms, then 60 s.
       {{1, 3, 60'500, 61'600}, {3, 4, 500, 1'600}, {4, 5, 500, 1'600}}},
      {"StartAndStopWithoutAChatRoomPostNothing",
       "no-room",
       "Jo",
       {WaitMs(500), Do(S::ClickStart), Do(S::ClickStop), WaitMs(500), Do(S::CloseMain)},
       {},
       {}},
      {"AboutWindowListsThreeLinesOncePerOpening",
       "default",
       "Jo",
       {WaitForLines(1), Do(S::ClickAbout), WaitMs(500), ExpectAboutLines(3), Do(S::ClickAbout),
        WaitMs(500), ExpectAboutLines(3), Do(S::CloseAbout), WaitMs(500), Do(S::ClickAbout),
        WaitMs(500), ExpectAboutLines(3), Do(S::CloseAbout), Do(S::CloseMain), WaitForLines(2)},
       {kLoaded, kUnloaded},
       {}},
  };
}

}  // namespace idle_scenarios
