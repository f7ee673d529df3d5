// The duplicate scan written plainly over the public readers: every
// comparison reads both entries afresh, walking the window tree and
// asking for the count each time (of the order of Count squared reads).
// The library's scan reads each entry once; tests hold the two against
// each other (same removals, same captions, same final list) and the
// benchmark times both.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/calls.h"
#include "client/client.h"
#include "mailbox/mailbox.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"

namespace rereading {

struct Window {
  std::function<win::Hwnd()> list;
  std::function<win::Hwnd()> removeButton;
  std::function<std::u16string(std::int32_t)> secondField;
  std::function<std::u16string(std::int32_t)> tail;
  std::function<std::u16string(std::int32_t, std::int32_t)> progress;
};

inline Window Mailbox() {
  const auto list = [] {
    const win::Hwnd tab = tolvenar::calls::Child(tolvenar::FindMailbox(), "_AOL_TabControl");
    return tolvenar::calls::Child(tolvenar::calls::Child(tab, "_AOL_TabPage"), "_AOL_Tree");
  };
  return {list, [] { return tolvenar::calls::NthChild(tolvenar::FindMailbox(), "_AOL_Icon", 7); },
          tolvenar::GetMailboxItemSecondField, tolvenar::GetMailboxItemTail,
          [](std::int32_t i, std::int32_t j) {
            const std::string text =
                "Now checking #" + std::to_string(i) + " for match with #" + std::to_string(j);
            return std::u16string(text.begin(), text.end());
          }};
}

inline void SetCaption(forms::Form& form, const std::u16string& caption) {
  win::SetWindowTextA(form.hwnd(), ansi::FromUtf16(caption).c_str());
}

inline void RemoveDuplicates(const Window& window, forms::Form& form, std::int16_t showProgress) {
  const std::u16string saved = tolvenar::GetCaption(form.hwnd());
  const win::Hwnd list = window.list();
  const win::Hwnd button = window.removeButton();
  const auto count =
      static_cast<std::int32_t>(tolvenar::calls::SendWithZeroCell(list, win::LB_GETCOUNT, 0));
  if (count <= 0) return;
  for (std::int32_t i = 0; i <= count - 2; ++i) {
    forms::DoEventsWithin(0);
    const std::u16string a = window.secondField(i);
    const std::u16string b = window.tail(i);
    if (a.empty()) {
      SetCaption(form, saved);
      return;
    }
    for (std::int32_t j = i + 1; j <= count - 1; ++j) {
      if (showProgress == -1) SetCaption(form, window.progress(i, j));
      if (window.secondField(j) != a || window.tail(j) != b) continue;
      tolvenar::calls::SendWithZeroCell(list, win::LB_SETCURSEL, static_cast<win::WParam>(j));
      forms::DoEventsWithin(0);
      tolvenar::calls::SendWithZeroCell(button, win::WM_LBUTTONDOWN, 0);
      tolvenar::calls::SendWithZeroCell(button, win::WM_LBUTTONUP, 0);
      forms::DoEventsWithin(0);
      --j;
    }
  }
  SetCaption(form, saved);
}

}  // namespace rereading
