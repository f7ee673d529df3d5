// The window tree as the real window system walks it: the facts that the
// library's signature walks and the simulated desktop rest on.
#include <cctype>
#include <cstring>
#include <string>

#include "tests/common/test_windows.h"

namespace {

using win32_test::CreateChild;
using win32_test::Walk;

constexpr char kChild[] = "TolvenarTreeChild";
constexpr char kOther[] = "TolvenarTreeOther";

class WindowTree : public ::testing::Test {
 protected:
  // Before any fixture (and its windows) is made.
  static void SetUpTestSuite() {
    win32_test::RegisterClassOnce(kChild);
    win32_test::RegisterClassOnce(kOther);
  }
  void SetUp() override {
    ASSERT_NE(parent_.get(), 0u);
    // Created in this order: alpha, other, beta, empty, alphabet.
    alpha_ = CreateChild(parent_.get(), kChild, "Alpha");
    other_ = CreateChild(parent_.get(), kOther, "Alpha");
    beta_ = CreateChild(parent_.get(), kChild, "beta");
    empty_ = CreateChild(parent_.get(), kChild, "");
    alphabet_ = CreateChild(parent_.get(), kChild, "Alphabet");
    strangerChild_ = CreateChild(stranger_.get(), kChild, "Alpha");
    for (win::Hwnd child : {alpha_, other_, beta_, empty_, alphabet_, strangerChild_}) {
      ASSERT_NE(child, 0u);
    }
  }

  win32_test::TopLevel parent_{kChild, "Tolvenar tree parent"};
  win32_test::TopLevel stranger_{kChild, "Tolvenar tree stranger"};
  win::Hwnd alpha_ = 0, other_ = 0, beta_ = 0, empty_ = 0, alphabet_ = 0;
  win::Hwnd strangerChild_ = 0;
};

TEST_F(WindowTree, ChildrenAreWalkedInCreationOrder) {
  EXPECT_EQ(Walk(parent_.get(), kChild),
            (std::vector<win::Hwnd>{alpha_, beta_, empty_, alphabet_}));
  EXPECT_EQ(Walk(parent_.get(), nullptr),
            (std::vector<win::Hwnd>{alpha_, other_, beta_, empty_, alphabet_}));
}

TEST_F(WindowTree, RaisingAChildMovesItToTheFrontOfTheWalk) {
  ASSERT_TRUE(win::SetWindowPos(beta_, win::HWND_TOP, 0, 0, 0, 0,
                                win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE));
  EXPECT_EQ(Walk(parent_.get(), kChild),
            (std::vector<win::Hwnd>{beta_, alpha_, empty_, alphabet_}));
  // Showing a child does not reorder it.
  win::ShowWindow(alphabet_, win::SW_SHOW);
  EXPECT_EQ(Walk(parent_.get(), kChild),
            (std::vector<win::Hwnd>{beta_, alpha_, empty_, alphabet_}));
}

TEST_F(WindowTree, SearchStartsBehindTheAfterChild) {
  struct Case {
    const char* what;
    win::Hwnd after;
    const char* className;
    win::Hwnd expected;
  };
  const Case cases[] = {
      {"from the first", 0, kChild, alpha_},
      {"after the first", alpha_, kChild, beta_},
      {"after the last", alphabet_, kChild, 0},
      {"after the only child of its class", other_, kOther, 0},
      // An "after" that is not a child of the parent ends the search.
      {"a child of another parent", strangerChild_, kChild, 0},
      {"another top-level window", stranger_.get(), kChild, 0},
      {"the parent itself", parent_.get(), kChild, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::FindWindowExA(parent_.get(), c.after, c.className, nullptr), c.expected)
        << c.what;
  }
}

TEST_F(WindowTree, ClassNamesMatchRegardlessOfCase) {
  for (const char* name : {"TolvenarTreeChild", "TOLVENARTREECHILD", "tolvenartreechild"}) {
    EXPECT_EQ(win::FindWindowExA(parent_.get(), 0, name, nullptr), alpha_) << name;
  }
  EXPECT_EQ(win::FindWindowExA(parent_.get(), 0, "TolvenarTreeChil", nullptr), 0u);
}

// The real window system compares captions without regard to case too, but
// only whole captions: a prefix or an extra character does not match.
TEST_F(WindowTree, CaptionsMatchWholeAndRegardlessOfCase) {
  struct Case {
    const char* caption;
    win::Hwnd expected;
  };
  const Case cases[] = {
      {"Alpha", alpha_}, {"ALPHA", alpha_}, {"alpha", alpha_},       {"BETA", beta_},
      {"Alph", 0},       {"Alpha ", 0},     {"alphabet", alphabet_}, {"", empty_},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::FindWindowExA(parent_.get(), 0, kChild, c.caption), c.expected)
        << '"' << c.caption << '"';
  }
  // No class: the caption alone decides, over every class.
  EXPECT_EQ(Walk(parent_.get(), nullptr, "alpha"), (std::vector<win::Hwnd>{alpha_, other_}));
}

TEST_F(WindowTree, ParentZeroSearchesTheTopLevelWindows) {
  // Other test programs may run beside this one: a caption of our own.
  const std::string caption = "Tolvenar tree parent " + std::to_string(parent_.get());
  ASSERT_TRUE(win::SetWindowTextA(parent_.get(), caption.c_str()));
  std::string shouted = caption;
  for (char& c : shouted) c = static_cast<char>(std::toupper(c));

  EXPECT_EQ(win::FindWindowExA(0, 0, kChild, shouted.c_str()), parent_.get());
  EXPECT_EQ(win::FindWindowA(kChild, caption.c_str()), parent_.get());
  EXPECT_EQ(win::FindWindowA("TOLVENARTREECHILD", caption.c_str()), parent_.get());
  EXPECT_EQ(win::FindWindowA(kChild, "Alphabet"), 0u);  // children are not searched
  EXPECT_EQ(win::GetParent(alpha_), parent_.get());
}

TEST_F(WindowTree, GetWindowTextCopiesAtMostSizeMinusOneCharacters) {
  struct Case {
    int size;
    const char* expected;
  };
  const Case cases[] = {{9, "Alphabet"}, {8, "Alphabe"}, {3, "Al"}, {1, ""}};
  EXPECT_EQ(win::GetWindowTextLengthA(alphabet_), 8);
  for (const Case& c : cases) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    const int copied = win::GetWindowTextA(alphabet_, buffer, c.size);
    EXPECT_EQ(copied, static_cast<int>(std::strlen(c.expected))) << c.size;
    EXPECT_STREQ(buffer, c.expected) << c.size;
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the size " << c.size;
  }
  char untouched[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(win::GetWindowTextA(alphabet_, untouched, 0), 0);
  EXPECT_EQ(untouched[0], 'x');
}

TEST_F(WindowTree, WindowZeroIsIgnored) {
  constexpr win::Uint kProbe = win::WM_USER + 0x3A7D;
  win::Msg msg;
  while (win::PeekMessageA(&msg, 0, kProbe, kProbe, win::PM_REMOVE)) {
  }
  EXPECT_EQ(win::PostMessageA(0, kProbe, 1, 2), 0);
  // The real PostMessage(NULL) would have queued it on this thread.
  EXPECT_EQ(win::PeekMessageA(&msg, 0, kProbe, kProbe, win::PM_REMOVE), 0);

  char text[] = "text";
  EXPECT_EQ(win::SendMessageA(0, win::WM_SETTEXT, 0, reinterpret_cast<win::LParam>(text)), 0);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(win::GetWindowTextA(0, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(win::GetWindowTextLengthA(0), 0);
}

// The practice client registers its own "MDIClient"; under this program it
// replaces the system's class of that name.
TEST(OwnClasses, AnOwnMdiClientShadowsTheSystemClass) {
  win::WndClass system;
  ASSERT_TRUE(win::GetClassInfoA("MDIClient", &system));

  constexpr win::Uint kAsk = win::WM_USER + 1;
  struct Own {
    static win::LResult WIN_CALLBACK Proc(win::Hwnd w, win::Uint m, win::WParam wp,
                                          win::LParam lp) {
      return m == kAsk ? 0x5151 : win::DefWindowProcA(w, m, wp, lp);
    }
  };
  win32_test::RegisterClassOnce("MDIClient", Own::Proc);
  win::WndClass own;
  ASSERT_TRUE(win::GetClassInfoA("mdiclient", &own));
  EXPECT_TRUE(own.wndProc == &Own::Proc);

  win32_test::RegisterClassOnce(kChild);
  win32_test::TopLevel frame(kChild, "Tolvenar frame");
  const win::Hwnd mdi = CreateChild(frame.get(), "MDIClient", "");
  ASSERT_NE(mdi, 0u);
  EXPECT_EQ(win::SendMessageA(mdi, kAsk, 0, 0), 0x5151);
  char name[32] = {};
  EXPECT_EQ(win::GetClassNameA(mdi, name, sizeof name), 9);
  EXPECT_STREQ(name, "MDIClient");
  EXPECT_EQ(win::FindWindowExA(frame.get(), 0, "MDICLIENT", nullptr), mdi);
}

}  // namespace
