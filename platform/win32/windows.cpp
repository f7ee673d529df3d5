// Windows, classes, messages, timers and painting: each routine forwards to
// user32/gdi32/kernel32.
//
// Window 0 never reaches a routine that would take it to mean something
// else (the thread's queue, the whole desktop, "no focus"): such calls do
// nothing and return 0, as a call on a window that has gone would.
#include "platform/addressed_process.h"
#include "platform/bounded_send.h"
#include "platform/call_record.h"
#include "platform/text_read_limit.h"
#include "platform/win32/internal/native.h"
#include "platform/win32/internal/observe.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace win {

using native::FromRect;
using native::To;
using native::ToRect;
using native::Wnd;

namespace {

HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

MSG ToMsg(const Msg& m) {
  MSG out{};
  out.hwnd = Wnd(m.hwnd);
  out.message = m.message;
  out.wParam = m.wParam;
  out.lParam = m.lParam;
  out.time = m.time;
  out.pt = POINT{m.pt.x, m.pt.y};
  return out;
}

void FromMsg(const MSG& m, Msg* out) {
  out->hwnd = native::From(m.hwnd);
  out->message = m.message;
  out->wParam = m.wParam;
  out->lParam = m.lParam;
  out->time = m.time;
  out->pt = Point{static_cast<std::int32_t>(m.pt.x), static_cast<std::int32_t>(m.pt.y)};
}

bool InOtherProcess(HWND window) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  return process != 0 && process != ::GetCurrentProcessId();
}

// A message to a window of another program: that program is the one the
// library last addressed.
void NoteIfAddressed(HWND window) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process != 0 && process != ::GetCurrentProcessId()) {
    addressed_process::detail::Note(process);
  }
}

// An owner-drawn list without strings keeps only item data.
bool KeepsStrings(HWND window, bool combo) {
  const LONG style = ::GetWindowLongA(window, GWL_STYLE);
  const LONG ownerDrawn = combo ? (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)
                                : (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
  const LONG hasStrings = combo ? CBS_HASSTRINGS : LBS_HASSTRINGS;
  return (style & ownerDrawn) == 0 || (style & hasStrings) != 0;
}

// A send that was answered, or not because its window had gone.
void NoteOwnSend(bool answered) {
  if (!answered) bounded_send::detail::NoteNoWindow();
  bounded_send::detail::NoteSendAnswered(answered);
}

// A send to another process waits at most the bounded-send limit, and not
// at all for a program the window system already finds hung; giving up
// answers 0, as for a window that has gone.
LRESULT BoundedSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
  const DWORD limit = bounded_send::Limit();
  if (limit == 0) {
    const LRESULT result = wide ? ::SendMessageW(window, message, wParam, lParam)
                                : ::SendMessageA(window, message, wParam, lParam);
    NoteOwnSend(result != 0 || ::IsWindow(window));
    return result;
  }
  DWORD_PTR result = 0;
  const UINT flags = SMTO_NORMAL | SMTO_ABORTIFHUNG;
  // Wine 8 waits for ever on an ANSI length query to another process's
  // window that does not answer, whatever the limit; the wide query keeps
  // the limit. A receiver that does not answer the wide one in time is
  // not asked the ANSI one.
  const bool lengthQuery =
      message == WM_GETTEXTLENGTH || message == LB_GETTEXTLEN || message == CB_GETLBTEXTLEN;
  if (!wide && lengthQuery &&
      ::SendMessageTimeoutW(window, message, wParam, lParam, flags, limit, &result) == 0) {
    if (::IsWindow(window)) bounded_send::detail::NoteNoAnswer();
    else bounded_send::detail::NoteNoWindow();
    bounded_send::detail::NoteSendAnswered(false);
    return 0;
  }
  const LRESULT answered =
      wide ? ::SendMessageTimeoutW(window, message, wParam, lParam, flags, limit, &result)
           : ::SendMessageTimeoutA(window, message, wParam, lParam, flags, limit, &result);
  if (answered == 0) {
    if (::IsWindow(window)) bounded_send::detail::NoteNoAnswer();
    else bounded_send::detail::NoteNoWindow();
  }
  bounded_send::detail::NoteSendAnswered(answered != 0);
  return answered != 0 ? static_cast<LRESULT>(result) : 0;
}

// Within this process a plain send; to another, one within the
// bounded-send limit. Either way what became of it is noted.
LRESULT SendWithinLimit(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
  if (InOtherProcess(window)) return BoundedSend(window, message, wParam, lParam, wide);
  const LRESULT result = wide ? ::SendMessageW(window, message, wParam, lParam)
                              : ::SendMessageA(window, message, wParam, lParam);
  NoteOwnSend(result != 0 || ::IsWindow(window));
  return result;
}

// A list entry as its list answers it now: LB_ERR (CB_ERR) for no such
// entry, 0 and no text for no answer or a length past the read limit.
struct ItemRead {
  LRESULT answer = 0;
  std::string text;
};

// Wine 8 answers LB_GETTEXT and CB_GETLBTEXT sent with SendMessageA to a
// window of another process with UTF-16 text: twice the bytes a buffer
// sized by LB_GETTEXTLEN holds. Such an entry is read with the wide
// messages and converted here, as the ANSI message gives it on Windows.
ItemRead WideItemOfOtherProcess(HWND window, UINT lengthMessage, UINT textMessage, WPARAM index) {
  const LRESULT units = BoundedSend(window, lengthMessage, index, 0, true);
  if (units < 0 || bounded_send::LastSendUnanswered()) return {units, {}};
  if (units > kTextReadLimit) return {};
  // Room to spare in case the entry grows between the two messages.
  std::wstring wide(static_cast<std::size_t>(units) + 256, L'\0');
  const LRESULT got =
      BoundedSend(window, textMessage, index, reinterpret_cast<LPARAM>(wide.data()), true);
  if (got < 0) return {got, {}};
  const int count = static_cast<int>(std::min<LRESULT>(got, units));
  const int bytes = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), count, nullptr,
                                          0, "?", nullptr);
  ItemRead read{0, std::string(static_cast<std::size_t>(std::max(bytes, 0)), '\0')};
  if (bytes > 0) {
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), count, read.text.data(), bytes,
                          "?", nullptr);
  }
  read.answer = static_cast<LRESULT>(read.text.size());
  return read;
}

// Any other list entry, with the ANSI messages, into room of its own. An
// entry of a list without strings is its item data, which may be longer
// than the length the list answers.
ItemRead AnsiItem(HWND window, UINT lengthMessage, UINT textMessage, WPARAM index) {
  const LRESULT length = SendWithinLimit(window, lengthMessage, index, 0, false);
  if (length < 0 || bounded_send::LastSendUnanswered()) return {length, {}};
  if (length > kTextReadLimit) return {};
  std::string room(std::max<std::size_t>(static_cast<std::size_t>(length), sizeof(LPARAM)) + 256,
                   '\0');
  const LRESULT got =
      SendWithinLimit(window, textMessage, index, reinterpret_cast<LPARAM>(room.data()), false);
  if (got < 0) return {got, {}};
  room.resize(std::min(static_cast<std::size_t>(got), room.size() - 1));
  return {static_cast<LRESULT>(room.size()), room};
}

ItemRead ReadItem(HWND window, UINT textMessage, WPARAM index) {
  const bool list = textMessage == LB_GETTEXT;
  const UINT lengthMessage = list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN;
  if (InOtherProcess(window) && KeepsStrings(window, !list)) {
    return WideItemOfOtherProcess(window, lengthMessage, textMessage, index);
  }
  return AnsiItem(window, lengthMessage, textMessage, index);
}

}  // namespace

// ------------------------------------------------- windows, captions, tree

Hwnd FindWindowA(const char* className, const char* caption) {
  native::Observe("FindWindowA", 0, 0, 0, 0, record::LookupText(className, caption).c_str());
  const HWND found = ::FindWindowA(className, caption);
  if (found != nullptr) NoteIfAddressed(found);
  return native::From(found);
}

Hwnd FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) {
  native::Observe("FindWindowExA", parent, 0, 0, 0, record::LookupText(className, caption).c_str());
  // Parent 0 is the desktop: the search runs over the top-level windows.
  const HWND found = ::FindWindowExA(Wnd(parent), Wnd(after), className, caption);
  // A program's top-level window found is the program the call works with.
  if (found != nullptr && parent == 0) NoteIfAddressed(found);
  return native::From(found);
}

std::int32_t GetWindowTextLengthA(Hwnd window) {
  native::Observe("GetWindowTextLengthA", window);
  if (window == 0) return 0;
  return ::GetWindowTextLengthA(Wnd(window));
}

std::int32_t GetWindowTextA(Hwnd window, char* buffer, std::int32_t size) {
  native::Observe("GetWindowTextA", window, 0, static_cast<WParam>(size));
  if (buffer == nullptr || size <= 0) return 0;
  if (window == 0) {
    buffer[0] = '\0';
    return 0;
  }
  return ::GetWindowTextA(Wnd(window), buffer, size);
}

Bool SetWindowTextA(Hwnd window, const char* text) {
  native::Observe("SetWindowTextA", window, 0, 0, 0, text);
  if (window == 0) return 0;
  return ::SetWindowTextA(Wnd(window), text);
}

std::int32_t GetWindowTextLengthW(Hwnd window) {
  native::Observe("GetWindowTextLengthW", window);
  if (window == 0) return 0;
  return ::GetWindowTextLengthW(Wnd(window));
}

std::int32_t GetWindowTextW(Hwnd window, char16_t* buffer, std::int32_t size) {
  native::Observe("GetWindowTextW", window, 0, static_cast<WParam>(size));
  if (buffer == nullptr || size <= 0) return 0;
  if (window == 0) {
    buffer[0] = u'\0';
    return 0;
  }
  return ::GetWindowTextW(Wnd(window), reinterpret_cast<LPWSTR>(buffer), size);
}

Bool SetWindowTextW(Hwnd window, const char16_t* text) {
  native::Observe("SetWindowTextW", window);
  if (window == 0) return 0;
  return ::SetWindowTextW(Wnd(window), reinterpret_cast<LPCWSTR>(text));
}

std::int32_t GetClassNameA(Hwnd window, char* buffer, std::int32_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  if (window == 0) {
    buffer[0] = '\0';
    return 0;
  }
  return ::GetClassNameA(Wnd(window), buffer, size);
}

Bool IsWindow(Hwnd window) {
  if (window == 0) return 0;
  return ::IsWindow(Wnd(window));
}

Bool IsWindowVisible(Hwnd window) {
  if (window == 0) return 0;
  return ::IsWindowVisible(Wnd(window));
}

Bool ShowWindow(Hwnd window, std::int32_t command) {
  native::Observe("ShowWindow", window, 0, static_cast<WParam>(command));
  if (window == 0) return 0;
  return ::ShowWindow(Wnd(window), command);
}

Bool SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                  std::int32_t cy, Uint flags) {
  native::Observe("SetWindowPos", window, 0, insertAfter, flags,
                  record::PlaceText(x, y, cx, cy).c_str());
  if (window == 0) return 0;
  // insertAfter may be one of the special values -1 / -2 (top-most or not);
  // the sign extension in Wnd() keeps them intact.
  return ::SetWindowPos(Wnd(window), Wnd(insertAfter), x, y, cx, cy, flags);
}

Bool MoveWindow(Hwnd window, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                Bool repaint) {
  native::Observe("MoveWindow", window, 0, 0, 0, record::PlaceText(x, y, cx, cy).c_str());
  if (window == 0) return 0;
  return ::MoveWindow(Wnd(window), x, y, cx, cy, repaint);
}

Bool GetWindowRect(Hwnd window, Rect* rect) {
  if (rect == nullptr) return 0;
  if (window == 0) {
    *rect = Rect{};
    return 0;
  }
  RECT r{};
  const BOOL ok = ::GetWindowRect(Wnd(window), &r);
  *rect = ok ? FromRect(r) : Rect{};
  return ok;
}

Bool GetClientRect(Hwnd window, Rect* rect) {
  if (rect == nullptr) return 0;
  if (window == 0) {
    *rect = Rect{};
    return 0;
  }
  RECT r{};
  const BOOL ok = ::GetClientRect(Wnd(window), &r);
  *rect = ok ? FromRect(r) : Rect{};
  return ok;
}

Bool AdjustWindowRectEx(Rect* rect, Dword style, Bool menu, Dword exStyle) {
  if (rect == nullptr) return 0;
  RECT r = ToRect(*rect);
  const BOOL ok = ::AdjustWindowRectEx(&r, style, menu, exStyle);
  if (ok) *rect = FromRect(r);
  return ok;
}

Hwnd GetParent(Hwnd window) {
  if (window == 0) return 0;
  return native::From(::GetParent(Wnd(window)));
}

Hwnd GetWindow(Hwnd window, Uint command) {
  if (window == 0) return 0;
  return native::From(::GetWindow(Wnd(window), command));
}

Hwnd SetFocus(Hwnd window) {
  native::Observe("SetFocus", window);
  // SetFocus(0) would take the focus away from every window.
  if (window == 0) return 0;
  return native::From(::SetFocus(Wnd(window)));
}

Hwnd GetFocus() { return native::From(::GetFocus()); }

// Window 0 would mean any caret of the thread.
Bool HideCaret(Hwnd window) { return window != 0 ? ::HideCaret(Wnd(window)) : 0; }
Bool ShowCaret(Hwnd window) { return window != 0 ? ::ShowCaret(Wnd(window)) : 0; }

Bool GetGUIThreadInfo(Dword threadId, GuiThreadInfo* info) {
  if (info == nullptr) return 0;
  GUITHREADINFO native{};
  native.cbSize = sizeof native;
  const BOOL ok = ::GetGUIThreadInfo(threadId, &native);
  *info = GuiThreadInfo{};
  if (ok == 0) return 0;
  info->flags = native.flags;
  info->active = native::From(native.hwndActive);
  info->focus = native::From(native.hwndFocus);
  info->capture = native::From(native.hwndCapture);
  info->menuOwner = native::From(native.hwndMenuOwner);
  info->moveSize = native::From(native.hwndMoveSize);
  info->caret = native::From(native.hwndCaret);
  info->caretRect = FromRect(native.rcCaret);
  return 1;
}

Bool ReleaseCapture() {
  native::Observe("ReleaseCapture", 0);
  return ::ReleaseCapture();
}

Hwnd SetCapture(Hwnd window) {
  native::Observe("SetCapture", window);
  if (window == 0) return 0;
  return native::From(::SetCapture(Wnd(window)));
}

Hwnd GetCapture() {
  native::Observe("GetCapture", 0);
  return native::From(::GetCapture());
}

// The window system itself clamps the cursor to the screen.
Bool GetCursorPos(Point* point) {
  native::Observe("GetCursorPos", 0);
  if (point == nullptr) return 0;
  POINT p{};
  const BOOL ok = ::GetCursorPos(&p);
  *point = ok ? Point{static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)} : Point{};
  return ok;
}

Bool SetCursorPos(std::int32_t x, std::int32_t y) {
  native::Observe("SetCursorPos", 0, 0, static_cast<WParam>(x), y);
  return ::SetCursorPos(x, y);
}

std::int32_t GetSystemMetrics(std::int32_t index) { return ::GetSystemMetrics(index); }

LParam GetWindowLongPtrA(Hwnd window, std::int32_t index) {
  if (window == 0) return 0;
#ifdef _WIN64
  return ::GetWindowLongPtrA(Wnd(window), index);
#else
  return ::GetWindowLongA(Wnd(window), index);
#endif
}

LParam SetWindowLongPtrA(Hwnd window, std::int32_t index, LParam value) {
  if (window == 0) return 0;
#ifdef _WIN64
  return ::SetWindowLongPtrA(Wnd(window), index, value);
#else
  return ::SetWindowLongA(Wnd(window), index, static_cast<LONG>(value));
#endif
}

Bool ClientToScreen(Hwnd window, Point* point) {
  if (window == 0 || point == nullptr) return 0;
  POINT p{point->x, point->y};
  const BOOL ok = ::ClientToScreen(Wnd(window), &p);
  if (ok) *point = Point{static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
  return ok;
}

// ------------------------------------------------ classes and window life

namespace {

// A class as the system's ANSI or wide registration takes it, named by
// `name` (kept alive by the caller).
template <class SystemClass, class Char>
SystemClass SystemClassOf(const WndClass& windowClass, const Char* name) {
  SystemClass wc{};
  wc.style = windowClass.style;
  wc.lpfnWndProc = native::ToProc(windowClass.wndProc);
  wc.cbClsExtra = windowClass.classExtra;
  wc.cbWndExtra = windowClass.windowExtra;
  wc.hInstance = Module();
  wc.hIcon = To<HICON>(windowClass.icon);
  wc.hCursor = To<HCURSOR>(windowClass.cursor);
  wc.hbrBackground = To<HBRUSH>(windowClass.background);
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = name;
  return wc;
}

// What the system said of a class, in our form. A system class may hand
// back a procedure that only CallWindowProcA (or, for the wide one,
// CallWindowProcW) can call; it is passed on untouched.
template <class SystemClass>
void CopyClassInfo(const SystemClass& wc, const char* className, WndClass* windowClass) {
  windowClass->style = wc.style;
  windowClass->wndProc = native::FromProc(wc.lpfnWndProc);
  windowClass->classExtra = wc.cbClsExtra;
  windowClass->windowExtra = wc.cbWndExtra;
  windowClass->icon = native::From(wc.hIcon);
  windowClass->cursor = native::From(wc.hCursor);
  windowClass->background = native::From(wc.hbrBackground);
  windowClass->className = className;
}

std::wstring WideName(const char* name) { return std::wstring(name, name + std::strlen(name)); }

}  // namespace

std::uint16_t RegisterClassA(const WndClass* windowClass) {
  if (windowClass == nullptr || windowClass->className == nullptr) return 0;
  const WNDCLASSA wc = SystemClassOf<WNDCLASSA>(*windowClass, windowClass->className);
  return ::RegisterClassA(&wc);
}

Bool GetClassInfoA(const char* className, WndClass* windowClass) {
  if (className == nullptr || windowClass == nullptr) return 0;
  WNDCLASSA wc{};
  // Our own classes first (they shadow a system class of the same name for
  // this module, as CreateWindowExA does), then the system's.
  if (!::GetClassInfoA(Module(), className, &wc) && !::GetClassInfoA(nullptr, className, &wc)) {
    return 0;
  }
  CopyClassInfo(wc, className, windowClass);
  return 1;
}

std::uint16_t RegisterClassW(const WndClass* windowClass) {
  if (windowClass == nullptr || windowClass->className == nullptr) return 0;
  const std::wstring name = WideName(windowClass->className);
  const WNDCLASSW wc = SystemClassOf<WNDCLASSW>(*windowClass, name.c_str());
  return ::RegisterClassW(&wc);
}

Bool GetClassInfoW(const char* className, WndClass* windowClass) {
  if (className == nullptr || windowClass == nullptr) return 0;
  const std::wstring name = WideName(className);
  WNDCLASSW wc{};
  if (!::GetClassInfoW(Module(), name.c_str(), &wc) &&
      !::GetClassInfoW(nullptr, name.c_str(), &wc)) {
    return 0;
  }
  CopyClassInfo(wc, className, windowClass);
  return 1;
}

Hwnd CreateWindowExA(Dword exStyle, const char* className, const char* caption, Dword style,
                     std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     Hwnd parent, std::uintptr_t menuOrId, void* param) {
  if (className == nullptr) return 0;
  // The MDI client's creation data travels in the system's own form.
  CLIENTCREATESTRUCT clientCreate{};
  if (param != nullptr && ::lstrcmpiA(className, "MDIClient") == 0) {
    const auto* ours = static_cast<const ClientCreateStruct*>(param);
    clientCreate.hWindowMenu = To<HMENU>(ours->windowMenu);
    clientCreate.idFirstChild = ours->firstChildId;
    param = &clientCreate;
  }
  return native::From(::CreateWindowExA(exStyle, className, caption, style, x, y, width, height,
                                        Wnd(parent), reinterpret_cast<HMENU>(menuOrId), Module(),
                                        param));
}

Hwnd CreateWindowExW(Dword exStyle, const char16_t* className, const char16_t* caption, Dword style,
                     std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     Hwnd parent, std::uintptr_t menuOrId, void* param) {
  if (className == nullptr) return 0;
  return native::From(::CreateWindowExW(
      exStyle, reinterpret_cast<LPCWSTR>(className), reinterpret_cast<LPCWSTR>(caption), style, x,
      y, width, height, Wnd(parent), reinterpret_cast<HMENU>(menuOrId), Module(), param));
}

Bool DestroyWindow(Hwnd window) {
  native::Observe("DestroyWindow", window);
  if (window == 0) return 0;
  return ::DestroyWindow(Wnd(window));
}

LResult DefWindowProcA(Hwnd window, Uint message, WParam wParam, LParam lParam) {
  if (window == 0) return 0;
  return ::DefWindowProcA(Wnd(window), message, wParam, lParam);
}

LResult CallWindowProcA(WndProc proc, Hwnd window, Uint message, WParam wParam, LParam lParam) {
  if (proc == nullptr) return 0;
  return ::CallWindowProcA(native::ToProc(proc), Wnd(window), message, wParam, lParam);
}

LResult CallWindowProcW(WndProc proc, Hwnd window, Uint message, WParam wParam, LParam lParam) {
  if (proc == nullptr) return 0;
  return ::CallWindowProcW(native::ToProc(proc), Wnd(window), message, wParam, lParam);
}

LResult DefFrameProcA(Hwnd frame, Hwnd mdiClient, Uint message, WParam wParam, LParam lParam) {
  if (frame == 0) return 0;
  return ::DefFrameProcA(Wnd(frame), Wnd(mdiClient), message, wParam, lParam);
}

LResult DefMDIChildProcA(Hwnd child, Uint message, WParam wParam, LParam lParam) {
  if (child == 0) return 0;
  return ::DefMDIChildProcA(Wnd(child), message, wParam, lParam);
}

// ------------------------------------------------------ messages and loop

LResult SendMessageA(Hwnd window, Uint message, WParam wParam, LParam lParam) {
  native::Observe("SendMessageA", window, message, wParam, lParam);
  if (window == 0) {
    NoteOwnSend(false);
    return 0;
  }
  const HWND target = Wnd(window);
  NoteIfAddressed(target);
  const bool list = message == LB_GETTEXT;
  if ((list || message == CB_GETLBTEXT) && lParam != 0 && InOtherProcess(target) &&
      KeepsStrings(target, !list)) {
    // The message says nothing of the buffer's size: it is taken to hold
    // the entry's length as the list answers it now, as on Windows.
    // GetItemTextA is the read that cannot write past its buffer.
    const ItemRead read =
        WideItemOfOtherProcess(target, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, message, wParam);
    if (read.answer < 0) return read.answer;
    auto* buffer = reinterpret_cast<char*>(lParam);
    std::memcpy(buffer, read.text.data(), read.text.size());
    buffer[read.text.size()] = '\0';
    return read.answer;
  }
  if (InOtherProcess(target)) {
    return BoundedSend(target, message, wParam, lParam, false);
  }
  if (message == WM_MDICREATE && lParam != 0) {
    // A new MDI child is described to the system in its own form.
    const auto* ours = reinterpret_cast<const MdiCreateStruct*>(lParam);
    MDICREATESTRUCTA create{};
    create.szClass = ours->className;
    create.szTitle = ours->title;
    create.hOwner = Module();
    create.x = ours->x;
    create.y = ours->y;
    create.cx = ours->cx;
    create.cy = ours->cy;
    create.style = ours->style;
    create.lParam = ours->param;
    const LRESULT made = ::SendMessageA(target, message, wParam, reinterpret_cast<LPARAM>(&create));
    NoteOwnSend(made != 0 || ::IsWindow(target));
    return made;
  }
  // Within this process (or to a window that has gone): a 0 from a window
  // that is still there was its answer.
  const LRESULT result = ::SendMessageA(target, message, wParam, lParam);
  NoteOwnSend(result != 0 || ::IsWindow(target));
  return result;
}

LResult GetItemTextA(Hwnd list, Uint message, WParam index, char* buffer, std::int32_t size) {
  native::Observe("SendMessageA", list, message, index, reinterpret_cast<LParam>(buffer));
  if (buffer == nullptr || size <= 0) return LB_ERR;
  buffer[0] = '\0';
  if (list == 0) {
    NoteOwnSend(false);
    return 0;
  }
  const HWND target = Wnd(list);
  NoteIfAddressed(target);
  const ItemRead read = ReadItem(target, message, index);
  if (read.answer < 0) return read.answer;
  const std::size_t count = std::min(read.text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, read.text.data(), count);
  buffer[count] = '\0';
  return static_cast<LResult>(count);
}

// For the application's own Unicode controls; another program's window is
// sent to within the bounded-send limit, as SendMessageA does.
LResult SendMessageW(Hwnd window, Uint message, WParam wParam, LParam lParam) {
  native::Observe("SendMessageW", window, message, wParam, lParam);
  if (window == 0) {
    NoteOwnSend(false);
    return 0;
  }
  const HWND target = Wnd(window);
  NoteIfAddressed(target);
  return SendWithinLimit(target, message, wParam, lParam, true);
}

Bool PostMessageA(Hwnd window, Uint message, WParam wParam, LParam lParam) {
  native::Observe("PostMessageA", window, message, wParam, lParam);
  // PostMessage(NULL) would post to the calling thread's own queue.
  if (window == 0) {
    bounded_send::detail::NoteNoWindow();
    return 0;
  }
  NoteIfAddressed(Wnd(window));
  const BOOL posted = ::PostMessageA(Wnd(window), message, wParam, lParam);
  if (posted == 0 && !::IsWindow(Wnd(window))) bounded_send::detail::NoteNoWindow();
  return posted;
}

Bool GetMessageA(Msg* msg, Hwnd window, Uint filterMin, Uint filterMax) {
  if (msg == nullptr) return -1;
  MSG m{};
  const BOOL result = ::GetMessageA(&m, Wnd(window), filterMin, filterMax);
  if (result != -1) FromMsg(m, msg);
  return result;
}

Bool PeekMessageA(Msg* msg, Hwnd window, Uint filterMin, Uint filterMax, Uint removeFlags) {
  MSG m{};
  const BOOL found = ::PeekMessageA(&m, Wnd(window), filterMin, filterMax, removeFlags);
  if (found && msg != nullptr) FromMsg(m, msg);
  return found;
}

Bool TranslateMessage(const Msg* msg) {
  if (msg == nullptr) return 0;
  const MSG m = ToMsg(*msg);
  return ::TranslateMessage(&m);
}

LResult DispatchMessageA(const Msg* msg) {
  if (msg == nullptr) return 0;
  const MSG m = ToMsg(*msg);
  return ::DispatchMessageA(&m);
}

void PostQuitMessage(std::int32_t exitCode) { ::PostQuitMessage(exitCode); }

Dword MsgWaitForMultipleObjects(Dword count, const Handle* handles, Bool waitAll,
                                Dword milliseconds, Dword wakeMask) {
  std::array<HANDLE, MAXIMUM_WAIT_OBJECTS> native{};
  if (count > native.size() || (count > 0 && handles == nullptr)) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  for (Dword i = 0; i < count; ++i) native[i] = To<HANDLE>(handles[i]);
  return ::MsgWaitForMultipleObjects(count, count ? native.data() : nullptr, waitAll, milliseconds,
                                     wakeMask);
}

std::uintptr_t SetTimer(Hwnd window, std::uintptr_t id, Uint elapseMs, TimerProc proc) {
  // Window 0 is meaningful here: a thread timer, reported to proc.
  return ::SetTimer(Wnd(window), id, elapseMs, std::bit_cast<TIMERPROC>(proc));
}

Bool KillTimer(Hwnd window, std::uintptr_t id) { return ::KillTimer(Wnd(window), id); }

// Our hook procedures are declared with the window system's calling
// convention and the same 32-bit arguments, so the pointer converts as is.
Handle SetWinEventHook(Dword eventMin, Dword eventMax, Handle module, WinEventProc proc,
                       Dword processId, Dword threadId, Dword flags) {
  if (proc == nullptr) return 0;
  return native::From(::SetWinEventHook(eventMin, eventMax, native::To<HMODULE>(module),
                                        std::bit_cast<WINEVENTPROC>(proc), processId, threadId,
                                        flags));
}

Bool UnhookWinEvent(Handle hook) { return ::UnhookWinEvent(native::To<HWINEVENTHOOK>(hook)); }

std::uint64_t GetTickCount64() { return ::GetTickCount64(); }

void Sleep(Dword milliseconds) { ::Sleep(milliseconds); }

// --------------------------------------------------------------- painting

Handle BeginPaint(Hwnd window, PaintStruct* paint) {
  if (paint == nullptr) return 0;
  *paint = PaintStruct{};
  if (window == 0) return 0;
  PAINTSTRUCT ps{};
  const HDC hdc = ::BeginPaint(Wnd(window), &ps);
  paint->hdc = native::From(ps.hdc);
  paint->erase = ps.fErase;
  paint->paint = FromRect(ps.rcPaint);
  return native::From(hdc);
}

Bool EndPaint(Hwnd window, const PaintStruct* paint) {
  if (window == 0 || paint == nullptr) return 0;
  PAINTSTRUCT ps{};
  ps.hdc = To<HDC>(paint->hdc);
  ps.fErase = paint->erase;
  ps.rcPaint = ToRect(paint->paint);
  return ::EndPaint(Wnd(window), &ps);
}

Bool InvalidateRect(Hwnd window, const Rect* rect, Bool erase) {
  // InvalidateRect(NULL) would repaint every window on the desktop.
  if (window == 0) return 0;
  if (rect == nullptr) return ::InvalidateRect(Wnd(window), nullptr, erase);
  const RECT r = ToRect(*rect);
  return ::InvalidateRect(Wnd(window), &r, erase);
}

std::int32_t FillRect(Handle hdc, const Rect* rect, Handle brush) {
  if (rect == nullptr) return 0;
  const RECT r = ToRect(*rect);
  return ::FillRect(To<HDC>(hdc), &r, To<HBRUSH>(brush));
}

Handle CreateSolidBrush(ColorRef color) { return native::From(::CreateSolidBrush(color)); }

Bool DeleteObject(Handle object) {
  if (object == 0) return 0;
  return ::DeleteObject(To<HGDIOBJ>(object));
}

ColorRef SetTextColor(Handle hdc, ColorRef color) { return ::SetTextColor(To<HDC>(hdc), color); }

ColorRef SetBkColor(Handle hdc, ColorRef color) { return ::SetBkColor(To<HDC>(hdc), color); }

std::int32_t SetBkMode(Handle hdc, std::int32_t mode) { return ::SetBkMode(To<HDC>(hdc), mode); }

std::int32_t DrawTextA(Handle hdc, const char* text, std::int32_t count, Rect* rect, Uint format) {
  if (text == nullptr || rect == nullptr) return 0;
  RECT r = ToRect(*rect);
  const int height = ::DrawTextA(To<HDC>(hdc), text, count, &r, format);
  *rect = FromRect(r);  // DT_CALCRECT reports the size here
  return height;
}

Handle LoadCursorA(Handle instance, std::uintptr_t id) {
  return native::From(::LoadCursorA(To<HINSTANCE>(instance), reinterpret_cast<LPCSTR>(id)));
}

Handle LoadIconA(Handle instance, std::uintptr_t id) {
  return native::From(::LoadIconA(To<HINSTANCE>(instance), reinterpret_cast<LPCSTR>(id)));
}

}  // namespace win
