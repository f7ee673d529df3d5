#include "app/Form1.h"

#include <cstdint>
#include <string>

#include "app/Form2.h"
#include "client/client.h"
#include "text/decimal.h"

namespace tolvenar {
namespace {

// Shown on every decorated line: "(`·±÷» " and the bullet "•".
constexpr char16_t kPrefix[] = u"(`\u00B7\u00B1\u00F7\u00BB ";
constexpr char16_t kBullet[] = u"\u2022";

std::u16string Decorated(const std::u16string& tail) {
  return std::u16string(kPrefix) + u"Tolvenar Idle " + kBullet + u" nolk " + kBullet + tail;
}

const forms::Color kBlue{0, 0, 255};
const forms::Color kSilver{192, 192, 192};
const forms::LabelStyle kButtonLabel{kBlue, kSilver};
const forms::LabelStyle kCounterLabel{kBlue, {0, 0, 0}};

forms::FormSettings MainWindowSettings() {
  forms::FormSettings settings;
  settings.caption = u"Tolvenar Idle";
  settings.clientArea = {1272, 1236, 2160, 660};
  settings.border = forms::Border::FixedSingle;
  settings.controlBox = true;
  settings.minButton = false;
  settings.maxButton = false;
  settings.back = &kBlue;
  return settings;
}

// The counter's caption as a number: its leading decimal digits, 0 when
// it holds none.
std::int64_t CounterValue(const std::u16string& caption) {
  std::int64_t value = 0;
  for (char16_t c : caption) {
    // The limit keeps value * 10 + 9 within INT64_MAX and leaves room for the tick's + 1. A
    // caption of 12a gives 12.
    if (c < u'0' || c > u'9' || value > (INT64_MAX - 9) / 10) break;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

std::u16string LoadedLine() { return Decorated(u" [Loaded]"); }
std::u16string UnloadedLine() { return Decorated(u" [Unloaded]"); }
std::u16string ActivatedLine() { return Decorated(u"[activated]"); }
std::u16string DeactivatedLine() { return Decorated(u" [deactivated]"); }

std::u16string IdleLine1(const std::u16string& screenName, const std::u16string& minutes,
                         const std::u16string& reason) {
  return u"Tolvenar Idle " + std::u16string(kBullet) + u" nolk  [" + screenName + u"]-->idle for " +
         minutes + u"minute/s  - reason: " + reason;
}

std::u16string IdleLine2(const std::u16string& screenName, const std::u16string& minutes) {
  return u"[" + screenName + u"]-->idle for " + minutes + u"minute/s";
}

std::u16string IdleLine3(const std::u16string& reason) { return u"reason idle: " + reason; }

Form1::Form1(Form2& about)
    : forms::Form(MainWindowSettings()),
      Timer1(*this, 999, false),
      Text1(*this, {0, 0, 2172, 408}),
      Label1(*this, {120, 480, 372, 252}, u"Start", kButtonLabel),
      Label2(*this, {840, 480, 372, 252}, u"Stop", kButtonLabel),
      Label5(*this, {1440, 480, 492, 252}, u"About", kButtonLabel),
      Label4(*this, {1080, 1800, 972, 252}, u"0", kCounterLabel),
      Label3(*this, {2520, 1800, 252, 252}, u"Exit", kButtonLabel),
      about_(about) {
  // The handlers capture this, so the form has to stay at one address while its controls can call
  // them.
  Timer1.Tick = [this] { Timer1_Timer(); };
  Label1.Click = [this] { Label1_Click(); };
  Label2.Click = [this] { Label2_Click(); };
  Label3.Click = [this] { Label3_Click(); };
  Label5.Click = [this] { Label5_Click(); };
}

void Form1::OnLoad() {
  std::u16string line = LoadedLine();
  SendChat(line);
}

void Form1::OnUnload() {
  std::u16string line = UnloadedLine();
  SendChat(line);
}

void Form1::Label1_Click() {
  Timer1.SetEnabled(true);
  std::u16string line = ActivatedLine();
  SendChat(line);
}

// The counter keeps its value, so a later Start counts on from there. A tick already waiting
// checks only whether the window is loaded, so it still posts its lines.
void Form1::Label2_Click() {
  Timer1.SetEnabled(false);
  std::u16string line = DeactivatedLine();
  SendChat(line);
}

// Unloading posts the unloaded line, and Exit posts it once more.
void Form1::Label3_Click() {
  Unload();
  std::u16string line = UnloadedLine();
  SendChat(line);
}

void Form1::Label5_Click() { about_.Show(); }

// A tick whose window is closed while it waits ends there: the counter and
// the reason went with the window.
void Form1::Timer1_Timer() {
  Pause(tickPauseSeconds_);
  if (!IsLoaded()) return;
  const std::u16string minutes = Decimal(CounterValue(Label4.Caption()) + 1);
  Label4.SetCaption(minutes);
  // The reason is read here and again for the third line, so an edit made in between shows only in
  // the third.
  std::u16string line1 = IdleLine1(GetScreenName(), minutes, Text1.Text());
  SendChat(line1);
  Pause(1);
  if (!IsLoaded()) return;
  std::u16string line2 = IdleLine2(GetScreenName(), minutes);
  SendChat(line2);
  Pause(1);
  if (!IsLoaded()) return;
  std::u16string line3 = IdleLine3(Text1.Text());
  SendChat(line3);
}

}  // namespace tolvenar
