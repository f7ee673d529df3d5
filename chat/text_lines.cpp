#include "chat/internal/text_lines.h"

namespace tolvenar::chat {

TextLines::TextLines(const std::u16string& text)
    : text_(text), done_(text.empty()), whole_(text.find(u'\r') == std::u16string::npos) {}

bool TextLines::Next(std::u16string& line) {
  if (done_) return false;
  if (whole_) {
    line = text_;
    done_ = true;
    return true;
  }
  const std::size_t cr = text_.find(u'\r', begin_);
  const std::size_t end = cr == std::u16string::npos ? text_.size() : cr;
  line.clear();
  for (std::size_t i = begin_; i < end; ++i) {
    if (text_[i] != u'\n') line.push_back(text_[i]);
  }
  if (cr == std::u16string::npos) {
    done_ = true;
  } else {
    begin_ = cr + 1;
  }
  return true;
}

}  // namespace tolvenar::chat
