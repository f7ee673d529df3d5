// What a scenario sets for the practice client's mail: the mail windows
// open at the start, how slowly composers and the error window come, and
// which recipients the client rejects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

struct MailWindowSpec {
  enum class Kind {
    OpenMail,                // a received mail: one "RICHCNTL", no combo boxes
    Composer,                // "Write Mail", complete, nothing typed yet
    ComposerWithoutSendNow,  // a composer whose label is not "Send Now"
    TwoRichMail,             // a mail window with two "RICHCNTL" children
    ErrorWindow,             // "Error" whose view holds `text` from the start
  };
  Kind kind = Kind::OpenMail;
  std::string caption;  // an open mail's subject; else the window's caption
  std::string text;     // an open mail's body; the error window's text
};

struct MailRejection {
  std::string name;      // matched without regard to case and spaces
  std::string reason;    // after the dash on the error line
  std::string listedAs;  // the name the error line shows; empty: as typed
};

struct MailScenario {
  std::vector<MailWindowSpec> windows;
  // "Write Mail" opens this long after toolbar icon 2 is clicked, and its
  // formatting bar (combo boxes and icons) this long after the window.
  std::uint32_t composerDelayMs = 300;
  std::uint32_t formattingBarDelayMs = 400;
  int composerIcons = 14;  // fewer: no send icon where the library looks
  // An open mail's seventh icon opens its forward composer this long after.
  std::uint32_t forwardDelayMs = 300;
  std::string forwardPrefix = "Fwd: ";
  // The error window opens this long after the send click (0: at once),
  // and its view is filled this long after the window opens.
  std::uint32_t errorDelayMs = 0;
  std::uint32_t errorFillDelayMs = 300;
  // A client that takes the send click and never sends nor answers.
  bool sendIgnored = false;
  // Not 0: this long after the first click on the toolbar's write icon the
  // member clicks it too, and types `memberDraft` into the message of the
  // composer that click opens.
  std::uint32_t memberWritesAfterMs = 0;
  std::string memberDraft;
  // Closing a composer something was written into asks first.
  bool askBeforeClosing = true;
  // "*" and any recipient not beginning with a letter are rejected too.
  std::vector<MailRejection> rejected;
};

}  // namespace practice
