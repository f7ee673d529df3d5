// What a scenario sets for the practice client's area: instant messages: the send window,
// availability answers, incoming windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

// An instant message conversation already open when the client starts.
struct IncomingIm {
  std::string caption;  // e.g. "Instant Message From: Bob"
  std::string sender;
  std::vector<std::string> messages;  // the sender's, in order
  int icons = 10;
};

// A send window the member opened before, with what they have typed in it.
struct MemberDraft {
  std::string addressee;
  std::string draft;
};

struct ImScenario {
  // The send window opens this long after its link, in the client's time;
  // false: the link is taken and nothing opens.
  std::uint32_t sendWindowDelayMs = 300;
  bool sendWindowOpens = true;
  int sendWindowIcons = 10;  // the ninth sends, the tenth asks
  // After the send icon: the window closes, or the dialog opens instead
  // for an addressee that cannot be reached, this long after.
  std::uint32_t sendOutcomeDelayMs = 100;
  bool sendAnswered = true;  // false: the send icon does nothing
  std::vector<std::string> unreachable;
  // Members the availability icon reports as able to receive.
  std::vector<std::string> online;
  // The answer dialog opens with a placeholder of fewer than 16 characters
  // and gets its answer this long after.
  std::uint32_t answerDelayMs = 200;
  // Not 0: the answer dialog closes this long after it opened.
  std::uint32_t answerClosesAfterMs = 0;
  std::string answerPlaceholder = "Please wait ...";  // 15 characters
  bool answerFills = true;
  std::string answerText;  // not empty: the answer for every member
  bool answerHasOkButton = true;
  std::vector<IncomingIm> incoming;
  // The member's own windows, open from the start: send windows with their
  // drafts, and a message dialog of theirs with these buttons (none when
  // empty). Its press is recorded as "dialog|member|<button>".
  std::vector<MemberDraft> drafts;
  // The link to the addressee of one of those drafts brings that send
  // window to the front instead of opening another; and every send window
  // shows its addressee in a name field ("_AOL_Edit").
  bool linkBringsDraftForward = false;
  std::vector<std::string> memberDialogButtons;
  // Not 0: that dialog of the member's comes up only this long after the
  // first send link is taken (during the call), not at the start.
  std::uint32_t memberDialogAfterLinkMs = 0;
  // Not 0: every send window and answer dialog the client opens comes up
  // in front of the member's, and this long after the member brings theirs
  // of that kind to the front again, as a member clicking on them would.
  std::uint32_t memberWindowsToFrontAfterMs = 0;
};

}  // namespace practice
