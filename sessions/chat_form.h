// A small form of the application with the list and combo box that the
// member-list operations fill, and how a test reads them back.
#pragma once

#include <string>

#include "platform/ansi.h"
#include "platform/forms/forms.h"

namespace chat_form {

inline forms::FormSettings Settings() {
  forms::FormSettings settings;
  settings.caption = u"Members";
  settings.clientArea = {1200, 1200, 3600, 3000};
  return settings;
}

class MembersForm : public forms::Form {
 public:
  MembersForm()
      : forms::Form(Settings()),
        List1(*this, {0, 0, 3600, 2400}),
        Combo1(*this, {0, 2520, 3600, 288}, u"Combo1") {}
  forms::ListBox List1;
  forms::ComboBox Combo1;
};

// The entries as "[one][two]", in the code page, so that an empty entry
// shows as "[]".
template <class Box>
std::string Entries(const Box& box) {
  std::string out;
  for (std::int32_t i = 0; i < box.ListCount(); ++i) {
    out += '[';
    out += ansi::FromUtf16(box.List(i));
    out += ']';
  }
  return out;
}

}  // namespace chat_form
