// Locating the chat room and the Welcome window, posting a chat line,
// captions and the whole-second pause.
#include <iterator>
#include <string>

#include "client/calls.h"
#include "client/chat_input.h"
#include "client/client.h"
#include "client/input_turn.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"

namespace tolvenar {
namespace {

using window_model::captions::kWelcomePrefix;
constexpr std::size_t kWelcomePrefixLength = std::size(kWelcomePrefix) - 1;

namespace classes = window_model::classes;

bool IsChatRoom(win::Hwnd candidate) {
  return signatures::Matches(signatures::ChatRoom(), candidate);
}

bool IsWelcomeCaption(const std::u16string& caption) {
  return caption.compare(0, kWelcomePrefixLength, kWelcomePrefix) == 0;
}

// The clock, in milliseconds: it does not restart at midnight.
std::uint64_t ClockMs() { return win::GetTickCount64(); }

// A clock reading rounded to the nearest whole second, halves to the even
// one, in milliseconds.
std::uint64_t RoundToSecond(std::uint64_t ms) {
  std::uint64_t seconds = ms / 1000;
  const std::uint64_t rest = ms % 1000;
  if (rest > 500 || (rest == 500 && seconds % 2 == 1)) ++seconds;
  return seconds * 1000;
}

}  // namespace

win::Hwnd FindChatRoom() {
  const wait::Operation operation;
  return window_model::FirstClientWindow(IsChatRoom);
}

void SendChat(std::u16string& text) {
  const wait::Operation operation;
  chat_line::Post(text);
}

bool chat_line::Post(std::u16string& text) {
  const win::Hwnd input = calls::NthChild(FindChatRoom(), classes::kRichText, 2);
  const input_turn::Turn turn(input_turn::kChatInput);
  // A line that could not be written is not entered: Return would post
  // whatever the input holds, a half-typed line of the member's.
  if (!calls::WriteField(input, text)) return false;
  win::SendMessageA(input, win::WM_CHAR, 13, 0);
  return true;
}

std::u16string GetScreenName() {
  const wait::Operation operation;
  const win::Hwnd mdi = window_model::MdiClient();
  win::Hwnd child = calls::Child(mdi, classes::kChild);
  std::u16string caption = GetCaption(child);
  while (!IsWelcomeCaption(caption)) {
    child = calls::Child(mdi, classes::kChild, child);
    caption = GetCaption(child);
    if (IsWelcomeCaption(caption)) break;
    if (child == 0) return {};
  }
  // Without a "!" the caption names no member: the empty text.
  const std::size_t bang = caption.find(u'!');
  if (bang == std::u16string::npos) return {};
  return caption.substr(kWelcomePrefixLength, bang - kWelcomePrefixLength);
}

std::u16string GetCaption(win::Hwnd window) {
  const wait::Operation operation;
  const std::int32_t length = win::GetWindowTextLengthA(window);
  if (length <= 0 || length > calls::kReadLimit) return {};
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  win::GetWindowTextA(window, buffer.data(), length + 1);
  buffer.resize(static_cast<std::size_t>(length));  // unfilled cells stay NUL
  return ansi::ToUtf16(buffer);
}

void Pause(std::int32_t seconds) {
  const wait::Operation operation;
  const std::uint64_t start = RoundToSecond(ClockMs());
  if (seconds <= 0) return;  // the clock never reads before the start
  const std::uint64_t end = start + static_cast<std::uint64_t>(seconds) * 1000;
  for (std::uint64_t now = ClockMs(); now < end && !forms::Ending(); now = ClockMs()) {
    forms::DoEventsWithin(static_cast<std::uint32_t>(end - now));
  }
}

}  // namespace tolvenar
