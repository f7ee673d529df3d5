// What a scenario sets for the practice client's area: the chat room's members and member windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

// How a member's entry leads to the member's record in the client's memory.
enum class MemberRecord {
  Readable,                // record + 24 holds the name block, block + 6 the name
  UnreadableNameBlock,     // record + 24 holds an address no process maps
  NoItemData,              // the entry's item data is 0
  NameIntoUnreadablePage,  // the name runs off its page into one never committed
};

struct MemberSpec {
  std::string name;  // ANSI; ignored for the own entry
  MemberRecord record = MemberRecord::Readable;
  bool own = false;  // the signed-on member: named by the scenario's screen name
};

struct ChatScenario {
  // Every room's member list, in list order.
  std::vector<MemberSpec> members = {
      {"", MemberRecord::Readable, true}, {"Guide Tolvenar"}, {"Practice Pal"}};
  // A double-click on a member entry opens that member's window this long
  // after; false: it never opens.
  bool memberWindowOpens = true;
  std::uint32_t memberWindowDelayMs = 300;
  // false: the member window's check box ignores clicks and stays clear.
  bool checkboxFollowsClicks = true;
  // Not 0: a member window opened for a double-click closes this long
  // after it opened, as a member closing it would.
  std::uint32_t memberWindowClosesAfterMs = 0;
  bool checkboxStartsChecked = false;
  // Changes to the member list made while the client answers the first
  // item-data lookup of its list: the named member leaves, a new one joins.
  std::string leavesDuringWalk;
  std::string joinsDuringWalk;
  // The member list answers a count query with 0x7FFFFFFF, as a broken
  // list could; its entries are the members' all the same.
  bool countOverstated = false;
  // The message dialog, up from the start, with these texts and one button.
  std::vector<std::string> dialogAtStart;
  std::string dialogAtStartButton = "OK";
  // Member windows the member opened before, by the member's name, each
  // with its check box clear.
  std::vector<std::string> memberWindowsAtStart;
  // Not 0: a member window the client opens comes up in front of the
  // others, and this long after the member brings theirs to the front
  // again, as a member clicking on them would.
  std::uint32_t memberWindowsToFrontAfterMs = 0;
  // A chat room that opens this long after the start (0: none).
  std::uint32_t lateRoomAfterMs = 0;
  std::string lateRoomCaption;
};

}  // namespace practice
