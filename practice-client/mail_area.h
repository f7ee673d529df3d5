// What the practice client's mail files share: the error window that a
// send with rejected recipients opens.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace practice::mail {

// The error lines ("name - reason") for the recipients, separated by
// commas, that the client rejects; none when every one is accepted.
std::vector<std::string> RejectedLines(const std::string& recipients);

// Opens the "Error" window for these lines (replacing one that is open);
// its view is filled in the client's own time.
void ShowErrorWindow(const std::vector<std::string>& lines);

// An "Error" window whose view holds `text` from the start.
win::Hwnd MakeErrorWindow(const std::string& text);

}  // namespace practice::mail
