// Single-window primitives: reading and setting texts, key presses and
// clicks, showing, hiding and closing; and moving, pinning and sliding the
// application's own forms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "client/calls.h"
#include "client/client.h"
#include "client/outcome.h"
#include "client/wait.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"

namespace tolvenar {
namespace {

// SC_MOVE with the caption's hit-test code, as a 16-bit value
// sign-extended to 32 bits: 0xF012 becomes 0xFFFFF012. The window system
// reads only the low 16 bits.
constexpr std::uint32_t kMoveByCaption = static_cast<std::uint32_t>(
    static_cast<std::int32_t>(static_cast<std::int16_t>(win::SC_MOVE | win::HTCAPTION)));
static_assert(kMoveByCaption == 0xFFFFF012u);

constexpr win::Uint kKeepPlaceAndSize = win::SWP_NOSIZE | win::SWP_NOMOVE;
constexpr double kSlideStep = 300;
constexpr double kSlideDownEnd = 7200;

// The reading pattern for a text of unknown length: a buffer of `length`
// NUL characters in the code page, filled by `fill`, and returned whole,
// the part left unfilled still NUL characters. A length past the read
// limit is not believed: nothing is read. A read that copied nothing (the
// window went, or stopped answering, after its length was asked) read no
// text: the result is empty, not `length` NUL characters.
template <class Fill>
std::u16string ReadText(win::LResult length, Fill fill) {
  if (length < 0) return {};  // LB_ERR: nothing to read
  if (length > calls::kReadLimit) return {};
  std::string buffer = ansi::FromUtf16(std::u16string(static_cast<std::size_t>(length), u'\0'));
  const std::size_t size = buffer.size();
  buffer.push_back('\0');  // room for the terminating NUL the window writes
  const win::LResult copied = fill(buffer.data(), static_cast<win::WParam>(size) + 1);
  if (copied <= 0) return {};
  buffer.resize(size);
  return ansi::ToUtf16(buffer);
}

win::LParam Address(char* buffer) { return reinterpret_cast<win::LParam>(buffer); }

// One slide: pending events handled (the steps follow each other without
// an idle wait), then a step from the whole-number part of
// the position, until `past` says the form is off the edge. At least one
// step is made. A position a step can no longer move (not a finite
// number, or too large for 300 twips to count) ends the slide too, so it
// cannot run for ever.
template <class Get, class Set, class Past>
void Slide(Get get, Set set, double step, Past past) {
  for (;;) {
    forms::DoEventsWithin(0);
    const double before = get();
    set(std::floor(before) + step);
    const double after = get();
    if (past(after)) return;
    if (!std::isfinite(after) || after == before) return;
  }
}

}  // namespace

std::u16string GetText(win::Hwnd window) {
  const wait::Operation operation;
  const win::LResult length = calls::SendWithZeroCell(window, win::WM_GETTEXTLENGTH, 0);
  // A window that did not answer its length would not answer its text
  // either: a second wait for it would only double the time lost.
  if (!calls::Answered()) return {};
  return ReadText(length, [&](char* buffer, win::WParam size) {
    return win::SendMessageA(window, win::WM_GETTEXT, size, Address(buffer));
  });
}

// An entry that grew since its length was asked is cut to that length.
std::u16string GetFirstListItem(win::Hwnd list) {
  const wait::Operation operation;
  const win::LResult length = calls::SendWithZeroCell(list, win::LB_GETTEXTLEN, 0);
  return ReadText(length, [&](char* buffer, win::WParam size) {
    return win::GetItemTextA(list, win::LB_GETTEXT, 0, buffer, static_cast<std::int32_t>(size));
  });
}

void SetText(win::Hwnd window, std::u16string& text) {
  const wait::Operation operation;
  calls::SendText(window, win::WM_SETTEXT, 0, text);
}

void PressSpace(win::Hwnd window) {
  const wait::Operation operation;
  calls::SendWithZeroCell(window, win::WM_KEYDOWN, win::VK_SPACE);
  calls::SendWithZeroCell(window, win::WM_KEYUP, win::VK_SPACE);
}

void ClickWindow(win::Hwnd window) {
  const wait::Operation operation;
  calls::SendWithZeroCell(window, win::WM_LBUTTONDOWN, 0);
  calls::SendWithZeroCell(window, win::WM_LBUTTONUP, 0);
}

// Showing and hiding send no message of the application's to be told
// from: a window that is not there is asked of the window system.
void UnhideWindow(win::Hwnd window) {
  const wait::Operation operation;
  if (!win::IsWindow(window)) outcome::Mark(Outcome::NotFound);
  win::ShowWindow(window, win::SW_SHOW);
}

void HideWindow(win::Hwnd window) {
  const wait::Operation operation;
  if (!win::IsWindow(window)) outcome::Mark(Outcome::NotFound);
  win::ShowWindow(window, win::SW_HIDE);
}

void PostClose(win::Hwnd window) {
  const wait::Operation operation;
  win::PostMessageA(window, win::WM_CLOSE, 0, 0);
}

void DragForm(forms::Form& form) {
  const wait::Operation operation;
  // The mouse may be captured by whatever the button went down on; the
  // move loop needs it.
  win::ReleaseCapture();
  calls::SendWithZeroCell16(form.hwnd(), win::WM_SYSCOMMAND, kMoveByCaption);
}

void MakeTopMost(forms::Form& form) {
  const wait::Operation operation;
  win::SetWindowPos(form.hwnd(), win::HWND_TOPMOST, 0, 0, 0, 0, kKeepPlaceAndSize);
}

void MakeNotTopMost(forms::Form& form) {
  const wait::Operation operation;
  win::SetWindowPos(form.hwnd(), win::HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlaceAndSize);
}

void SlideFormDown(forms::Form& form) {
  const wait::Operation operation;
  Slide([&] { return form.Top(); }, [&](double top) { form.SetTop(top); }, kSlideStep,
        [](double top) { return top > kSlideDownEnd; });
}

void SlideFormUp(forms::Form& form) {
  const wait::Operation operation;
  Slide([&] { return form.Top(); }, [&](double top) { form.SetTop(top); }, -kSlideStep,
        [&](double top) { return top < -form.Width(); });
}

void SlideFormLeft(forms::Form& form) {
  const wait::Operation operation;
  Slide([&] { return form.Left(); }, [&](double left) { form.SetLeft(left); }, -kSlideStep,
        [&](double left) { return left < -form.Width(); });
}

void SlideFormRight(forms::Form& form) {
  const wait::Operation operation;
  Slide([&] { return form.Left(); }, [&](double left) { form.SetLeft(left); }, kSlideStep,
        [](double left) { return left > forms::ScreenWidthTwips(); });
}

}  // namespace tolvenar
