// The list box and the combo box keep their entries alike, on a real form.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace {

// Runs the same checks on a list box and a combo box, each on a small form of its own under the
// member name box, so that one typed fixture can drive either. The tests add entries and read them
// back by index before Show, after it and across Unload, since entries live no longer than the
// window. A last test follows the combo box's text through the same cycle.
forms::FormSettings ListsFormSettings() {
  forms::FormSettings settings;
  settings.caption = u"Lists";
  settings.clientArea = {1500, 1500, 4500, 3000};
  return settings;
}

struct ListForm : forms::Form {
  ListForm() : forms::Form(ListsFormSettings()) {}
  forms::ListBox box{*this, {0, 0, 3000, 2000}};
};
struct ComboForm : forms::Form {
  ComboForm() : forms::Form(ListsFormSettings()) {}
  forms::ComboBox box{*this, {0, 0, 3000, 300}, u"design text"};
};

template <typename Form>
class ItemLists : public ::testing::Test {
 protected:
  std::vector<std::u16string> Entries() {
    std::vector<std::u16string> entries;
    for (std::int32_t i = 0; i < form_.box.ListCount(); ++i) {
      entries.push_back(form_.box.List(i));
    }
    return entries;
  }
  // Runs even after a failed assertion, so the form is unloaded before form_ is destroyed.
  void TearDown() override { form_.Unload(); }
  Form form_;
};

using Forms = ::testing::Types<ListForm, ComboForm>;
TYPED_TEST_SUITE(ItemLists, Forms);

TYPED_TEST(ItemLists, KeepEntriesInTheOrderAdded) {
  this->form_.Show();
  ASSERT_TRUE(this->form_.IsLoaded());
  // The empty entry at index 1 reads back just as an index out of range does, so only ListCount
  // tells the two apart.
  const std::vector<std::u16string> entries = {u"b", u"", u"caf\u00E9", u"a"};
  for (const auto& entry : entries) this->form_.box.AddItem(entry);
  EXPECT_EQ(this->form_.box.ListCount(), 4);
  EXPECT_EQ(this->Entries(), entries);
  // Valid indexes are 0 to 3 here, so -1 and 4 are the nearest misses.
  for (const std::int32_t outside : {-1, 4, INT_MIN, INT_MAX}) {
    EXPECT_EQ(this->form_.box.List(outside), u"") << outside;
  }
  this->form_.box.Clear();
  EXPECT_EQ(this->form_.box.ListCount(), 0);
  EXPECT_EQ(this->form_.box.List(0), u"");
}

// Entries belong to the window: none before it is made, none when the form
// is loaded afresh.
TYPED_TEST(ItemLists, HoldNothingWithoutTheirWindow) {
  this->form_.box.AddItem(u"lost");
  EXPECT_EQ(this->form_.box.ListCount(), 0);
  EXPECT_EQ(this->form_.box.List(0), u"");
  this->form_.Show();
  EXPECT_EQ(this->form_.box.ListCount(), 0);
  this->form_.box.AddItem(u"kept");
  EXPECT_EQ(this->Entries(), std::vector<std::u16string>{u"kept"});
  this->form_.Unload();
  EXPECT_EQ(this->form_.box.ListCount(), 0);
  this->form_.Show();
  EXPECT_EQ(this->form_.box.ListCount(), 0);
}

TEST(ComboBoxText, DesignTextUntilSetAndAgainOnEachLoad) {
  ComboForm form;
  EXPECT_EQ(form.box.Text(), u"design text");
  form.Show();
  EXPECT_EQ(form.box.Text(), u"design text");
  // AddItem must leave the text alone: "typed" still stands after it and goes only with the
  // window.
  form.box.SetText(u"typed");
  form.box.AddItem(u"entry");
  EXPECT_EQ(form.box.Text(), u"typed");
  form.Unload();
  form.Show();
  EXPECT_EQ(form.box.Text(), u"design text");
  form.Unload();
}

}  // namespace
