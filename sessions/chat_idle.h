// The chat room beside Tolvenar Idle, played in the application's own
// process on either backend: the About window's list filled from the
// room's members, a member's check box clicked by name, and a text
// scrolled into the room while a tick of Tolvenar Idle lands between its
// lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/Form2.h"
#include "chat/chat.h"
#include "client/client.h"
#include "platform/ansi.h"
#include "platform/forms/forms.h"
#include "platform/win.h"
#include "tests/support/form.h"

namespace chat_idle {

constexpr char kClient[] = "default";
constexpr char kScreenName[] = "TolvenarTester";
constexpr char16_t kScrolled[] = u"the first line\r\nthe second line\r\nok";

// Waits until the clock's second is 0.6 s old. The first line's pause then
// lasts from x.6 to x + 2 and Timer1's first tick, 999 ms after Start,
// falls well inside it; the second line's pause has none.
inline void AlignToTheSecond() {
  const std::uint64_t intoSecond = win::GetTickCount64() % 1000;
  win::Sleep(static_cast<win::Dword>((1600 - intoSecond) % 1000));
}

// Runs the session; gives the About window's list as "[entry]..." after its
// three lines. The tick's minute is what the session waits on; with real
// time a shorter one (still well past the stopper's 3 s) keeps the same
// order of lines.
inline std::string Play(std::int32_t tickPauseSeconds = 60) {
  tolvenar::Form2 about;
  tolvenar::Form1 form(about);
  form.SetTickPauseSeconds(tickPauseSeconds);
  form.Show();
  about.Show();
  tolvenar::ListChatMembers(about.List1, 0);
  const std::string members = tolvenar::testing::Entries(about.List1, 3);
  tolvenar::ClickMemberCheckboxByName(u"practice pal");
  // The client closes the member window in its own time.
  for (int i = 0; i < 200 && tolvenar::FindMemberWindow() != 0; ++i) forms::DoEvents();

  form.Text1.SetText(u"lunch");
  // Stops the idle lines from inside the first tick's minute, so that one
  // tick is all the session waits for.
  forms::Timer stopper(about, 3000, false);
  stopper.Tick = [&] {
    stopper.SetEnabled(false);
    form.Label2_Click();
  };
  AlignToTheSecond();
  form.Label1_Click();
  stopper.SetEnabled(true);
  tolvenar::ScrollText(kScrolled);
  form.Unload();
  about.Unload();
  return members;
}

inline std::string Chat(const std::u16string& line) {
  return "chat|Town Square - Lobby 1|" + ansi::FromUtf16(line);
}

inline std::vector<std::string> ExpectedTranscript() {
  return {Chat(tolvenar::LoadedLine()),
          "member|Practice Pal|opened",
          "checkbox|Practice Pal|checked",
          "checkbox|Practice Pal|cleared",
          "member|Practice Pal|closed",
          Chat(tolvenar::ActivatedLine()),
          Chat(u"the first line"),
          Chat(tolvenar::DeactivatedLine()),
          Chat(tolvenar::IdleLine1(u"TolvenarTester", u"1", u"lunch")),
          Chat(tolvenar::IdleLine2(u"TolvenarTester", u"1")),
          Chat(tolvenar::IdleLine3(u"lunch")),
          Chat(u"the second line"),
          Chat(tolvenar::UnloadedLine())};
}

constexpr char kExpectedMembers[] = "[Guide Tolvenar][Practice Pal]";

}  // namespace chat_idle
