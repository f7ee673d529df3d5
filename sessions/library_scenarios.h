// Library sessions that both backends play: the practice client started
// with a named scenario, the library's operations run against it from the
// application's thread, and what they gave and what reached the client
// held against the same expectations on the simulated desktop and under
// Wine.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "practice-client/practice_client.h"

namespace library_scenarios {

struct Scenario {
  std::string name;    // the test's name
  std::string client;  // the practice client's scenario
  std::string screenName = "TolvenarTester";
  // The operations, in order; each notes what it gave in `results`.
  std::function<void(std::vector<std::string>& results)> run;
  std::vector<std::string> expectedResults;
  // The practice client's transcript, one Line per entry.
  std::vector<std::string> expectedTranscript;
  // Reads the client's menus. Wine cannot read another process's menus,
  // so the Wine run expects the transcript without its "menu" entries.
  bool readsClientMenus = false;
};

// Test output names a session by its name.
inline void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// A transcript entry without its time: "kind|what it concerns|text".
std::string Line(const practice::TranscriptEntry& entry);

// Every area's sessions.
std::vector<Scenario> All();

// Each area's own, in its own file.
std::vector<Scenario> ChatSessions();
std::vector<Scenario> NavSessions();
std::vector<Scenario> PopupSessions();
std::vector<Scenario> ImSessions();
std::vector<Scenario> MailSessions();
std::vector<Scenario> MailboxSessions();
// The front-most of several candidates, across areas.
std::vector<Scenario> FrontMostSessions();

}  // namespace library_scenarios
