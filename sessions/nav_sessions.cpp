// Navigation sessions: keywords, client links and a menu command.
#include "nav/nav.h"
#include "sessions/library_scenarios.h"

namespace library_scenarios {

std::vector<Scenario> NavSessions() {
  Scenario keywords;
  keywords.name = "KeywordsReachTheKeywordBox";
  keywords.client = "default";
  keywords.run = [](std::vector<std::string>& results) {
    std::u16string news = u"News";
    tolvenar::GotoKeyword(news);
    std::u16string accented = u"Caf\u00e9 \u2603";  // the snowman has no code
    tolvenar::GotoKeyword(accented);
    results.push_back(news == u"News" ? "News" : "changed");
    results.push_back(accented == u"Caf\u00e9 ?" ? "Caf? ?" : "not converted");
  };
  keywords.expectedResults = {"News", "Caf? ?"};
  keywords.expectedTranscript = {"keyword||News", "keyword||Caf\xe9 ?"};

  Scenario links;
  links.name = "LinksAndAMenuCommandByText";
  links.client = "default";
  links.readsClientMenus = true;
  links.run = [](std::vector<std::string>& results) {
    const std::u16string lobby = u"Lobby";
    tolvenar::GotoLink61(lobby);
    tolvenar::GotoLink2(u"");
    tolvenar::GotoLink21(u"Town Square");
    tolvenar::RunMenuItemByText(u"OPEN");
    results.push_back(lobby == u"Lobby" ? "Lobby" : "changed");
  };
  links.expectedResults = {"Lobby"};
  links.expectedTranscript = {"keyword||aol://2719:61-2-Lobby", "keyword||aol://2719:2-2-",
                              "keyword||aol://2719:21-2-Town Square", "menu|102|&Open..."};
  return {keywords, links};
}

}  // namespace library_scenarios
