// Tolvenar Idle's main window: the member types a reason and clicks Start;
// while started, every tick posts three idle lines into the chat room.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

namespace tolvenar {

class Form2;

class Form1 : public forms::Form {
 public:
  explicit Form1(Form2& about);

  forms::Timer Timer1;
  forms::TextBox Text1;
  forms::Label Label1;  // "Start"
  forms::Label Label2;  // "Stop"
  forms::Label Label5;  // "About"
  forms::Label Label4;  // the minute counter
  forms::Label Label3;  // "Exit"

  // The handlers, as the forms runtime runs them.
  void Label1_Click();
  void Label2_Click();
  void Label3_Click();
  void Label5_Click();
  void Timer1_Timer();

  // The wait of a tick before its lines, a minute. Only a test's own build
  // of the program shortens it; the program itself never calls this.
  void SetTickPauseSeconds(std::int32_t seconds) { tickPauseSeconds_ = seconds; }

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  Form2& about_;
  std::int32_t tickPauseSeconds_ = 60;
};

// The status lines, exactly as they reach the chat room.
std::u16string LoadedLine();
std::u16string UnloadedLine();
std::u16string ActivatedLine();
std::u16string DeactivatedLine();
std::u16string IdleLine1(const std::u16string& screenName, const std::u16string& minutes,
                         const std::u16string& reason);
std::u16string IdleLine2(const std::u16string& screenName, const std::u16string& minutes);
std::u16string IdleLine3(const std::u16string& reason);

}  // namespace tolvenar
