// The client's shared inputs (the chat room's input box, the toolbar's
// keyword box) take what Tolvenar types as two or more sends: the text,
// then the keys that enter it. Tolvenar Idle, a script and a program over
// the DLL may type into the same box at once; interleaved, one program's
// text is entered under the other's keys and the other's keys enter an
// empty box. So every Tolvenar program of the session types into a shared
// input only in its turn, which it holds for those sends.
#pragma once

#include "platform/win.h"

namespace tolvenar::input_turn {

// One turn per input, shared by name with every Tolvenar program.
constexpr char kChatInput[] = "Local\\Tolvenar.ChatPostingTurn";
constexpr char kKeywordBox[] = "Local\\Tolvenar.KeywordBoxTurn";

// A turn lasts a few sends; one held far longer is stuck on a client that
// does not answer, and past this wait the text goes in without its turn
// rather than not at all.
constexpr win::Dword kWaitMs = 2'000;

// Holds the input's turn from construction to destruction (when it could
// be had within kWaitMs).
class Turn {
 public:
  explicit Turn(const char* input);
  ~Turn();
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

 private:
  win::Handle mutex_;
  bool owned_ = false;
};

}  // namespace tolvenar::input_turn
