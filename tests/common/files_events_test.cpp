// The list loaders give the application's events their turn before each
// field, so its handlers run while a long list loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/forms/forms.h"
#include "platform/win.h"
#include "tests/common/files_fixture.h"

namespace tolvenar::testing {
namespace {

constexpr win::Uint kAdded = win::WM_USER + 17;

// The box being loaded, made to post itself a message at each entry added;
// its handler writes down how many entries the box held when it ran.
win::WndProc boxProc = nullptr;
win::Uint countMessage = 0;
std::vector<win::LResult> countsSeen;

win::LResult WIN_CALLBACK Watching(win::Hwnd window, win::Uint message, win::WParam wParam,
                                   win::LParam lParam) {
  if (message == kAdded) {
    countsSeen.push_back(win::SendMessageA(window, countMessage, 0, 0));
    return 0;
  }
  const win::LResult result = win::CallWindowProcA(boxProc, window, message, wParam, lParam);
  if (message == win::LB_ADDSTRING || message == win::CB_ADDSTRING) {
    win::PostMessageA(window, kAdded, 0, 0);
  }
  return result;
}

class LoaderEvents : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    form_.Show();
    ASSERT_TRUE(form_.IsLoaded());
    countsSeen.clear();
  }
  void TearDown() override {
    form_.Unload();
    FilesTest::TearDown();
  }
  void Watch(win::Hwnd box, win::Uint getCount) {
    countMessage = getCount;
    boxProc = reinterpret_cast<win::WndProc>(win::GetWindowLongPtrA(box, win::GWLP_WNDPROC));
    win::SetWindowLongPtrA(box, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(&Watching));
  }
  // Handles what the last entry left queued, as the application's loop
  // would next.
  void HandleTheRest() {
    win::Msg msg;
    while (win::PeekMessageA(&msg, 0, 0, 0, win::PM_REMOVE) != 0) win::DispatchMessageA(&msg);
  }
  TestForm form_;
};

TEST_F(LoaderEvents, HandlersRunBeforeEachFieldWhileTheBoxFills) {
  struct Case {
    const char* name;
    std::string bytes;
    std::function<win::Hwnd(TestForm&)> box;
    win::Uint getCount;
    std::function<void(TestForm&, const std::u16string&)> load;
  };
  const std::vector<Case> cases = {
      {"LoadList", "a\r\nb\r\nc\r\n", [](TestForm& f) { return f.list.hwnd(); }, win::LB_GETCOUNT,
       [](TestForm& f, const std::u16string& file) { LoadList(file, f.list); }},
      {"LoadCombo", "a,b,c\r\n", [](TestForm& f) { return f.combo.hwnd(); }, win::CB_GETCOUNT,
       [](TestForm& f, const std::u16string& file) { LoadCombo(file, f.combo); }},
      {"LoadListPair", "a*x\r\nb*y\r\nc*z\r\n", [](TestForm& f) { return f.second.hwnd(); },
       win::LB_GETCOUNT,
       [](TestForm& f, const std::u16string& file) { LoadListPair(file, f.list, f.second); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    countsSeen.clear();
    const std::string name = std::string(c.name) + ".txt";
    PutFile(At(name), c.bytes);
    const win::Hwnd box = c.box(form_);
    Watch(box, c.getCount);
    c.load(form_, PathText(name));
    // The handler ran before the second and the third field: the news of
    // the first and second entries, and nothing yet of the one to come.
    EXPECT_EQ(countsSeen, (std::vector<win::LResult>{1, 2}));
    HandleTheRest();
    EXPECT_EQ(countsSeen, (std::vector<win::LResult>{1, 2, 3}));
    win::SetWindowLongPtrA(box, win::GWLP_WNDPROC, reinterpret_cast<win::LParam>(boxProc));
  }
}

}  // namespace
}  // namespace tolvenar::testing
