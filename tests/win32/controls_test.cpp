// Superclassing the standard controls through win:: (as the practice
// client builds its edit, list and label classes) and text through them.
#include <bit>
#include <cstring>
#include <string>

#include "tests/common/test_windows.h"

namespace {

using win32_test::CreateChild;

// One superclass per standard control: it counts what reaches it and hands
// everything to the control's own procedure.
struct Superclass {
  const char* base;
  const char* name;
  // Null until RegisterSuperclass fills it, so it also tells whether the class is registered yet.
  win::WndProc baseProc = nullptr;
  // The counts run on for the life of the process, so a test compares them with a value it took
  // just before its own calls.
  int setTexts = 0;
  int addStrings = 0;
};

// These are globals because SuperProc and RegisterSuperclass take their addresses as template
// arguments, which need static storage.
Superclass g_edit{"Edit", "TolvenarEdit"};
Superclass g_list{"ListBox", "TolvenarListBox"};
Superclass g_static{"Static", "TolvenarStatic"};

template <Superclass* S>
win::LResult WIN_CALLBACK SuperProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                    win::LParam lParam) {
  if (message == win::WM_SETTEXT) ++S->setTexts;
  if (message == win::LB_ADDSTRING) ++S->addStrings;
  return win::CallWindowProcA(S->baseProc, window, message, wParam, lParam);
}

// Takes the control's own class description, swaps in the counting procedure and the new name, and
// registers the result. An ASSERT here leaves only this function, and the calling test goes on.
template <Superclass* S>
void RegisterSuperclass() {
  // A class name can be registered once per process, so a later call has nothing left to do.
  if (S->baseProc != nullptr) return;
  win::WndClass wc;
  ASSERT_TRUE(win::GetClassInfoA(S->base, &wc)) << S->base;
  ASSERT_NE(wc.wndProc, nullptr) << S->base;
  // Saved before the field is overwritten below; otherwise SuperProc would have no control
  // procedure to hand messages to.
  S->baseProc = wc.wndProc;
  wc.wndProc = SuperProc<S>;
  wc.className = S->name;
  ASSERT_NE(win::RegisterClassA(&wc), 0) << S->name;
}

// Only the pointer travels in the message, so the text must outlive the call. SendMessageA returns
// after the text is handled, which makes literals and local buffers fine.
win::LParam Text(const char* text) { return reinterpret_cast<win::LParam>(text); }

// The status prefix and the bullet in the ANSI code page.
constexpr char kStatus[] = "\x28\x60\xB7\xB1\xF7\xBB\x20Tolvenar Idle \x95 nolk";

class Controls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { win32_test::RegisterClassOnce("TolvenarControlsFrame"); }
  void SetUp() override { ASSERT_NE(frame_.get(), 0u); }
  win32_test::TopLevel frame_{"TolvenarControlsFrame", "Tolvenar controls"};
};

TEST_F(Controls, SuperclassedEditKeepsTextByteForByte) {
  RegisterSuperclass<&g_edit>();
  const win::Hwnd edit = CreateChild(frame_.get(), g_edit.name, "", win::ES_AUTOHSCROLL);
  ASSERT_NE(edit, 0u);
  char className[32] = {};
  win::GetClassNameA(edit, className, sizeof className);
  EXPECT_STREQ(className, "TolvenarEdit");

  const int before = g_edit.setTexts;
  EXPECT_EQ(win::SendMessageA(edit, win::WM_SETTEXT, 0, Text(kStatus)), 1);
  EXPECT_EQ(g_edit.setTexts, before + 1);

  const auto length = static_cast<int>(std::strlen(kStatus));
  EXPECT_EQ(win::SendMessageA(edit, win::WM_GETTEXTLENGTH, 0, 0), length);
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(win::SendMessageA(edit, win::WM_GETTEXT, sizeof buffer,
                              reinterpret_cast<win::LParam>(buffer)),
            length);
  EXPECT_STREQ(buffer, kStatus);

  // A short buffer gets size - 1 bytes and a NUL.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(win::SendMessageA(edit, win::WM_GETTEXT, 4, reinterpret_cast<win::LParam>(buffer)), 3);
  EXPECT_STREQ(buffer, "\x28\x60\xB7");

  // The empty text empties the control.
  EXPECT_EQ(win::SendMessageA(edit, win::WM_SETTEXT, 0, Text("")), 1);
  EXPECT_EQ(win::GetWindowTextLengthA(edit), 0);
}

TEST_F(Controls, SuperclassedListBoxAnswersListMessages) {
  RegisterSuperclass<&g_list>();
  const win::Hwnd list = CreateChild(frame_.get(), g_list.name, "", 0);
  ASSERT_NE(list, 0u);
  const int before = g_list.addStrings;
  EXPECT_EQ(win::SendMessageA(list, win::LB_ADDSTRING, 0, Text("first")), 0);
  EXPECT_EQ(win::SendMessageA(list, win::LB_ADDSTRING, 0, Text("second\tfield")), 1);
  EXPECT_EQ(g_list.addStrings, before + 2);
  EXPECT_EQ(win::SendMessageA(list, win::LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(win::SendMessageA(list, win::LB_SETITEMDATA, 1, 0x7E57), 1);
  EXPECT_EQ(win::SendMessageA(list, win::LB_GETITEMDATA, 1, 0), 0x7E57);

  char buffer[32] = {};
  EXPECT_EQ(win::SendMessageA(list, win::LB_GETTEXTLEN, 1, 0), 12);
  EXPECT_EQ(win::SendMessageA(list, win::LB_GETTEXT, 1, reinterpret_cast<win::LParam>(buffer)), 12);
  EXPECT_STREQ(buffer, "second\tfield");
  EXPECT_EQ(win::SendMessageA(list, win::LB_GETTEXT, 5, reinterpret_cast<win::LParam>(buffer)),
            win::LB_ERR);
}

TEST_F(Controls, SuperclassedStaticHoldsItsCaption) {
  RegisterSuperclass<&g_static>();
  const win::Hwnd label = CreateChild(frame_.get(), g_static.name, "Start");
  ASSERT_NE(label, 0u);
  EXPECT_EQ(win32_test::Caption(label), "Start");
  const int before = g_static.setTexts;
  // Within one process SetWindowTextA reaches the window procedure as WM_SETTEXT, so the
  // superclass counts exactly one more.
  EXPECT_TRUE(win::SetWindowTextA(label, kStatus));
  EXPECT_EQ(g_static.setTexts, before + 1);
  EXPECT_EQ(win32_test::Caption(label), kStatus);
}

// Subclassing one window through its procedure slot: the old procedure
// comes back and still works through CallWindowProcA.
win::WndProc g_editProc = nullptr;
int g_subclassedChars = 0;

win::LResult WIN_CALLBACK SubclassProc(win::Hwnd window, win::Uint message, win::WParam wParam,
                                       win::LParam lParam) {
  if (message == win::WM_CHAR) ++g_subclassedChars;
  return win::CallWindowProcA(g_editProc, window, message, wParam, lParam);
}

TEST_F(Controls, SubclassingThroughTheProcedureSlot) {
  g_subclassedChars = 0;
  const win::Hwnd edit = CreateChild(frame_.get(), "Edit", "ab");
  ASSERT_NE(edit, 0u);
  g_editProc = std::bit_cast<win::WndProc>(win::SetWindowLongPtrA(
      edit, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&SubclassProc)));
  ASSERT_NE(g_editProc, nullptr);
  EXPECT_EQ(win::GetWindowLongPtrA(edit, win::GWLP_WNDPROC),
            reinterpret_cast<win::LParam>(&SubclassProc));

  win::SendMessageA(edit, win::EM_SETSEL, 2, 2);
  win::SendMessageA(edit, win::WM_CHAR, 'c', 1);
  EXPECT_EQ(g_subclassedChars, 1);
  EXPECT_EQ(win32_test::Caption(edit), "abc");

  win::SetWindowLongPtrA(edit, win::GWLP_USERDATA, 0x1234);
  EXPECT_EQ(win::GetWindowLongPtrA(edit, win::GWLP_USERDATA), 0x1234);
  EXPECT_EQ(win::GetWindowLongPtrA(edit, win::GWL_STYLE) & static_cast<win::LParam>(win::WS_CHILD),
            static_cast<win::LParam>(win::WS_CHILD));
}

}  // namespace
