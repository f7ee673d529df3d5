// The list box and the combo box keep their entries alike, on a real form.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/win.h"
#include "tests/support/form.h"

namespace {

using tolvenar::testing::Entries;
using tolvenar::testing::Shown;
using tolvenar::testing::TestForm;

// The box of each kind on the test form.
forms::ListBox& BoxOf(TestForm& form, forms::ListBox*) { return form.list; }
forms::ComboBox& BoxOf(TestForm& form, forms::ComboBox*) { return form.combo; }

template <typename Box>
class ItemLists : public ::testing::Test {
 protected:
  Box& box() { return BoxOf(form_, static_cast<Box*>(nullptr)); }
  void TearDown() override { form_.Unload(); }
  TestForm form_;
};

using Boxes = ::testing::Types<forms::ListBox, forms::ComboBox>;
TYPED_TEST_SUITE(ItemLists, Boxes);

TYPED_TEST(ItemLists, KeepEntriesInTheOrderAdded) {
  this->form_.Show();
  ASSERT_TRUE(this->form_.IsLoaded());
  const std::vector<std::u16string> entries = {u"b", u"", u"caf\u00E9", u"a"};
  for (const auto& entry : entries) this->box().AddItem(entry);
  EXPECT_EQ(this->box().ListCount(), 4);
  EXPECT_EQ(Entries(this->box()), Shown(entries));
  for (const std::int32_t outside : {-1, 4, INT_MIN, INT_MAX}) {
    EXPECT_EQ(this->box().List(outside), u"") << outside;
  }
  this->box().Clear();
  EXPECT_EQ(this->box().ListCount(), 0);
  EXPECT_EQ(this->box().List(0), u"");
}

// The read with a size writes no byte past the size it is given, whatever
// the entry holds, and tells a missing entry from an empty one.
TYPED_TEST(ItemLists, GiveAnEntryCutToTheBufferItIsReadInto) {
  this->form_.Show();
  const bool combo = std::is_same_v<TypeParam, forms::ComboBox>;
  const win::Uint text = combo ? win::CB_GETLBTEXT : win::LB_GETTEXT;
  this->box().AddItem(u"a rather long entry");
  this->box().AddItem(u"");
  const win::Hwnd box = this->box().hwnd();
  std::string buffer(32, '#');
  EXPECT_EQ(win::GetItemTextA(box, text, 0, buffer.data(), 7), 6);
  EXPECT_EQ(buffer, std::string("a rath\0", 7) + std::string(25, '#'));
  EXPECT_EQ(win::GetItemTextA(box, text, 0, buffer.data(), 32), 19);
  EXPECT_EQ(std::string(buffer.c_str()), "a rather long entry");
  buffer.assign(32, '#');
  EXPECT_EQ(win::GetItemTextA(box, text, 1, buffer.data(), 32), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(win::GetItemTextA(box, text, 2, buffer.data(), 32), -1);  // LB_ERR, CB_ERR
  EXPECT_EQ(win::GetItemTextA(box, text, 0, buffer.data(), 0), -1);
  EXPECT_EQ(buffer[1], '#');
}

// Entries belong to the window: none before it is made, none when the form
// is loaded afresh.
TYPED_TEST(ItemLists, HoldNothingWithoutTheirWindow) {
  this->box().AddItem(u"lost");
  EXPECT_EQ(this->box().ListCount(), 0);
  EXPECT_EQ(this->box().List(0), u"");
  this->form_.Show();
  EXPECT_EQ(this->box().ListCount(), 0);
  this->box().AddItem(u"kept");
  EXPECT_EQ(Entries(this->box()), "[kept]");
  this->form_.Unload();
  EXPECT_EQ(this->box().ListCount(), 0);
  this->form_.Show();
  EXPECT_EQ(this->box().ListCount(), 0);
}

TEST(ComboBoxText, DesignTextUntilSetAndAgainOnEachLoad) {
  TestForm form;
  EXPECT_EQ(form.combo.Text(), u"Combo1");
  form.Show();
  EXPECT_EQ(form.combo.Text(), u"Combo1");
  form.combo.SetText(u"typed");
  form.combo.AddItem(u"entry");
  EXPECT_EQ(form.combo.Text(), u"typed");
  form.Unload();
  form.Show();
  EXPECT_EQ(form.combo.Text(), u"Combo1");
  form.Unload();
}

}  // namespace
