// Keywords and client links: typed into the keyword box and entered.
#include "client/calls.h"
#include "client/input_turn.h"
#include "client/wait.h"
#include "client/window_model.h"
#include "nav/keyword_box.h"
#include "nav/nav.h"

namespace tolvenar {
namespace {

namespace classes = window_model::classes;

win::Hwnd KeywordBox() {
  const win::Hwnd combo = calls::Child(window_model::ToolbarIcons(), classes::kCombobox);
  return calls::Child(combo, classes::kSystemEdit);
}

// The link in a temporary: the caller's text is not rewritten.
void GotoLink(const char16_t* prefix, const std::u16string& text) {
  std::u16string link = prefix + text;
  GotoKeyword(link);
}

}  // namespace

bool keyword_box::Enter(std::u16string& keyword) {
  const win::Hwnd box = KeywordBox();
  const input_turn::Turn turn(input_turn::kKeywordBox);
  // Enter on a box that did not take the text would go to whatever it
  // holds: the member's half-typed keyword, or nothing.
  if (!calls::WriteField(box, keyword)) return false;
  win::SendMessageA(box, win::WM_CHAR, 32, 0);
  win::SendMessageA(box, win::WM_CHAR, 13, 0);
  return true;
}

void GotoKeyword(std::u16string& keyword) {
  const wait::Operation operation;
  keyword_box::Enter(keyword);
}

void GotoLink2(const std::u16string& text) {
  const wait::Operation operation;
  GotoLink(u"aol://2719:2-2-", text);
}

void GotoLink61(const std::u16string& text) {
  const wait::Operation operation;
  GotoLink(u"aol://2719:61-2-", text);
}

void GotoLink21(const std::u16string& text) {
  const wait::Operation operation;
  GotoLink(u"aol://2719:21-2-", text);
}

}  // namespace tolvenar
