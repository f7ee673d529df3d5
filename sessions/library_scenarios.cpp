#include "sessions/library_scenarios.h"

namespace library_scenarios {

std::string Line(const practice::TranscriptEntry& entry) {
  return entry.kind + "|" + entry.room + "|" + entry.text;
}

std::vector<Scenario> All() {
  std::vector<Scenario> all;
  for (auto area : {ChatSessions, NavSessions, PopupSessions, ImSessions, MailSessions,
                    MailboxSessions, FrontMostSessions}) {
    for (Scenario& scenario : area()) all.push_back(std::move(scenario));
  }
  return all;
}

}  // namespace library_scenarios
