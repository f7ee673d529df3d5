// The messages each operation of the access core sends, in order, from the
// call record: what the window gets, not only what comes back.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "client/calls.h"
#include "client/client.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "tests/sim/fixture.h"
#include "tests/support/case_names.h"

namespace tolvenar::testing {
namespace {

using MessageTables = SimDesktop;
using Lines = std::vector<std::string>;

// The recorded calls of `routines` (all when empty), one line each.
Lines Recorded(const std::vector<std::string>& routines = {}) {
  Lines lines;
  for (const auto& call : win::sim::RecordedCalls()) {
    bool wanted = routines.empty();
    for (const auto& routine : routines) wanted = wanted || call.routine == routine;
    if (wanted) lines.push_back(win::sim::Describe(call));
  }
  return lines;
}

template <class Operation>
Lines Record(Operation operation, const std::vector<std::string>& routines = {}) {
  win::sim::StartCallRecord();
  operation();
  win::sim::StopCallRecord();
  return Recorded(routines);
}

class Form : public forms::Form {
 public:
  Form() : forms::Form(Settings()) {}
  forms::TextBox Text1{*this, {0, 0, 1200, 300}};

 private:
  static forms::FormSettings Settings() {
    forms::FormSettings settings;
    settings.caption = u"Tables";
    settings.clientArea = forms::Bounds{1500, 1500, 3000, 2000};
    return settings;
  }
};

// The input is the room's second RICHCNTL: after one line the display
// holds text and the input none, so the two are told apart by caption.
TEST_F(MessageTables, SendChatSetsTheInputsTextThenTypesAPlainReturn) {
  StartClient("default");
  std::u16string first = u"one";
  SendChat(first);
  std::u16string text = u"caf\u00E9";
  const Lines sent = Record([&] { SendChat(text); }, {"SendMessageA", "PostMessageA"});
  EXPECT_EQ(sent, (Lines{
                      "SendMessageA RICHCNTL \"\" WM_SETTEXT 0 text \"caf\xE9\"",
                      "SendMessageA RICHCNTL \"caf\xE9\" WM_CHAR 13 0",
                  }));
  const win::Hwnd input = calls::NthChild(FindChatRoom(), "RICHCNTL", 2);
  for (const auto& call : win::sim::RecordedCalls()) {
    if (call.routine == "SendMessageA") {
      EXPECT_EQ(call.window, input);
    }
  }
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{"one", "caf\xE9"}));
}

TEST_F(MessageTables, WindowPrimitivesSendTheirMessagesAndNoOthers) {
  StartClient("default");
  const win::Hwnd room = FindChatRoom();
  const win::Hwnd list = calls::Child(room, "_AOL_Listbox");
  const win::Hwnd icon = calls::Child(room, "_AOL_Icon");
  const std::string roomCell = "AOL Child \"Town Square - Lobby 1\"";
  Form form;
  form.Show();
  const std::string formCell = "TolvenarForm \"Tables\"";
  struct Case {
    const char* name;
    std::function<void()> operation;
    Lines expected;
  };
  std::u16string text = u"set";
  const Case cases[] = {
      {"GetText",
       [&] { GetText(room); },
       {"SendMessageA " + roomCell + " WM_GETTEXTLENGTH 0 zero32",
        "SendMessageA " + roomCell + " WM_GETTEXT 22 buffer"}},
      {"GetFirstListItem",
       [&] { GetFirstListItem(list); },
       {"SendMessageA _AOL_Listbox \"\" LB_GETTEXTLEN 0 zero32",
        "SendMessageA _AOL_Listbox \"\" LB_GETTEXT 0 buffer"}},
      {"SetText",
       [&] { SetText(room, text); },
       {"SendMessageA " + roomCell + " WM_SETTEXT 0 text \"set\""}},
      {"PressSpace",
       [&] { PressSpace(icon); },
       {"SendMessageA _AOL_Icon \"Send\" WM_KEYDOWN 32 zero32",
        "SendMessageA _AOL_Icon \"Send\" WM_KEYUP 32 zero32"}},
      {"ClickWindow",
       [&] { ClickWindow(icon); },
       {"SendMessageA _AOL_Icon \"Send\" WM_LBUTTONDOWN 0 zero32",
        "SendMessageA _AOL_Icon \"Send\" WM_LBUTTONUP 0 zero32"}},
      {"UnhideWindow", [&] { UnhideWindow(icon); }, {"ShowWindow _AOL_Icon \"Send\" 5 0"}},
      {"HideWindow", [&] { HideWindow(icon); }, {"ShowWindow _AOL_Icon \"Send\" 0 0"}},
      {"PostClose", [&] { PostClose(0); }, {"PostMessageA  \"\" WM_CLOSE 0 0"}},
      {"DragForm",
       [&] { DragForm(form); },
       {"ReleaseCapture  \"\" 0 0",
        "SendMessageA " + formCell + " WM_SYSCOMMAND 4294963218 zero16"}},
      {"MakeTopMost",
       [&] { MakeTopMost(form); },
       {"SetWindowPos " + formCell + " 4294967295 3 \"0,0,0,0\""}},
      {"MakeNotTopMost",
       [&] { MakeNotTopMost(form); },
       {"SetWindowPos " + formCell + " 4294967294 3 \"0,0,0,0\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines calls = Record(c.operation, {"SendMessageA", "PostMessageA", "ShowWindow",
                                             "ReleaseCapture", "SetWindowPos"});
    EXPECT_EQ(calls, c.expected);
    win::sim::ReleaseMouseButton();
  }
}

const char* const kRoomControls[] = {"RICHCNTL", "_AOL_Listbox", "_AOL_Icon", "_AOL_Static"};

class FindChatRoomPasses : public MessageTables,
                           public ::testing::WithParamInterface<const char*> {};

// A decoy before the room lacks one of the four controls: it is passed
// over, whichever control it lacks.
TEST_P(FindChatRoomPasses, ADecoyWithoutOneOfTheFourControls) {
  const char* const missing = GetParam();
  win::WndClass plain;
  plain.wndProc = win::DefWindowProcA;
  // "MDIClient" is the window system's; its plain children keep the
  // order they are made in.
  for (const char* name :
       {"AOL Frame25", "AOL Child", "RICHCNTL", "_AOL_Listbox", "_AOL_Icon", "_AOL_Static"}) {
    plain.className = name;
    ASSERT_NE(win::RegisterClassA(&plain), 0);
  }
  const auto make = [](const char* cls, const char* caption, win::Hwnd parent) {
    const win::Dword style = parent != 0 ? win::WS_CHILD : 0;
    return win::CreateWindowExA(0, cls, caption, style, 0, 0, 10, 10, parent, 0, nullptr);
  };
  const win::Hwnd frame = make("AOL Frame25", "America  Online", 0);
  const win::Hwnd mdi = make("MDIClient", "", frame);
  const auto child = [&](const char* caption, const char* without) {
    const win::Hwnd window = make("AOL Child", caption, mdi);
    for (const char* control : kRoomControls) {
      if (std::string(control) != without) make(control, "", window);
    }
    return window;
  };
  child("Decoy", missing);
  const win::Hwnd room = child("Room", "");
  EXPECT_EQ(FindChatRoom(), room);
}

INSTANTIATE_TEST_SUITE_P(MessageTables, FindChatRoomPasses, ::testing::ValuesIn(kRoomControls),
                         [](const auto& info) { return "Without" + CaseName(info.param); });

struct PauseStartingCase {
  std::uint64_t startMs;
  std::uint64_t lastsMs;
};

const PauseStartingCase kPauseStartingCases[] = {
    {10'499, 501},   {10'500, 500},   {10'501, 1'499}, {11'499, 501},
    {11'500, 1'500}, {11'501, 1'499}, {12'000, 1'000},
};

class PauseStarting : public MessageTables,
                      public ::testing::WithParamInterface<PauseStartingCase> {};

TEST_P(PauseStarting, RoundsItsStartHalvesToEven) {
  const PauseStartingCase& c = GetParam();
  std::uint64_t lasted = 0;
  At(c.startMs, [&] {
    win::sim::RunOnThread(win::sim::ApplicationThread(), [&] {
      const std::uint64_t before = win::sim::NowMs();
      Pause(1);
      lasted = win::sim::NowMs() - before;
    });
  });
  win::sim::RunUntil(c.startMs + 5'000);
  EXPECT_EQ(lasted, c.lastsMs) << "start " << c.startMs;
}

INSTANTIATE_TEST_SUITE_P(MessageTables, PauseStarting, ::testing::ValuesIn(kPauseStartingCases),
                         [](const auto& info) {
                           return "At" + std::to_string(info.param.startMs) + "ms";
                         });

}  // namespace
}  // namespace tolvenar::testing
