// The window primitives against the practice client's windows, the forms'
// own controls, and a window that records what reaches it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "tests/sim/fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

constexpr std::int32_t kNoCell = 0x5EED;

struct Received {
  win::Uint message = 0;
  win::WParam wParam = 0;
  win::LParam lParam = 0;
  std::int32_t cell = kNoCell;  // what the zero cell at lParam held
};

// The recording window: it answers the length queries with `g_length` and
// copies `g_text`, and scribbles into every zero cell it is given, so a
// cell that is not set to 0 again before the next message shows.
std::vector<Received> g_received;
win::LResult g_length = 0;
std::string g_text;
std::function<void()> g_onUser;  // run when WM_USER arrives

bool TakesZeroCell(win::Uint message) {
  return message == win::WM_KEYDOWN || message == win::WM_KEYUP || message == win::WM_LBUTTONDOWN ||
         message == win::WM_LBUTTONUP || message == win::WM_GETTEXTLENGTH ||
         message == win::LB_GETTEXTLEN;
}

win::LResult WIN_CALLBACK RecorderProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                       win::LParam lParam) {
  Received got{message, wParam, lParam, kNoCell};
  if (TakesZeroCell(message) && lParam != 0) {
    auto* cell = reinterpret_cast<std::int32_t*>(lParam);
    got.cell = *cell;
    *cell = 77;
  }
  if (message != win::WM_NCCREATE && message != win::WM_CREATE) {
    g_received.push_back(got);
  }
  auto* buffer = reinterpret_cast<char*>(lParam);
  switch (message) {
    case win::WM_GETTEXTLENGTH:
    case win::LB_GETTEXTLEN: return g_length;
    case win::WM_GETTEXT: {
      const std::size_t count = std::min(g_text.size(), wParam - 1);
      std::memcpy(buffer, g_text.data(), count);
      buffer[count] = '\0';
      return static_cast<win::LResult>(count);
    }
    case win::LB_GETTEXT:  // a list's entry has no size: all of it is copied
      std::memcpy(buffer, g_text.c_str(), g_text.size() + 1);
      return static_cast<win::LResult>(g_text.size());
    case win::WM_USER:
      if (g_onUser) g_onUser();
      return 0;
    default: return win::DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

// A spy put in front of a form's own procedure: it counts the moves and
// sizes the form gets, and keeps the system commands with their 16-bit
// zero cell.
win::WndProc g_formProc = nullptr;
int g_formMoves = 0;
std::vector<Received> g_systemCommands;
std::function<void()> g_onFormMove;  // run after each move of the form

win::LResult WIN_CALLBACK FormSpyProc(win::Hwnd hwnd, win::Uint message, win::WParam wParam,
                                      win::LParam lParam) {
  if (message == win::WM_WINDOWPOSCHANGED) {
    ++g_formMoves;
    if (g_onFormMove) g_onFormMove();
  }
  if (message == win::WM_SYSCOMMAND) {
    const auto* cell = reinterpret_cast<const std::int16_t*>(lParam);
    g_systemCommands.push_back(
        Received{message, wParam, lParam, cell != nullptr ? *cell : kNoCell});
  }
  return win::CallWindowProcA(g_formProc, hwnd, message, wParam, lParam);
}

void Spy(win::Hwnd form) {
  g_formMoves = 0;
  g_systemCommands.clear();
  g_onFormMove = nullptr;
  g_formProc = reinterpret_cast<win::WndProc>(
      win::SetWindowLongPtrA(form, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&FormSpyProc)));
}

forms::FormSettings Settings(double clientWidth, double clientHeight) {
  forms::FormSettings settings;
  settings.caption = u"Primitives";
  settings.clientArea = forms::Bounds{1500, 1500, clientWidth, clientHeight};
  settings.border = forms::Border::FixedSingle;
  return settings;
}

class TestForm : public forms::Form {
 public:
  TestForm(double clientWidth, double clientHeight) : Form(Settings(clientWidth, clientHeight)) {}

  forms::Label Label1{*this, {0, 0, 1200, 300}, u"Label1", {}};
  forms::TextBox Text1{*this, {0, 300, 1200, 300}};
  forms::ListBox List1{*this, {0, 600, 1200, 1200}};
};

// A shown form whose outer size is width x height twips (to the pixel): its
// client area is that less the frame, as a first form of the style shows.
std::unique_ptr<TestForm> ShownForm(double width, double height) {
  TestForm probe(1500, 1500);
  probe.Show();
  win::Rect outer;
  win::GetWindowRect(probe.hwnd(), &outer);
  const double frameWidth = probe.Width() - 1500;
  const double frameHeight = (outer.bottom - outer.top) * forms::kTwipsPerPixel - 1500;
  auto form = std::make_unique<TestForm>(width - frameWidth, height - frameHeight);
  form->Show();
  return form;
}

class Primitives : public SimDesktop {
 protected:
  void SetUp() override {
    SimDesktop::SetUp();
    g_received.clear();
    g_length = 0;
    g_text.clear();
    g_onUser = nullptr;
    win::WndClass wc;
    wc.wndProc = RecorderProc;
    wc.className = "Test Recorder";
    ASSERT_NE(win::RegisterClassA(&wc), 0);
    recorder_ = win::CreateWindowExA(0, "Test Recorder", "", 0, 0, 0, 50, 50, 0, 0, nullptr);
    ASSERT_NE(recorder_, 0u);
    g_received.clear();
  }

  // The practice client's windows.
  static win::Hwnd ChatInput() { return calls::NthChild(FindChatRoom(), "RICHCNTL", 2); }
  static win::Hwnd MemberList() { return calls::Child(FindChatRoom(), "_AOL_Listbox"); }
  static win::Hwnd ToolbarIcon(int n) {
    const win::Hwnd toolbar = calls::Child(practice::Frame(), "AOL Toolbar");
    return calls::NthChild(calls::Child(toolbar, "_AOL_Toolbar"), "_AOL_Icon", n);
  }

  win::Hwnd recorder_ = 0;
};

// ------------------------------------------------------------- reading

TEST_F(Primitives, GetTextOfAnEmptyEditAndOfAFiveCharacterCaption) {
  StartClient("default");
  ASSERT_NE(ChatInput(), 0u);
  EXPECT_EQ(GetText(ChatInput()), u"");
  const win::Hwnd write = ToolbarIcon(2);
  ASSERT_EQ(ansi::FromUtf16(GetCaption(write)), "Write");
  const std::u16string text = GetText(write);
  EXPECT_EQ(text, u"Write");
  EXPECT_EQ(text.size(), 5u);

  win::SetWindowTextA(write, "caf\xE9 \x80");
  EXPECT_EQ(GetText(write), u"caf\u00E9 \u20AC");

  TestForm form(3000, 3000);
  form.Show();
  EXPECT_EQ(GetText(form.Text1.hwnd()), u"");
  form.Text1.SetText(u"reason");
  EXPECT_EQ(GetText(form.Text1.hwnd()), u"reason");

  EXPECT_EQ(GetText(0), u"");
}

TEST_F(Primitives, GetTextAsksTheLengthWithAZeroCellAndKeepsWhatWasNotFilled) {
  g_length = 5;
  g_text = "ab";
  EXPECT_EQ(GetText(recorder_), std::u16string(u"ab\0\0\0", 5));
  ASSERT_EQ(g_received.size(), 2u);
  EXPECT_EQ(g_received[0].message, win::WM_GETTEXTLENGTH);
  EXPECT_NE(g_received[0].lParam, 0);
  EXPECT_EQ(g_received[0].cell, 0);
  EXPECT_EQ(g_received[1].message, win::WM_GETTEXT);
  EXPECT_EQ(g_received[1].wParam, 6u);  // the size counts the NUL
}

// A read that copies nothing read no text: the window went, stopped
// answering or emptied between the length query and the read. The result
// is empty, not as many NUL characters as the length promised.
using Reader = std::u16string (*)(win::Hwnd);

struct AReadThatCopiedNothingCase {
  const char* name;
  Reader read;
  bool destroyBeforeRead;  // else the window answers the read with 0
};

const AReadThatCopiedNothingCase kAReadThatCopiedNothingCases[] = {
    {"GetText, window emptied", &GetText, false},
    {"GetText, window destroyed", &GetText, true},
    {"GetFirstListItem, window emptied", &GetFirstListItem, false},
    {"GetFirstListItem, window destroyed", &GetFirstListItem, true},
};

class AReadThatCopiedNothing : public Primitives,
                               public ::testing::WithParamInterface<AReadThatCopiedNothingCase> {};

TEST_P(AReadThatCopiedNothing, IsEmpty) {
  const AReadThatCopiedNothingCase& c = GetParam();
  const win::Hwnd window =
      win::CreateWindowExA(0, "Test Recorder", "", 0, 0, 0, 50, 50, 0, 0, nullptr);
  g_length = 5;
  g_text.clear();
  win::sim::StartCallRecord();
  if (c.destroyBeforeRead) {
    g_text = "abcde";
    // The length query is the first call, the read the second.
    win::sim::BeforeRecordedCall(2,
                                 [window](const win::sim::Call&) { win::DestroyWindow(window); });
  }
  EXPECT_EQ(c.read(window), u"") << c.name;
  win::sim::BeforeRecordedCall(0, {});
  win::sim::StopCallRecord();
  win::DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Primitives, AReadThatCopiedNothing,
                         ::testing::ValuesIn(kAReadThatCopiedNothingCases), ByCaseName());

// An entry longer by the time it is read than its length said (the member
// changed the list between the two messages, or another entry moved into
// its place) is cut to the length asked for, not written past the buffer.
TEST_F(Primitives, GetFirstListItemCutsAnEntryThatGrewAfterItsLength) {
  const win::Hwnd window =
      win::CreateWindowExA(0, "Test Recorder", "", 0, 0, 0, 50, 50, 0, 0, nullptr);
  g_length = 3;
  g_text = "abc";
  win::sim::StartCallRecord();
  // The length query is the first call, the read the second.
  win::sim::BeforeRecordedCall(2, [](const win::sim::Call&) {
    g_text += std::string(5000, 'x');
    g_length = static_cast<win::LResult>(g_text.size());
  });
  EXPECT_EQ(GetFirstListItem(window), u"abc");
  win::sim::BeforeRecordedCall(0, {});
  win::sim::StopCallRecord();
  win::DestroyWindow(window);
}

TEST_F(Primitives, GetFirstListItemReadsEntryZeroWhateverTheOthers) {
  StartClient("default", "abc");
  EXPECT_EQ(GetFirstListItem(MemberList()), u"abc");

  const std::vector<std::vector<std::u16string>> lists = {
      {u"abc"},
      {u"abc", u"Guide Tolvenar", u"Practice Pal"},
      {u"abc", u"a"},
      {u"abc", u"a much longer entry than the first one"},
      {u"abc", u""}};
  for (const auto& entries : lists) {
    TestForm form(3000, 3000);
    form.Show();
    for (const auto& entry : entries) form.List1.AddItem(entry);
    EXPECT_EQ(GetFirstListItem(form.List1.hwnd()), u"abc") << entries.size();
  }
}

TEST_F(Primitives, GetFirstListItemOfAnEmptyListOrNoWindowIsEmpty) {
  TestForm form(3000, 3000);
  form.Show();
  ASSERT_EQ(win::SendMessageA(form.List1.hwnd(), win::LB_GETTEXTLEN, 0, 0), win::LB_ERR);
  EXPECT_EQ(GetFirstListItem(form.List1.hwnd()), u"");
  EXPECT_EQ(GetFirstListItem(0), u"");

  g_length = win::LB_ERR;
  EXPECT_EQ(GetFirstListItem(recorder_), u"");
  ASSERT_FALSE(g_received.empty());
  EXPECT_EQ(g_received[0].message, win::LB_GETTEXTLEN);
  EXPECT_EQ(g_received[0].wParam, 0u);
  EXPECT_EQ(g_received[0].cell, 0);
}

// A list in another process that answers LB_GETTEXT in UTF-16 (Wine 8
// does) writes twice the bytes asked for: the read stays inside its buffer
// and gives the length asked for.
TEST_F(Primitives, GetFirstListItemOfAWideAnswerStaysInBounds) {
  g_length = 20;
  g_text.clear();
  for (int i = 0; i < 20; ++i) g_text += std::string("w\0", 2);
  g_text += std::string("\0", 1);  // with the copied NUL: a wide NUL
  const std::u16string item = GetFirstListItem(recorder_);
  ASSERT_EQ(item.size(), 20u);
  EXPECT_EQ(item.substr(0, 2), std::u16string(u"w\0", 2));
}

// A window can answer any length: one past the read limit is not believed
// (the 32-bit program would die allocating it), one at the limit is read.
TEST_F(Primitives, ReadersTakeNoMoreThanTheReadLimit) {
  struct Reader {
    const char* name;
    std::u16string (*read)(win::Hwnd);
  };
  struct Case {
    win::LResult length;
    bool read;
  };
  g_text = "ab";
  for (const Reader& reader :
       {Reader{"GetText", GetText}, Reader{"GetFirstListItem", GetFirstListItem},
        Reader{"GetCaption", GetCaption}}) {
    for (const Case& c : {Case{calls::kReadLimit, true}, Case{calls::kReadLimit + 1, false},
                          Case{0x7FFFFFFF, false}}) {
      SCOPED_TRACE(std::string(reader.name) + " " + std::to_string(c.length));
      g_length = c.length;
      g_received.clear();
      const std::u16string text = reader.read(recorder_);
      if (c.read) {
        ASSERT_EQ(text.size(), static_cast<std::size_t>(calls::kReadLimit));
        EXPECT_EQ(text.substr(0, 3), std::u16string(u"ab\0", 3));
      } else {
        EXPECT_EQ(text, u"");
        ASSERT_EQ(g_received.size(), 1u);  // the length query, no read
      }
    }
  }
}

// ------------------------------------------------------------- setting

TEST_F(Primitives, SetTextLeavesTheCallersTextAsTheCodePageGaveIt) {
  StartClient("default");
  std::u16string text = u"a\u20AC\u0100\u03A9b\u00E9";
  SetText(ChatInput(), text);
  EXPECT_EQ(text, u"a\u20AC??b\u00E9");
  char buffer[32] = {};
  win::GetWindowTextA(ChatInput(), buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "a\x80??b\xE9");

  std::u16string empty;
  SetText(ChatInput(), empty);
  EXPECT_EQ(GetText(ChatInput()), u"");
}

// ------------------------------------------------------ keys and clicks

TEST_F(Primitives, PressSpaceAndClickWindowWorkAStandardCheckBox) {
  const win::Hwnd dialog =
      win::CreateWindowExA(0, "#32770", "America Online", win::WS_CAPTION | win::WS_VISIBLE, 0, 0,
                           200, 100, 0, 0, nullptr);
  const win::Hwnd box = win::CreateWindowExA(
      0, "Button", "Keep", win::WS_CHILD | win::BS_AUTOCHECKBOX, 4, 4, 80, 20, dialog, 1, nullptr);
  ASSERT_NE(box, 0u);
  PressSpace(box);
  EXPECT_EQ(win::SendMessageA(box, win::BM_GETCHECK, 0, 0), 1);
  ClickWindow(box);
  EXPECT_EQ(win::SendMessageA(box, win::BM_GETCHECK, 0, 0), 0);
  // A released key that was never pressed on the button does nothing.
  calls::SendWithZeroCell(box, win::WM_KEYUP, win::VK_SPACE);
  EXPECT_EQ(win::SendMessageA(box, win::BM_GETCHECK, 0, 0), 0);
}

// ----------------------------------------------- showing, hiding, closing

TEST_F(Primitives, HideAndUnhideShowInIsWindowVisible) {
  StartClient("default");
  TestForm form(3000, 3000);
  form.Show();
  for (const win::Hwnd window : {FindChatRoom(), form.hwnd()}) {
    ASSERT_EQ(win::IsWindowVisible(window), 1);
    HideWindow(window);
    EXPECT_EQ(win::IsWindowVisible(window), 0);
    HideWindow(window);
    EXPECT_EQ(win::IsWindowVisible(window), 0);
    UnhideWindow(window);
    EXPECT_EQ(win::IsWindowVisible(window), 1);
  }
  HideWindow(0);
  UnhideWindow(0);
}

TEST_F(Primitives, PostCloseClosesOnlyWhenTheOwnerGetsItsTurn) {
  StartClient("default");
  const win::Hwnd room = FindChatRoom();
  PostClose(room);
  EXPECT_EQ(win::IsWindow(room), 1);
  win::sim::GiveOtherThreadsATurn();
  EXPECT_EQ(win::IsWindow(room), 0);
  EXPECT_EQ(FindChatRoom(), 0u);

  // Another form stays open, so the application does not end with it.
  TestForm keeper(3000, 3000);
  keeper.Show();
  TestForm form(3000, 3000);
  form.Show();
  PostClose(form.hwnd());
  EXPECT_TRUE(form.IsLoaded());
  forms::DoEvents();
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_TRUE(keeper.IsLoaded());
  PostClose(0);
}

// ------------------------------------------------------------ the forms

TEST_F(Primitives, DragFormHandsTheFormToTheMoveLoop) {
  auto form = ShownForm(3000, 3000);
  form->SetLeft(1500);
  form->SetTop(1500);
  Spy(form->hwnd());
  win::SetCursorPos(110, 110);
  win::SetCapture(form->Label1.hwnd());  // the button went down on the label

  DragForm(*form);
  ASSERT_EQ(g_systemCommands.size(), 1u);
  EXPECT_EQ(g_systemCommands[0].wParam, 0xFFFFF012u);
  EXPECT_NE(g_systemCommands[0].lParam, 0);
  EXPECT_EQ(g_systemCommands[0].cell, 0);
  EXPECT_EQ(win::sim::MovingWindow(), form->hwnd());

  // The mouse moves 30 px right and 12 down: so does the form, and the
  // form's position says so.
  win::SetCursorPos(140, 122);
  EXPECT_EQ(form->Left(), 1500 + 450);
  EXPECT_EQ(form->Top(), 1500 + 180);
  win::sim::ReleaseMouseButton();
  win::SetCursorPos(300, 300);
  EXPECT_EQ(form->Left(), 1500 + 450);
  EXPECT_EQ(form->Top(), 1500 + 180);

  // A slide goes on from where the drag left the form.
  SlideFormDown(*form);
  EXPECT_EQ(form->Top(), 7380);
}

TEST_F(Primitives, TheWindowSystemReadsTheLow16BitsOfTheMoveCommand) {
  struct Case {
    win::WParam wParam;
    bool moves;
  };
  for (const Case& c : {Case{0xFFFFF012u, true}, Case{0xF012u, true}, Case{0xABCDF010u, true},
                        Case{0xFFFF0012u, false}, Case{0x0000F002u, false}}) {
    calls::SendWithZeroCell16(recorder_, win::WM_SYSCOMMAND, c.wParam);
    EXPECT_EQ(win::sim::MovingWindow() == recorder_, c.moves) << std::hex << c.wParam;
    win::sim::ReleaseMouseButton();
  }
}

TEST_F(Primitives, MakeTopMostAndBackKeepPlaceAndSize) {
  auto form = ShownForm(3000, 2000);
  form->SetLeft(2250.5);
  win::Rect before;
  win::GetWindowRect(form->hwnd(), &before);
  ASSERT_FALSE(win::sim::IsTopMost(form->hwnd()));

  MakeTopMost(*form);
  EXPECT_TRUE(win::sim::IsTopMost(form->hwnd()));
  MakeNotTopMost(*form);
  EXPECT_FALSE(win::sim::IsTopMost(form->hwnd()));

  win::Rect after;
  win::GetWindowRect(form->hwnd(), &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(form->Left(), 2250.5);
}

enum class Way { Down, Up, Left, Right };

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

struct SlidesCase {
  const char* name;
  Way way;
  double start;  // top or left, in twips
  double width;  // the form's outer width
  std::int32_t screenPixels;
  int steps;
  double end;
};

const SlidesCase kSlidesCases[] = {
    {"down from 7100: once", Way::Down, 7100, 3000, 800, 1, 7400},
    {"down from 100", Way::Down, 100, 3000, 800, 24, 7300},
    {"down from 6899.9: 7199 is not past 7200", Way::Down, 6899.9, 3000, 800, 2, 7499},
    {"down from below the line: still one step", Way::Down, 9000, 3000, 800, 1, 9300},
    {"down from a place no step moves: one step", Way::Down, kMinusInfinity, 3000, 800, 1,
     kMinusInfinity},
    {"up, 2010 wide: -2000 is not below -2010", Way::Up, 1000, 2010, 800, 11, -2300},
    {"up, 1995 wide: stops at -2000", Way::Up, 1000, 1995, 800, 10, -2000},
    {"up from -0.5: rounded down to -1", Way::Up, -0.5, 2010, 800, 7, -2101},
    {"up from beyond the edge: still one step", Way::Up, -2500, 2010, 800, 1, -2800},
    {"left, 2010 wide", Way::Left, 1000, 2010, 800, 11, -2300},
    {"left, 3000 wide, from 0.25", Way::Left, 0.25, 3000, 800, 11, -3300},
    {"right, 800 px screen", Way::Right, 100, 3000, 800, 40, 12100},
    {"right, 640 px screen: 9600 is not past 9600", Way::Right, 9300, 3000, 640, 2, 9900},
    // Steps that land exactly on the line are not past it.
    {"down from 6900: 7200 is not past 7200", Way::Down, 6900, 3000, 800, 2, 7500},
    {"down from 6900.5: the same", Way::Down, 6900.5, 3000, 800, 2, 7500},
    {"up, 2100 wide: -2100 is not below -2100", Way::Up, 900, 2100, 800, 11, -2400},
    {"left, 3000 wide, from 0: -3000 is not below -3000", Way::Left, 0, 3000, 800, 11, -3300},
    {"right, 800 px screen: 12000 is not past 12000", Way::Right, 11700, 3000, 800, 2, 12300},
};

class Slides : public Primitives, public ::testing::WithParamInterface<SlidesCase> {};

TEST_P(Slides, StepUntilPastTheirEdge) {
  const SlidesCase& c = GetParam();
  SCOPED_TRACE(c.name);
  win::sim::SetScreenSize(c.screenPixels, 600);
  auto form = ShownForm(c.width, 4005);
  ASSERT_EQ(form->Width(), c.width);
  const bool vertical = c.way == Way::Down || c.way == Way::Up;
  if (vertical) {
    form->SetTop(c.start);
  } else {
    form->SetLeft(c.start);
  }
  const double across = vertical ? form->Left() : form->Top();
  Spy(form->hwnd());
  switch (c.way) {
    case Way::Down: SlideFormDown(*form); break;
    case Way::Up: SlideFormUp(*form); break;
    case Way::Left: SlideFormLeft(*form); break;
    case Way::Right: SlideFormRight(*form); break;
  }
  EXPECT_EQ(g_formMoves, c.steps);
  EXPECT_EQ(vertical ? form->Top() : form->Left(), c.end);
  EXPECT_EQ(vertical ? form->Left() : form->Top(), across);
}

INSTANTIATE_TEST_SUITE_P(Primitives, Slides, ::testing::ValuesIn(kSlidesCases), ByCaseName());

TEST_F(Primitives, SlidesHandleEventsBeforeEveryStep) {
  auto form = ShownForm(3000, 3000);
  form->SetTop(100);
  Spy(form->hwnd());
  std::vector<double> seenAt;  // the form's top when each event ran
  g_onUser = [&] { seenAt.push_back(form->Top()); };
  form->Label1.Click = [&] { seenAt.push_back(form->Top()); };
  // Posted before the slide: handled before its first step.
  win::PostMessageA(recorder_, win::WM_USER, 0, 0);
  // A click that arrives during the third step: handled before the fourth.
  g_onFormMove = [&] {
    if (g_formMoves == 3) Click(form->Label1.hwnd());
  };

  SlideFormDown(*form);
  EXPECT_EQ(form->Top(), 7300);
  EXPECT_EQ(seenAt, (std::vector<double>{100, 1000}));
}

// The steps follow each other at once: a slide across a wide screen costs
// no idle waits (which the virtual clock would count).
TEST_F(Primitives, SlidesDoNotWaitBetweenSteps) {
  win::sim::SetScreenSize(1920, 1080);
  auto form = ShownForm(3000, 3000);
  form->SetLeft(0);
  const std::uint64_t before = win::sim::NowMs();
  SlideFormRight(*form);
  EXPECT_GT(form->Left(), forms::ScreenWidthTwips());
  EXPECT_LT(win::sim::NowMs() - before, forms::kIdleWaitMs);
  form->SetTop(100);
  SlideFormDown(*form);
  EXPECT_LT(win::sim::NowMs() - before, forms::kIdleWaitMs);
}

}  // namespace
}  // namespace tolvenar::testing
