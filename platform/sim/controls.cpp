// The standard controls of the simulated desktop: Static, Edit, Button,
// ListBox, ComboBox and the dialog class "#32770". Each keeps only what
// the system's callers observe through messages.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/internal/desktop.h"
#include "platform/utf8.h"

namespace win::sim::detail {
namespace {

struct Item {
  std::string text;
  LParam data = 0;
};

struct ListState {
  std::vector<Item> items;
  // -1 means that no item is selected.
  LResult current = -1;
};

// Control state lives beside the Window, keyed by handle. An entry appears at the first access
// through [] and goes in ForgetControl.
std::map<Hwnd, ListState>& Lists() {
  static std::map<Hwnd, ListState> lists;
  return lists;
}

// An edit's selection, as character positions; the caret stands at its
// end. Setting the text puts the caret at the start, as on Windows.
struct Selection {
  std::size_t start = 0;
  std::size_t end = 0;
};

std::map<Hwnd, Selection>& Selections() {
  static std::map<Hwnd, Selection> selections;
  return selections;
}

// A button whose check was never set reads as 0, the value that [] creates.
std::map<Hwnd, WParam>& Checks() {
  static std::map<Hwnd, WParam> checks;
  return checks;
}

// Buttons whose space key is down: its release clicks them.
std::set<Hwnd>& SpaceDown() {
  static std::set<Hwnd> down;
  return down;
}

Dword StyleOf(Hwnd hwnd) {
  const Window* window = Find(hwnd);
  return window == nullptr ? 0 : window->style;
}

std::string TextAt(LParam lParam) {
  return lParam != 0 ? std::string(reinterpret_cast<const char*>(lParam)) : "";
}

// The message carries no buffer size, so the caller must provide room for the text and its NUL.
// That is why ItemList::List asks for the length first.
LResult CopyOut(const std::string& text, LParam lParam) {
  if (lParam == 0) return -1;
  std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
  return static_cast<LResult>(text.size());
}

// The list part shared by ListBox and ComboBox; `err` is LB_ERR or CB_ERR.
LResult ListMessage(Hwnd hwnd, ListState& list, Uint op, WParam wParam, LParam lParam,
                    bool sorted) {
  auto& items = list.items;
  const auto index = static_cast<std::size_t>(wParam);
  const bool valid = wParam < items.size();
  switch (op) {
    case LB_ADDSTRING: {
      Item item{TextAt(lParam), 0};
      auto at = items.end();
      if (sorted) {
        const std::string key = Lower(item.text);
        at = std::find_if(items.begin(), items.end(),
                          [&](const Item& other) { return Lower(other.text) > key; });
      }
      const auto position = at - items.begin();
      items.insert(at, std::move(item));
      return position;
    }
    case LB_INSERTSTRING: {
      const auto signedIndex = static_cast<std::intptr_t>(wParam);
      if (signedIndex != -1 && !(index <= items.size())) return LB_ERR;
      const std::size_t at = signedIndex == -1 ? items.size() : index;
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), Item{TextAt(lParam), 0});
      return static_cast<LResult>(at);
    }
    case LB_DELETESTRING:
      if (!valid) return LB_ERR;
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
      if (list.current >= static_cast<LResult>(items.size())) list.current = -1;
      return static_cast<LResult>(items.size());
    case LB_RESETCONTENT:
      items.clear();
      list.current = -1;
      return 0;
    case LB_GETCOUNT: return static_cast<LResult>(items.size());
    case LB_GETTEXTLEN: return valid ? static_cast<LResult>(items[index].text.size()) : LB_ERR;
    case LB_GETTEXT: return valid ? CopyOut(items[index].text, lParam) : LB_ERR;
    case LB_GETITEMDATA: return valid ? items[index].data : LB_ERR;
    case LB_SETITEMDATA:
      if (!valid) return LB_ERR;
      items[index].data = lParam;
      return 0;
    case LB_SETCURSEL:
      list.current = valid ? static_cast<LResult>(index) : -1;
      return valid ? list.current : LB_ERR;
    case LB_GETCURSEL: return list.current;
    default: (void)hwnd; return LB_ERR;
  }
}

LResult WIN_CALLBACK StaticProc(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LResult WIN_CALLBACK DialogProc(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Typing replaces the selection (at first, the caret at the start).
void ReplaceSelection(Window& window, const std::string& text) {
  Selection& selection = Selections()[window.hwnd];
  const std::size_t size = window.text.size();
  // The selection may run backwards or reach past the text, so both ends are ordered and limited
  // first. With "hello" selected from 4 to 1, typing "X" replaces positions 1 to 3: the text
  // becomes "hXo" and the caret stands at 2.
  const std::size_t start = std::min({selection.start, selection.end, size});
  const std::size_t end = std::min(std::max(selection.start, selection.end), size);
  window.text.replace(start, end - start, text);
  selection.start = selection.end = start + text.size();
  RaiseWinEvent(EVENT_OBJECT_VALUECHANGE, window.hwnd, OBJID_CLIENT);
}

LResult WIN_CALLBACK EditProc(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  switch (message) {
    case WM_CHAR: {
      // A Unicode edit is given a UTF-16 unit and keeps UTF-8.
      const auto code = window->unicode ? static_cast<char16_t>(wParam & 0xFFFF)
                                        : static_cast<char16_t>(wParam & 0xFF);
      Selection& selection = Selections()[hwnd];
      if (code == 8) {
        if (selection.start == selection.end && selection.start > 0 &&
            selection.start <= window->text.size()) {
          --selection.start;
        }
        ReplaceSelection(*window, "");
      } else if (code == 13) {
        if ((window->style & ES_MULTILINE) != 0) ReplaceSelection(*window, "\r\n");
      } else if (code >= 32 || code == 9) {
        ReplaceSelection(*window, window->unicode ? utf8::FromUtf16(std::u16string(1, code))
                                                  : std::string(1, static_cast<char>(code)));
      }
      return 0;
    }
    case EM_REPLACESEL: ReplaceSelection(*window, TextAt(lParam)); return 0;
    case EM_SETSEL: {
      // -1 as the start takes the selection away; -1 as the end is the
      // text's end.
      const auto start = static_cast<std::intptr_t>(wParam);
      const auto end = static_cast<std::intptr_t>(lParam);
      const std::size_t size = window->text.size();
      Selection& selection = Selections()[hwnd];
      if (start == -1) {
        selection.start = selection.end;
        return 1;
      }
      auto clamp = [size](std::intptr_t at) {
        return at < 0 ? size : std::min(static_cast<std::size_t>(at), size);
      };
      selection = Selection{clamp(start), clamp(end)};
      return 1;
    }
    case EM_GETSEL: {
      const Selection& selection = Selections()[hwnd];
      return static_cast<LResult>((selection.end << 16) | (selection.start & 0xFFFF));
    }
    case WM_SETTEXT:
      Selections()[hwnd] = Selection{};
      return DefWindowProcA(hwnd, message, wParam, lParam);
    // As the system's edit does, a press (the second of a double-click
    // too) holds the mouse until the button is released over the edit.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: SetCapture(hwnd); return 0;
    case WM_LBUTTONUP:
      if (State().capture == hwnd) ReleaseCapture();
      return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LResult WIN_CALLBACK ListBoxProc(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  if (message >= LB_ADDSTRING && message <= LB_SETITEMDATA) {
    return ListMessage(hwnd, Lists()[hwnd], message, wParam, lParam,
                       (StyleOf(hwnd) & LBS_SORT) != 0);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// CB_ messages map onto the list's LB_ ones.
Uint ComboToList(Uint message) {
  switch (message) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_RESETCONTENT: return LB_RESETCONTENT;
    case CB_SETCURSEL: return LB_SETCURSEL;
    // 0 tells ComboBoxProc that this is no list message and belongs to the default procedure.
    default: return 0;
  }
}

LResult WIN_CALLBACK ComboBoxProc(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  const Uint listMessage = ComboToList(message);
  if (listMessage != 0) {
    ListState& list = Lists()[hwnd];
    const LResult result = ListMessage(hwnd, list, listMessage, wParam, lParam, false);
    if (listMessage == LB_SETCURSEL && result >= 0) {
      Find(hwnd)->text = list.items[static_cast<std::size_t>(result)].text;
    }
    return result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

constexpr WParam kBnClicked = 0;

LResult WIN_CALLBACK ButtonProc(Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  switch (message) {
    case BM_GETCHECK: return static_cast<LResult>(Checks()[hwnd]);
    case BM_SETCHECK:
      if (Checks()[hwnd] != wParam) {
        Checks()[hwnd] = wParam;
        RaiseWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SpaceDown().insert(hwnd);
      return 0;
    case WM_KEYUP:
      if (wParam != VK_SPACE || SpaceDown().erase(hwnd) == 0) return 0;
      [[fallthrough]];
    case WM_LBUTTONUP:
    case BM_CLICK: {
      if ((window->style & 0x0F) == BS_AUTOCHECKBOX) {
        Checks()[hwnd] = Checks()[hwnd] == 0 ? 1 : 0;
        RaiseWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT);
      }
      const Hwnd parent = window->parent;
      const WParam command = (kBnClicked << 16) | (window->id & 0xFFFF);
      SendMessageA(parent, WM_COMMAND, command, static_cast<LParam>(hwnd));
      return 0;
    }
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

void Register(const char* name, WndProc proc, Uint style = 0) {
  WndClass wc;
  wc.style = style;
  wc.wndProc = proc;
  wc.className = name;
  RegisterClassA(&wc);
  // Marks the procedure as the system's own, which CallProc looks up to decide whose calls follow.
  State().systemProcs.push_back(proc);
}

}  // namespace

// Reset replaces the Desktop, but these maps are statics outside it and have to be cleared by
// hand. A new map of control state needs a line here and one in ForgetControl.
void RegisterStandardClasses() {
  Lists().clear();
  Selections().clear();
  Checks().clear();
  SpaceDown().clear();
  Register("Static", StaticProc);
  Register("Edit", EditProc, CS_DBLCLKS);  // as the system's edit class
  Register("Button", ButtonProc);
  Register("ListBox", ListBoxProc);
  Register("ComboBox", ComboBoxProc);
  Register("#32770", DialogProc);
  RegisterPopupMenuClass();
  RegisterMdiClientClass();
}

void ForgetControl(Hwnd hwnd) {
  Lists().erase(hwnd);
  Selections().erase(hwnd);
  Checks().erase(hwnd);
  SpaceDown().erase(hwnd);
  ForgetMdiClient(hwnd);
}

}  // namespace win::sim::detail
