// Navigation sessions: keywords and client links.
#include "nav/nav.h"
#include "tests/scenarios/library_scenarios.h"

namespace library_scenarios {

std::vector<Scenario> NavSessions() {
  Scenario keywords;
  keywords.name = "KeywordsReachTheKeywordBox";
  keywords.client = "default";
  keywords.run = [](std::vector<std::string>& results) {
    std::u16string news = u"News";
    tolvenar::GotoKeyword(news);
    // The call takes the caller's own string, and the session checks what it holds afterwards:
    // `News` unchanged, the snowman replaced by a question mark.
    std::u16string accented = u"Caf\u00e9 \u2603";  // the snowman has no code
    tolvenar::GotoKeyword(accented);
    results.push_back(news == u"News" ? "News" : "changed");
    // The result is a plain ASCII label for the outcome, not the converted text; the transcript
    // below holds the real byte, \xe9.
    results.push_back(accented == u"Caf\u00e9 ?" ? "Caf? ?" : "not converted");
  };
  keywords.expectedResults = {"News", "Caf? ?"};
  keywords.expectedTranscript = {"keyword||News", "keyword||Caf\xe9 ?"};
  return {keywords};
}

}  // namespace library_scenarios
