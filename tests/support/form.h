// The application's side of a test: a form with one of each control the
// operations fill or read, and how a test shows what its lists hold. Used
// by the tests of both backends and by the shared sessions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/utf8.h"

namespace tolvenar::testing {

inline forms::FormSettings TestFormSettings(const std::u16string& caption) {
  forms::FormSettings settings;
  settings.caption = caption;
  settings.clientArea = {1500, 1500, 6000, 4500};
  return settings;
}

class TestForm : public forms::Form {
 public:
  // The caption is what a progress report in it must give back.
  explicit TestForm(const std::u16string& caption = u"Tolvenar Tests")
      : forms::Form(TestFormSettings(caption)) {}
  forms::TextBox text{*this, {0, 0, 3000, 300}};
  forms::ListBox list{*this, {0, 400, 1500, 2000}};
  forms::ListBox second{*this, {1600, 400, 1500, 2000}};
  forms::ComboBox combo{*this, {3200, 400, 1500, 300}, u"Combo1"};
  forms::Label label{*this, {0, 2500, 1500, 300}, u"label", {}};
};

// A text in UTF-8 with a tab shown as "\t", so that it reads on one line
// whatever the code page.
inline std::string ShownText(const std::u16string& text) {
  std::string out;
  for (char c : utf8::FromUtf16(text)) {
    if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

// Texts as "[one][two]", so that an empty one shows as "[]".
inline std::string Shown(const std::vector<std::u16string>& texts) {
  std::string out;
  for (const auto& text : texts) {
    out += '[';
    out += ShownText(text);
    out += ']';
  }
  return out;
}

// A list or combo box's entries from `from` on, shown as above.
template <class Box>
std::string Entries(const Box& box, std::int32_t from = 0) {
  std::vector<std::u16string> texts;
  for (std::int32_t i = from; i < box.ListCount(); ++i) {
    texts.push_back(box.List(i));
  }
  return Shown(texts);
}

}  // namespace tolvenar::testing
