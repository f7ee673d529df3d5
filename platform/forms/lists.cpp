// The list box and the combo box: the same list of texts behind two
// families of messages; a combo box also has its text.
#include <algorithm>

#include "platform/forms/forms.h"
#include "platform/forms/internal/runtime.h"

namespace forms {

using runtime::Pixels;

// --------------------------------------------------------------- ItemList
ItemList::ItemList(Form& form, Bounds bounds, const ItemMessages& messages)
    : Control(form, bounds), messages_(messages) {}

// The boxes are Unicode windows, so an entry keeps every character.
void ItemList::AddItem(const std::u16string& item) {
  if (hwnd_ == 0) return;
  win::SendMessageW(hwnd_, messages_.add, 0, reinterpret_cast<win::LParam>(item.c_str()));
}

std::int32_t ItemList::ListCount() const {
  if (hwnd_ == 0) return 0;
  return static_cast<std::int32_t>(
      std::max<win::LResult>(0, win::SendMessageW(hwnd_, messages_.count, 0, 0)));
}

std::u16string ItemList::List(std::int32_t index) const {
  if (hwnd_ == 0 || index < 0) return {};
  const win::LResult length =
      win::SendMessageW(hwnd_, messages_.textLength, static_cast<win::WParam>(index), 0);
  if (length < 0) return {};
  std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
  const win::LResult copied =
      win::SendMessageW(hwnd_, messages_.text, static_cast<win::WParam>(index),
                        reinterpret_cast<win::LParam>(buffer.data()));
  buffer.resize(static_cast<std::size_t>(std::clamp<win::LResult>(copied, 0, length)));
  return buffer;
}

void ItemList::Clear() {
  if (hwnd_ != 0) win::SendMessageW(hwnd_, messages_.reset, 0, 0);
}

// ---------------------------------------------------------------- ListBox
ListBox::ListBox(Form& form, Bounds bounds)
    : ItemList(form, bounds,
               {win::LB_ADDSTRING, win::LB_GETCOUNT, win::LB_GETTEXTLEN, win::LB_GETTEXT,
                win::LB_RESETCONTENT}) {}

void ListBox::Create(win::Hwnd parent) {
  const Bounds& b = bounds();
  hwnd_ = win::CreateWindowExW(0, u"ListBox", u"",
                               win::WS_CHILD | win::WS_VISIBLE | win::WS_VSCROLL | win::WS_BORDER |
                                   win::LBS_NOINTEGRALHEIGHT,
                               Pixels(b.left), Pixels(b.top), Pixels(b.width), Pixels(b.height),
                               parent, 0, nullptr);
}

// --------------------------------------------------------------- ComboBox
ComboBox::ComboBox(Form& form, Bounds bounds, std::u16string text)
    : ItemList(form, bounds,
               {win::CB_ADDSTRING, win::CB_GETCOUNT, win::CB_GETLBTEXTLEN, win::CB_GETLBTEXT,
                win::CB_RESETCONTENT}),
      designText_(std::move(text)) {}

void ComboBox::Create(win::Hwnd parent) {
  const Bounds& b = bounds();
  // A drop-down combo's window height includes its list.
  hwnd_ = win::CreateWindowExW(
      0, u"ComboBox", u"", win::WS_CHILD | win::WS_VISIBLE | win::WS_VSCROLL | win::CBS_DROPDOWN,
      Pixels(b.left), Pixels(b.top), Pixels(b.width), Pixels(b.height) * 8, parent, 0, nullptr);
  SetText(designText_);
}

// Until Create has made the window, the answer is the design text.
std::u16string ComboBox::Text() const {
  return hwnd_ != 0 ? runtime::WindowText(hwnd_) : designText_;
}

void ComboBox::SetText(const std::u16string& text) {
  if (hwnd_ != 0) win::SetWindowTextW(hwnd_, text.c_str());
}

}  // namespace forms
