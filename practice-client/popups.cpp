// The practice client's toolbar popup menus and the windows they open:
// member profiles, mail preferences and parental controls.
//
// A toolbar icon's click opens its menu with TrackPopupMenu, owned by the
// frame. The chosen entry reaches the frame as a posted WM_COMMAND on both
// backends (after the window system's menu loop on Windows, from the
// simulated desktop's modeless menu on Linux), so what an entry does runs
// outside TrackPopupMenu either way.
#include <iterator>
#include <map>

#include "practice-client/core.h"

namespace practice {
namespace {

constexpr char kParentalLink[] = "aol://4344:1580.prntcon.12263709.564517913";

enum class Action { None, ProfileRequest, Preferences, ParentalControls };

struct Entry {
  Entry(const char* entryText, Action entryAction = Action::None, std::vector<Entry> entries = {})
      : text(entryText), action(entryAction), submenu(std::move(entries)) {}
  const char* text;  // nullptr: a separator
  Action action;
  std::vector<Entry> submenu;
};

struct ToolbarPopup {
  int icon;
  std::vector<Entry> entries;
};

const std::vector<ToolbarPopup>& ToolbarPopups() {
  static const std::vector<ToolbarPopup> popups = {
      {3,
       {{"Read Mail"},
        {"Write Mail"},
        {nullptr},
        {"Old Mail"},
        {"Sent Mail"},
        {"Address Book"},
        {nullptr},
        {"Mail Extras", Action::None, {{"Stationery"}, {"Mail Signatures"}}}}},
      {6,
       {{"Screen Names"},
        {"Passwords"},
        {nullptr},
        {"Preferences", Action::Preferences},
        {"Parental Controls", Action::ParentalControls},
        {"Customize Toolbar"}}},
      {10,
       {{"Buddy List"},
        {"Instant Message"},
        {"Locate Member Online"},
        {nullptr},
        {"Get a Member's Profile", Action::ProfileRequest},
        {nullptr},
        {"Member Directory"}}},
  };
  return popups;
}

struct Command {
  std::string icon;  // the toolbar icon's caption
  std::string text;
  Action action = Action::None;
};

struct PopupState {
  std::map<int, win::Hmenu> menus;  // by toolbar icon
  std::map<win::Uint, Command> commands;
  win::Uint nextCommand = 0x6100;  // clear of the menu bar's identifiers
  // Each preferences window counts its own mail icon clicks and opens its
  // own mail preferences; each parental controls window gives its own
  // answer, one at a time.
  std::map<win::Hwnd, int> mailClicks;
  std::map<win::Hwnd, win::Hwnd> mailPreferences;
  std::map<win::Hwnd, bool> parentalAnswerPending;
  std::map<win::Hwnd, win::Hwnd> parentalAnswers;
};

PopupState& State() {
  static PopupState state;
  return state;
}

const PopupScenario& Settings() { return core::CurrentScenario().popups; }

win::Hmenu BuildMenu(const std::string& icon, const std::vector<Entry>& entries) {
  auto& state = State();
  const win::Hmenu menu = win::CreatePopupMenu();
  for (const Entry& entry : entries) {
    if (entry.text == nullptr) {
      win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
    } else if (!entry.submenu.empty()) {
      win::AppendMenuA(menu, win::MF_POPUP, BuildMenu(icon, entry.submenu), entry.text);
    } else {
      const win::Uint id = state.nextCommand++;
      state.commands[id] = Command{icon, entry.text, entry.action};
      win::AppendMenuA(menu, win::MF_STRING, id, entry.text);
    }
  }
  return menu;
}

// An "AOL Child" of that caption, if the client shows one.
win::Hwnd OpenChild(const char* caption) {
  return win::FindWindowExA(core::Mdi(), 0, "AOL Child", caption);
}

// Whether the client brings an open window of this caption forward in
// place of opening another (as the scenario says): true when it did.
bool BroughtForward(const char* caption) {
  if (!Settings().bringsOpenWindowForward) return false;
  const win::Hwnd open = OpenChild(caption);
  if (open == 0) return false;
  win::SetWindowPos(open, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  return true;
}

// A click that comes while the window system still tracks the last menu
// (its loop can outlast the menu's window) opens its menu once that ends:
// the window system refuses a second menu meanwhile.
constexpr int kMenuRetries = 100;
constexpr std::uint32_t kMenuRetryMs = 50;

void OpenMenu(int icon, int retries = kMenuRetries) {
  const auto& menus = State().menus;
  const auto it = menus.find(icon);
  if (it == menus.end()) return;
  win::Rect at;
  win::GetWindowRect(core::ToolbarIcon(icon), &at);
  if (win::TrackPopupMenu(it->second, win::TPM_LEFTALIGN, at.left, at.bottom, 0, Frame(),
                          nullptr) == 0 &&
      retries > 0) {
    core::After(kMenuRetryMs, [icon, retries] { OpenMenu(icon, retries - 1); });
  }
}

// ------------------------------------------------------- member profiles
void AnswerProfileRequest(const std::string& name) {
  const auto& profiles = Settings().profiles;
  for (const auto& [member, profile] : profiles) {
    if (member != name) continue;
    // Captioned once its view is in: the library reads the view in the
    // pass that first finds the window by its caption.
    const std::uint32_t fillDelay = Settings().profileFillDelayMs;
    const auto makeView = [fillDelay, text = profile](win::Hwnd window) {
      return core::Make("_AOL_View", fillDelay == 0 ? text.c_str() : "", core::kChild,
                        {4, 4, 410, 240}, window);
    };
    if (const std::uint32_t later = Settings().viewAfterCaptionMs; later != 0) {
      // The other order: captioned first, its view in its own time.
      const win::Hwnd window = core::MakeChildWindow("Member Profile");
      core::After(later, [window, makeView] {
        if (win::IsWindow(window)) makeView(window);
      });
      return;
    }
    const win::Hwnd window = core::MakeChildWindow("");
    const win::Hwnd view = makeView(window);
    win::SetWindowTextA(window, "Member Profile");
    if (Settings().profileWithDialog) {
      core::ShowMessageDialog({"Your profile request could not be completed."}, {"OK"});
    }
    if (fillDelay != 0) {
      core::After(fillDelay, [view, text = profile] {
        if (win::IsWindow(view)) win::SetWindowTextA(view, text.c_str());
      });
    }
    return;
  }
  core::ShowMessageDialog({name + " is not a member, or has no profile."}, {"OK"});
}

void OpenProfileRequest() {
  if (BroughtForward("Get a Member's Profile")) return;
  const win::Hwnd window = core::MakeChildWindow("Get a Member's Profile");
  core::Make("_AOL_Static", "Screen name of the member:", core::kChild, {8, 8, 300, 26}, window);
  const win::Hwnd entry =
      core::Make("_AOL_Edit", "", core::kChild | win::WS_BORDER | win::ES_AUTOHSCROLL,
                 {8, 30, 300, 54}, window);
  core::MakeIcon(window, "OK", {310, 30, 370, 54}, [entry] {
    const std::string name = core::WindowText(entry);
    core::Record("profile", "Get a Member's Profile", name);
    core::After(Settings().answerDelayMs, [name] { AnswerProfileRequest(name); });
  });
}

// ------------------------------------------------------ mail preferences
void ShowMailPreferences(win::Hwnd preferences) {
  win::Hwnd& open = State().mailPreferences[preferences];
  if (open != 0 && win::IsWindow(open)) return;
  const win::Hwnd modal =
      core::Make("_AOL_Modal", "Mail Preferences",
                 win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE, {300, 200, 720, 460}, 0);
  open = modal;
  const char* captions[] = {"Confirm mail after it has been sent",
                            "Close mail after it has been sent",
                            "Confirm when mail is kept as new",
                            "Show addresses as links",
                            "Use white mail headers",
                            "Keep mail I send in my filing cabinet"};
  std::vector<win::Hwnd> boxes;
  std::int32_t top = 8;
  const auto& states = Settings().mailBoxes;
  // The confirm icon comes first among the window's icons.
  const win::Hwnd confirm = core::MakeIcon(modal, "OK", {320, 200, 400, 224});
  for (std::size_t i = 0; i < std::size(captions); ++i) {
    const win::Hwnd box =
        core::Make("_AOL_Checkbox", captions[i], core::kChild, {8, top, 300, top + 22}, modal);
    win::SendMessageA(box, win::BM_SETCHECK,
                      static_cast<win::WParam>(i < states.size() ? states[i] : 0), 0);
    boxes.push_back(box);
    top += 26;
  }
  core::MakeIcon(modal, "Cancel", {320, 170, 400, 194}, [modal] { win::DestroyWindow(modal); });
  core::OnClick(confirm, [modal, boxes] {
    std::string states;
    for (win::Hwnd box : boxes) {
      if (!states.empty()) states += ' ';
      states +=
          std::to_string(static_cast<std::int32_t>(win::SendMessageA(box, win::BM_GETCHECK, 0, 0)));
    }
    core::Record("mail preferences", "Mail Preferences", states);
    win::DestroyWindow(modal);
  });
}

void MakePreferenceIcons(win::Hwnd window);

void OpenPreferences() {
  if (BroughtForward("Preferences")) return;
  const win::Hwnd window = core::MakeChildWindow("Preferences");
  // Usually the icons come before the captioned statics the library waits
  // for, so another process that sees the statics finds the icons too; a
  // scenario can have them come after, in the client's own time.
  const std::uint32_t iconsLater = Settings().iconsAfterStaticsMs;
  if (iconsLater == 0) MakePreferenceIcons(window);
  std::int32_t top = 8;
  for (const std::string& section : Settings().preferenceSections) {
    core::Make("_AOL_Static", section.c_str(), core::kChild, {60, top, 200, top + 20}, window);
    top += 40;
  }
  if (iconsLater != 0) {
    core::After(iconsLater, [window] {
      if (win::IsWindow(window)) MakePreferenceIcons(window);
    });
  }
}

void MakePreferenceIcons(win::Hwnd window) {
  const char* icons[] = {"General", "Toolbar", "Mail", "Font", "Marketing"};
  std::int32_t top = 8;
  for (const char* caption : icons) {
    const win::Hwnd icon = core::MakeIcon(window, caption, {8, top, 40, top + 32});
    // The third icon opens the mail preferences.
    if (std::string(caption) == "Mail") {
      core::OnClick(icon, [window] {
        if (++State().mailClicks[window] >= Settings().mailClicksToOpen) {
          ShowMailPreferences(window);
        }
      });
    }
    top += 40;
  }
}

// ----------------------------------------------------- parental controls
void ShowParentalAnswer(win::Hwnd controls) {
  State().parentalAnswerPending[controls] = false;
  if (!win::IsWindow(controls)) return;
  const win::Hwnd modal =
      core::Make("_AOL_Modal", "Parental Controls",
                 win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE, {300, 200, 700, 400}, 0);
  State().parentalAnswers[controls] = modal;
  core::Make("_AOL_Static", Settings().parentalHeading.c_str(), core::kChild, {8, 8, 390, 48},
             modal);
  core::MakeIcon(modal, "OK", {300, 150, 380, 174}, [modal] { win::DestroyWindow(modal); });
}

void OpenParentalControls() {
  if (BroughtForward("Parental Controls")) return;
  const win::Hwnd window = core::MakeChildWindow("Parental Controls");
  core::MakeIcon(window, "Set Parental Controls", {8, 8, 200, 40}, [window] {
    // One answer at a time: further clicks wait for it.
    auto& state = State();
    const win::Hwnd answer = state.parentalAnswers[window];
    if (state.parentalAnswerPending[window] || (answer != 0 && win::IsWindow(answer))) {
      return;
    }
    state.parentalAnswerPending[window] = true;
    core::After(Settings().answerDelayMs, [window] { ShowParentalAnswer(window); });
  });
  core::Make("_AOL_Static",
             "Parental Controls let you choose what each "
             "screen name can reach.",
             core::kChild, {8, 50, 410, 70}, window);
}

void RunAction(Action action) {
  const std::uint32_t delay = Settings().windowDelayMs;
  switch (action) {
    case Action::ProfileRequest: core::After(delay, OpenProfileRequest); break;
    case Action::Preferences: core::After(delay, OpenPreferences); break;
    case Action::ParentalControls: core::After(delay, OpenParentalControls); break;
    case Action::None: break;
  }
}

}  // namespace

namespace area {

void StartPopups(const Scenario& /*scenario*/) {
  auto& state = State();
  for (const auto& [icon, menu] : state.menus) win::DestroyMenu(menu);
  state = PopupState{};
  for (const ToolbarPopup& popup : ToolbarPopups()) {
    const int icon = popup.icon;
    state.menus[icon] = BuildMenu(core::WindowText(core::ToolbarIcon(icon)), popup.entries);
    core::OnToolbarIcon(icon, [icon] { OpenMenu(icon); });
  }
  core::OnFrameCommand([](win::WParam wParam) {
    const auto& commands = State().commands;
    const auto it = commands.find(static_cast<win::Uint>(wParam & 0xFFFF));
    if (it == commands.end()) return false;
    const Command command = it->second;
    core::Record("menu", command.icon, command.text);
    RunAction(command.action);
    return true;
  });
  core::OnKeyword([](const std::string& keyword) {
    if (keyword != kParentalLink) return false;
    core::After(Settings().windowDelayMs, OpenParentalControls);
    return true;
  });
}

bool NamedPopups(const std::string& name, Scenario& scenario) {
  using Change = void (*)(PopupScenario&);
  static const std::map<std::string, Change> named = {
      {"profile-filled-later", [](PopupScenario& p) { p.profileFillDelayMs = 2'000; }},
      {"mail-preferences-third-click", [](PopupScenario& p) { p.mailClicksToOpen = 3; }},
      {"preferences-without-marketing",
       [](PopupScenario& p) {
         p.preferenceSections = {"General", "Mail", "Font"};
       }},
      {"two-profiles",
       [](PopupScenario& p) {
         p.profiles.emplace_back("Pat Lee", "Member Name: Pat Lee\r\nLocation: Hilltop");
       }},
      {"preferences-icons-after-statics", [](PopupScenario& p) { p.iconsAfterStaticsMs = 400; }},
      {"profile-view-after-caption", [](PopupScenario& p) { p.viewAfterCaptionMs = 400; }},
      {"profile-with-dialog", [](PopupScenario& p) { p.profileWithDialog = true; }},
      {"open-windows-brought-forward", [](PopupScenario& p) { p.bringsOpenWindowForward = true; }},
      {"parental-two-lines",
       [](PopupScenario& p) { p.parentalHeading = "Set Parental\r\nControls"; }},
      {"parental-line-break",
       [](PopupScenario& p) { p.parentalHeading = "Set Parental Controls\r\n"; }},
      {"parental-other-capitals",
       [](PopupScenario& p) { p.parentalHeading = "Set parental controls"; }},
  };
  const auto it = named.find(name);
  if (it == named.end() || !Scenario::Named("default", scenario)) return false;
  it->second(scenario.popups);
  return true;
}

}  // namespace area
}  // namespace practice
