// The front end's own hidden form and boxes, handed to operations that
// take one of the caller's list, combo or text boxes or a progress form.
#pragma once

#include <memory>
#include <vector>

#include "frontend/table.h"
#include "platform/call_record.h"

namespace frontend {

class Boxes {
 public:
  Boxes();
  ~Boxes();
  Boxes(const Boxes&) = delete;
  Boxes& operator=(const Boxes&) = delete;

  // Runs the operation over the slots. Box arguments get hidden boxes,
  // emptied first; an input box gets the slot's entries (a text box its
  // text). Afterwards a filled box's entries come back in the slot's
  // entries, a filled text box's text in its text.
  // LastWaitTimedOut() answers for this run alone afterwards.
  // `trace`, when given, sees the operation's own window-system calls.
  Value Run(const Operation& operation, std::vector<Slot>& slots, win::record::Observer trace = {});

 private:
  class HiddenForm;
  std::unique_ptr<HiddenForm> form_;
};

}  // namespace frontend
