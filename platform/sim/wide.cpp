// The simulated desktop's Unicode windows. A Unicode window keeps its texts
// in UTF-8, any other in the code page; a message that carries a text (to
// set, add or insert it, to copy it out or to count it, or a typed
// character) reaches the window's procedure in the window's own form, from
// a sender of either form, as the window system converts between the ANSI
// and the wide routines.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ansi.h"
#include "platform/sim/internal/desktop.h"
#include "platform/utf8.h"
#include "platform/win.h"

namespace win {
namespace sim::detail {
namespace {

enum class Carries { kNothing, kTextIn, kTextOut, kLength, kCharacter };

struct TextMessage {
  Carries carries = Carries::kNothing;
  Uint fetch = 0;   // the message that copies the text out
  Uint length = 0;  // the message that counts it
};

TextMessage Describe(Uint message) {
  switch (message) {
    case WM_SETTEXT:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case CB_ADDSTRING:
    case CB_INSERTSTRING: return {Carries::kTextIn};
    case WM_GETTEXT: return {Carries::kTextOut, WM_GETTEXT, WM_GETTEXTLENGTH};
    case WM_GETTEXTLENGTH: return {Carries::kLength, WM_GETTEXT, WM_GETTEXTLENGTH};
    case LB_GETTEXT: return {Carries::kTextOut, LB_GETTEXT, LB_GETTEXTLEN};
    case LB_GETTEXTLEN: return {Carries::kLength, LB_GETTEXT, LB_GETTEXTLEN};
    case CB_GETLBTEXT: return {Carries::kTextOut, CB_GETLBTEXT, CB_GETLBTEXTLEN};
    case CB_GETLBTEXTLEN: return {Carries::kLength, CB_GETLBTEXT, CB_GETLBTEXTLEN};
    case WM_CHAR: return {Carries::kCharacter};
    default: return {};
  }
}

std::u16string Read(const Window& window, const std::string& stored) {
  return window.unicode ? *utf8::ToUtf16(stored, utf8::Malformed::Replace) : ansi::ToUtf16(stored);
}

std::string Stored(const Window& window, const std::u16string& text) {
  return window.unicode ? utf8::FromUtf16(text) : ansi::FromUtf16(text);
}

template <typename Char>
LResult CopyOut(const std::basic_string<Char>& text, LParam buffer, std::size_t room) {
  const std::size_t count = std::min(text.size(), room);
  Char* out = reinterpret_cast<Char*>(buffer);
  std::copy_n(text.data(), count, out);
  out[count] = Char();
  return static_cast<LResult>(count);
}

}  // namespace

std::string AnsiText(const Window& window) {
  return window.unicode ? ansi::FromUtf16(Read(window, window.text)) : window.text;
}

LResult CallProcConverting(const Window& window, WndProc proc, Hwnd hwnd, Uint message,
                           WParam wParam, LParam lParam, bool wide) {
  const TextMessage described = Describe(message);
  if ((!wide && !window.unicode) || described.carries == Carries::kNothing) {
    return CallProc(proc, hwnd, message, wParam, lParam);
  }
  const bool unicode = window.unicode;  // the window may go during the call
  switch (described.carries) {
    case Carries::kCharacter: {
      const char16_t unit =
          wide ? static_cast<char16_t>(wParam & 0xFFFF)
               : ansi::ToUtf16(std::string(1, static_cast<char>(wParam & 0xFF))).front();
      const WParam passed =
          unicode ? unit
                  : static_cast<unsigned char>(ansi::FromUtf16(std::u16string(1, unit)).front());
      return CallProc(proc, hwnd, message, passed, lParam);
    }
    case Carries::kTextIn: {
      if (lParam == 0) return CallProc(proc, hwnd, message, wParam, lParam);
      const std::u16string text = wide ? std::u16string(reinterpret_cast<const char16_t*>(lParam))
                                       : ansi::ToUtf16(reinterpret_cast<const char*>(lParam));
      const std::string stored = Stored(window, text);
      return CallProc(proc, hwnd, message, wParam, reinterpret_cast<LParam>(stored.c_str()));
    }
    default: break;
  }
  // The text in the window's form first, then in the sender's.
  const bool whole = described.fetch == WM_GETTEXT;
  const WParam index = whole ? 0 : wParam;
  const LResult length = CallProc(proc, hwnd, described.length, index, 0);
  if (length < 0) return length;
  std::string stored(static_cast<std::size_t>(length) + 1, '\0');
  const LResult copied =
      CallProc(proc, hwnd, described.fetch, whole ? static_cast<WParam>(length) + 1 : index,
               reinterpret_cast<LParam>(stored.data()));
  if (copied < 0) return copied;
  stored.resize(static_cast<std::size_t>(std::clamp<LResult>(copied, 0, length)));
  Window shape;
  shape.unicode = unicode;
  const std::u16string text = Read(shape, stored);
  const std::string ansiText = wide ? std::string() : ansi::FromUtf16(text);
  if (described.carries == Carries::kLength) {
    return static_cast<LResult>(wide ? text.size() : ansiText.size());
  }
  if (lParam == 0) return whole ? 0 : LB_ERR;
  if (whole && wParam == 0) return 0;
  const std::size_t room = whole ? static_cast<std::size_t>(wParam) - 1 : SIZE_MAX;
  return wide ? CopyOut(text, lParam, room) : CopyOut(ansiText, lParam, room);
}

}  // namespace sim::detail

using sim::detail::Find;
using sim::detail::State;
using sim::detail::SystemCall;

std::uint16_t RegisterClassW(const WndClass* windowClass) {
  const std::uint16_t atom = RegisterClassA(windowClass);
  if (atom != 0) {
    std::string key = windowClass->className;
    for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    State().classes[key].unicode = true;
  }
  return atom;
}

Bool GetClassInfoW(const char* className, WndClass* windowClass) {
  return GetClassInfoA(className, windowClass);
}

Hwnd CreateWindowExW(Dword exStyle, const char16_t* className, const char16_t* caption, Dword style,
                     std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     Hwnd parent, std::uintptr_t menuOrId, void* /*param*/) {
  SystemCall call;
  if (className == nullptr) return 0;
  const std::string name = ansi::FromUtf16(className);
  return sim::detail::CreateWindowAs(exStyle, name.c_str(),
                                     caption != nullptr ? utf8::FromUtf16(caption) : std::string(),
                                     style, x, y, width, height, parent, menuOrId, true);
}

LResult CallWindowProcW(WndProc proc, Hwnd hwnd, Uint message, WParam wParam, LParam lParam) {
  return CallWindowProcA(proc, hwnd, message, wParam, lParam);
}

std::int32_t GetWindowTextLengthW(Hwnd hwnd) {
  SystemCall call("GetWindowTextLengthW", hwnd);
  const sim::detail::Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  if (window->thread == State().current) {
    return static_cast<std::int32_t>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  }
  return static_cast<std::int32_t>(sim::detail::Read(*window, window->text).size());
}

std::int32_t GetWindowTextW(Hwnd hwnd, char16_t* buffer, std::int32_t size) {
  SystemCall call("GetWindowTextW", hwnd, 0, static_cast<WParam>(size));
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = u'\0';
  const sim::detail::Window* window = Find(hwnd);
  if (window == nullptr) return 0;
  if (window->thread == State().current) {
    return static_cast<std::int32_t>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WParam>(size),
                                                  reinterpret_cast<LParam>(buffer)));
  }
  return static_cast<std::int32_t>(sim::detail::CopyOut(sim::detail::Read(*window, window->text),
                                                        reinterpret_cast<LParam>(buffer),
                                                        static_cast<std::size_t>(size - 1)));
}

Bool SetWindowTextW(Hwnd hwnd, const char16_t* text) {
  SystemCall call("SetWindowTextW", hwnd, 0, 0, 0,
                  text != nullptr ? ansi::FromUtf16(text) : std::string());
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LParam>(text)) != 0;
}

}  // namespace win
