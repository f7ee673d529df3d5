// What a scenario sets for the practice client's toolbar popup menus and
// the windows they open: member profiles, mail preferences and parental
// controls.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace practice {

struct PopupScenario {
  // The members whose profile the client knows (ANSI name, profile text);
  // any other name is answered with the message dialog.
  std::vector<std::pair<std::string, std::string>> profiles = {
      {"Jo Smith",
       "Member Name: Jo Smith\r\nLocation: Lakeside\r\n"
       "Hobbies: chess, kites"}};
  // How long after being asked the request, preferences and parental
  // controls windows open, and the client answers a request or a click.
  std::uint32_t windowDelayMs = 200;
  std::uint32_t answerDelayMs = 300;
  // The profile window first shows an empty view, filled this much later
  // (0: shown filled).
  std::uint32_t profileFillDelayMs = 0;
  // The other build orders, in the client's own time: the preferences
  // window's section labels this long before its icons, and the profile
  // window's caption this long before its view (0: the usual order, icons
  // first and the caption last).
  std::uint32_t iconsAfterStaticsMs = 0;
  std::uint32_t viewAfterCaptionMs = 0;
  // A known member's profile comes with a message dialog beside it.
  bool profileWithDialog = false;
  // Asked for a profile request, preferences or parental controls window
  // while one is open, the client brings that one forward in place of
  // opening another.
  bool bringsOpenWindowForward = false;
  // The clicks on the preferences window's mail icon it takes before the
  // mail preferences window opens.
  int mailClicksToOpen = 1;
  // Section labels of the preferences window.
  std::vector<std::string> preferenceSections = {"General", "Mail", "Font", "Marketing"};
  // The mail preferences check boxes' states when the window opens.
  std::vector<std::int32_t> mailBoxes = {1, 0, 1, 0, 1, 1};
  // The heading of the modal window the parental controls icon opens.
  std::string parentalHeading = "Set Parental Controls";
};

}  // namespace practice
