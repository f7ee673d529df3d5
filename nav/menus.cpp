// Commands of the client's menu bar, by place or by the text of an item.
#include <string>

#include "client/outcome.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "nav/nav.h"
#include "platform/ansi.h"
#include "platform/win.h"
#include "text/lower_case.h"

namespace tolvenar {
namespace {

constexpr std::int32_t kItemTextBuffer = 100;
// By command: the flags value leaves the by-position bit clear.
constexpr win::Uint kItemByCommand = 1;

void RunCommand(win::Hwnd frame, win::Uint command) {
  win::SendMessageA(frame, win::WM_COMMAND, command, 0);
}

// The whole buffer, as GetMenuStringA left it: the item's text, its NUL and
// the spaces it did not reach.
std::u16string ItemTextBuffer(win::Hmenu menu, win::Uint command) {
  std::string buffer(kItemTextBuffer, ' ');
  win::GetMenuStringA(menu, command, buffer.data(), kItemTextBuffer, kItemByCommand);
  return ansi::ToUtf16(buffer);
}

}  // namespace

void RunMenuItemByPosition(const std::int32_t& menuPosition, const std::int32_t& itemPosition) {
  const wait::Operation operation;
  const win::Hwnd frame = window_model::Frame();
  const win::Hmenu menu = win::GetSubMenu(win::GetMenu(frame), menuPosition);
  RunCommand(frame, win::GetMenuItemID(menu, itemPosition));
}

void RunMenuItemByText(const std::u16string& text) {
  const wait::Operation operation;
  const win::Hwnd frame = window_model::Frame();
  const win::Hmenu bar = win::GetMenu(frame);
  const std::u16string wanted = LowerCase(text);
  const std::int32_t menus = win::GetMenuItemCount(bar);
  for (std::int32_t m = 0; m < menus; ++m) {
    const win::Hmenu menu = win::GetSubMenu(bar, m);
    const std::int32_t items = win::GetMenuItemCount(menu);
    for (std::int32_t i = 0; i < items; ++i) {
      const win::Uint command = win::GetMenuItemID(menu, i);
      if (LowerCase(ItemTextBuffer(menu, command)).find(wanted) != std::u16string::npos) {
        RunCommand(frame, command);
        return;
      }
    }
  }
  // No item holds the text (or the menus cannot be read): nothing was run.
  outcome::Mark(Outcome::NotFound);
}

}  // namespace tolvenar
