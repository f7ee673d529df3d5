// Reading and answering the instant message window that is open in the
// client.
#include <algorithm>
#include <cstddef>

#include "client/calls.h"
#include "client/client.h"
#include "client/signatures.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "im/im.h"
#include "platform/forms/forms.h"

namespace tolvenar {

namespace classes = window_model::classes;

namespace {

constexpr int kReplySendIcon = 9;

// The instant message window a reader or AnswerIm acts on.
win::Hwnd ImWindowToActOn() { return window_model::ToActOn(FindImWindow()); }

win::Hwnd TranscriptBox(win::Hwnd window) { return calls::Child(window, classes::kRichText); }

// The last `count` characters; none where the count is not positive.
std::u16string LastCharacters(const std::u16string& text, std::ptrdiff_t count) {
  if (count <= 0) return {};
  const auto size = static_cast<std::ptrdiff_t>(text.size());
  return text.substr(static_cast<std::size_t>(size - std::min(count, size)));
}

}  // namespace

win::Hwnd FindImWindow() {
  const wait::Operation operation;
  return window_model::FirstClientWindow(
      [](win::Hwnd child) { return signatures::Matches(signatures::ImWindow(), child); });
}

std::u16string GetImSender() {
  const wait::Operation operation;
  const std::u16string caption = GetCaption(ImWindowToActOn());
  const std::size_t colon = caption.find(u':');
  if (colon == std::u16string::npos) return {};
  // Behind the colon, less the one character that follows it.
  return LastCharacters(caption, static_cast<std::ptrdiff_t>(caption.size()) -
                                     static_cast<std::ptrdiff_t>(colon) - 2);
}

std::u16string GetImText() {
  const wait::Operation operation;
  return GetText(TranscriptBox(ImWindowToActOn()));
}

std::u16string GetLastImMessage() {
  const wait::Operation operation;
  const std::u16string transcript = GetImText();
  const std::size_t tab = transcript.rfind(u'\t');
  // Without a tab the message starts where the transcript does.
  const std::ptrdiff_t afterTab =
      tab == std::u16string::npos ? 0 : static_cast<std::ptrdiff_t>(tab) + 1;
  const std::u16string rest =
      LastCharacters(transcript, static_cast<std::ptrdiff_t>(transcript.size()) - afterTab - 1);
  // Less its last character, the line end.
  if (rest.empty()) return {};
  return rest.substr(0, rest.size() - 1);
}

void AnswerIm(std::u16string& reply) {
  const wait::Operation operation;
  const win::Hwnd window = ImWindowToActOn();
  if (window == 0) return;
  const win::Hwnd replyBox = calls::Child(window, classes::kRichText, TranscriptBox(window));
  const win::Hwnd sendIcon = calls::NthChild(window, classes::kIcon, kReplySendIcon);
  // A reply box that did not take the reply would send what it holds.
  if (!calls::WriteField(replyBox, reply)) return;
  forms::DoEvents();
  ClickWindow(sendIcon);
}

}  // namespace tolvenar
