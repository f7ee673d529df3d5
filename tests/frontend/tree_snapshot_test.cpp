// `tolvenar tree` as a window inspector, its snapshots, and their replay
// in the practice client.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "frontend/boxes.h"
#include "frontend/window_reading.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "practice-client/snapshot.h"
#include "snapshot/json.h"
#include "snapshot/snapshot_format.h"
#include "tests/frontend/cases.h"
#include "tests/frontend/fixture.h"

namespace {

using frontend_testing::Practice;
using Outcome = frontend_testing::Run;
using frontend_testing::Replay;
using frontend_testing::TemporaryFile;
using frontend_testing::Wide;

// Binary mode hands the bytes back unchanged, so they can be compared with or parsed as what was
// written. A file that cannot be opened reads as an empty string, without an error of its own.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A tree's text without what differs from one run to the next: handles,
// process and thread IDs.
std::string WithoutIds(const std::string& tree) {
  // With multiline, ^ matches at the start of every line, so only a handle that opens a line goes.
  // The indentation is put back through $1: "  0x0001002A ListBox" becomes "  ListBox".
  // Hexadecimal numbers later in a line, such as style 0x10CF0000, stay and are compared.
  static const std::regex handle("^( *)0x[0-9A-F]{8} ", std::regex::multiline);
  // The leading comma belongs to the pattern, so a property line ends cleanly after the owner once
  // the pair is cut out.
  static const std::regex ids(", process 0x[0-9A-F]{8}, thread 0x[0-9A-F]{8}");
  return std::regex_replace(std::regex_replace(tree, handle, "$1"), ids, "");
}

// The number of the tree line that shows a window, -1 for none: where a
// locator's window sits, whatever its handle.
int LineOf(const std::string& tree, const std::string& handleNumber) {
  // A locator's output is a decimal number and a newline. std::stoul stops at the newline, and
  // throws when the text does not begin with a number. "0\n" is the answer for no window and
  // becomes -1 below.
  const std::uint32_t handle = static_cast<std::uint32_t>(std::stoul(handleNumber));
  if (handle == 0) return -1;
  std::istringstream lines(tree);
  int n = 0;
  for (std::string line; std::getline(lines, line); ++n) {
    // The handle counts only as the first thing after the indentation, so a property line that
    // names it as an owner is not taken for the window's own line. The blank after the eight
    // digits belongs to the search. Lines are counted from 0, property lines included.
    if (line.find_first_not_of(' ') == line.find(snapshot::Hex(handle) + " ")) return n;
  }
  return -2;  // a window that the tree does not show
}

// Commands against one client, started by `start`, in one session of the
// simulated desktop (handles differ from one session to the next).
class Session {
 public:
  // The order matters: Reset drops what an earlier session left, and only then is the application
  // begun and the client's thread made. The client starts on a thread of its own because a window
  // belongs to the thread that creates it, and the commands are run from outside that thread.
  explicit Session(const std::function<void()>& start) {
    win::sim::Reset();
    forms::BeginApplication();
    const auto client = win::sim::CreateThread("practice client");
    win::sim::RunOnThread(client, start);
  }
  // The wait limit lives in the library and not in the session, so a limit that a command may have
  // set is put back to the default before the next test runs in this process.
  ~Session() { tolvenar::SetWaitLimit(tolvenar::kDefaultWaitLimitMs); }

  // Runs one command line through the front end's Main in this process and gathers what it writes.
  // The same boxes_ goes into each call, so what one command leaves there is there for the next,
  // unlike Fixture::Tree, which takes new boxes each time.
  Outcome Command(const std::vector<std::string>& command) {
    Outcome run;
    frontend::Io io;
    io.out = [&](const std::string& s) { run.out += s; };
    io.err = [&](const std::string& s) { run.err += s; };
    io.readFile = frontend::ReadWholeFile;
    run.status = frontend::Main(frontend::Library(), Wide(command), io, &boxes_);
    return run;
  }

  // What reached the client, once it has had its time.
  std::vector<std::string> Transcript() {
    // The two seconds are counted on the simulated clock. Running it on gives the client's thread
    // the chance to handle messages still waiting for it before the transcript is read.
    win::sim::RunUntil(win::sim::NowMs() + 2'000);
    std::vector<std::string> lines;
    // The same three tab-separated fields as TakeTranscript builds, so both kinds of transcript
    // compare with the same strings. An entry without text ends in a tab, as in "click\t_AOL_Icon
    // \"Read\"\t".
    for (const auto& e : practice::Transcript())
      lines.push_back(e.kind + "\t" + e.room + "\t" + e.text);
    return lines;
  }

 private:
  frontend::Boxes boxes_;
};

// The outcome at index i belongs to the command at index i, and callers rely on that. The session
// ends with the return, so a handle printed in one call must not be used in another: only
// positions, paths, captions and the like carry over.
std::vector<Outcome> InOneSession(const std::function<void()>& start,
                                  const std::vector<std::vector<std::string>>& commands) {
  Session session(start);
  std::vector<Outcome> outcomes;
  for (const auto& command : commands) outcomes.push_back(session.Command(command));
  return outcomes;
}

std::function<void()> FromScenario(const std::string& name) {
  // The name is captured by value because the function returned here is called later, when the
  // caller's string may be gone.
  return [name] {
    practice::Scenario scenario;
    // ASSERT_TRUE returns from this lambda only. After a failure the client is not started, but
    // the Session still runs its commands, so the first failure reported is the one to look at.
    ASSERT_TRUE(practice::Scenario::Named(name, scenario)) << name;
    practice::Start(scenario);
  };
}

std::function<void()> FromSnapshot(const std::string& file) {
  // Copies the file name for the same reason as FromScenario. The file itself is read when the
  // function runs, so it must exist until the Session has been constructed, and may be removed
  // after that.
  return [file] {
    snapshot::Snapshot shot;
    std::string problem;
    ASSERT_TRUE(practice::replay::Load(file, shot, problem)) << problem;
    // Reached only when Load has filled shot. Both steps put their reason in problem, which the
    // failure message shows.
    ASSERT_TRUE(practice::StartFromSnapshot(shot, "", problem)) << problem;
  };
}

// A small desktop of the test's own, for what no practice scenario holds:
// a disabled window, a hidden one, control IDs, extended styles, list
// entries with tabs, a caption with quotes.
struct Fixture {
  // Filled in by the constructor on the client's thread. The tests pass these handles to the
  // window functions directly and compare them with what the commands print, so they hold only
  // until the next win::sim::Reset.
  win::Hwnd frame = 0, list = 0, edit = 0, hidden = 0, combo = 0;

  // Leaves every message to the default procedure: the frame reacts to nothing by itself, so what
  // a test sees comes from the window system and from the command under test.
  static win::LResult WIN_CALLBACK Proc(win::Hwnd h, win::Uint m, win::WParam w, win::LParam l) {
    return win::DefWindowProcA(h, m, w, l);
  }

  // Builds one frame with four children, in the order list, edit, hidden static, combo. The tests
  // address the children by that order (children[0] is the list, children[3] the combo), so a new
  // window must go at the end or the indexes and the expected tree change. Reset comes first, so a
  // second Fixture in one test starts from an empty desktop.
  Fixture() {
    win::sim::Reset();
    forms::BeginApplication();
    const auto thread = win::sim::CreateThread("fixture client");
    // The windows are made on the client's thread and therefore belong to it. Tests that add
    // windows later go back to the same thread through win::sim::WindowThread(f.frame), so that
    // the additions count as the client's.
    win::sim::RunOnThread(thread, [&] {
      win::WndClass wc;
      wc.wndProc = &Proc;
      wc.className = "AOL Frame25";
      win::RegisterClassA(&wc);
      // Left 100, top 50, width 400 and height 300 give the rectangle (100,50)-(500,350). The
      // client area begins at (100,50) as well, so a child's screen position is its own position
      // plus that: the list at (10,10) sits at (110,60).
      frame = win::CreateWindowExA(win::WS_EX_CLIENTEDGE, "AOL Frame25", "Say \"hi\"",
                                   win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 100, 50, 400, 300, 0,
                                   0, nullptr);
      // For a child window the parameter that otherwise takes a menu is the control ID, here 42.
      list = win::CreateWindowExA(0, "ListBox", "", win::WS_CHILD | win::WS_VISIBLE, 10, 10, 100,
                                  80, frame, 42, nullptr);
      // The tab inside the first entry is there for two tests: the text tree must print it escaped
      // as \t, and redaction must keep it while it replaces the letters on both sides.
      for (const char* entry : {"Bob\tonline", "Carol"}) {
        win::SendMessageA(list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LParam>(entry));
      }
      // WS_DISABLED adds 0x08000000 to the 0x50000000 of a visible child, which gives the
      // 0x58000000 that the tree test expects.
      edit = win::CreateWindowExA(0, "Edit", "typed",
                                  win::WS_CHILD | win::WS_VISIBLE | win::WS_DISABLED, 120, 10, 200,
                                  20, frame, 7, nullptr);
      // Made without WS_VISIBLE, and large enough, at (110,60)-(410,260), to lie over both the
      // list and most of the edit. The --at test depends on this overlap.
      hidden = win::CreateWindowExA(0, "Static", "behind", win::WS_CHILD, 10, 10, 300, 200, frame,
                                    0, nullptr);
      combo = win::CreateWindowExA(0, "ComboBox", "", win::WS_CHILD | win::WS_VISIBLE, 120, 40, 100,
                                   20, frame, 9, nullptr);
      win::SendMessageA(combo, win::CB_ADDSTRING, 0, reinterpret_cast<win::LParam>("one"));
    });
  }

  // Runs any command line, not only tree; the first argument names the operation. The boxes are
  // new for each call, so nothing kept in them passes from one call to the next.
  Outcome Tree(const std::vector<std::string>& args) {
    Outcome run;
    frontend::Io io;
    io.out = [&](const std::string& s) { run.out += s; };
    io.err = [&](const std::string& s) { run.err += s; };
    io.readFile = frontend::ReadWholeFile;
    frontend::Boxes boxes;
    run.status = frontend::Main(frontend::Library(), Wide(args), io, &boxes);
    return run;
  }
};

// Compares the whole text of the tree, so a change in the order of windows, in indentation or in
// the property line shows here first.
TEST(InspectorTree, ShowsEachWindowsPropertiesAndContents) {
  Fixture f;
  const Outcome run = f.Tree({"tree"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The numbers follow from the constructor. The combo at (120,40), 100 wide and 20 high, becomes
  // (220,90)-(320,110) on the screen. Style 0x50000000 is WS_CHILD (0x40000000) with WS_VISIBLE
  // (0x10000000); the hidden static has only the first.
  const std::string expected =
      "AOL Frame25 \"Say \\\"hi\\\"\"\n"
      "    shown, enabled, rect (100,50)-(500,350) 400x300, client (100,50)-(494,324), id 0, "
      "style 0x10CF0000, exstyle 0x00000200, owner none\n"
      "  ListBox \"\"\n"
      "      shown, enabled, rect (110,60)-(210,140) 100x80, client (110,60)-(210,140), id 42, "
      "style 0x50000000, exstyle 0x00000000\n"
      "      2 entries\n"
      "        0 \"Bob\\tonline\"\n"
      "        1 \"Carol\"\n"
      "  Edit \"typed\"\n"
      "      shown, disabled, rect (220,60)-(420,80) 200x20, client (220,60)-(420,80), id 7, "
      "style 0x58000000, exstyle 0x00000000\n"
      "      text \"typed\"\n"
      "  Static \"behind\"\n"
      "      hidden, enabled, rect (110,60)-(410,260) 300x200, client (110,60)-(410,260), id 0, "
      "style 0x40000000, exstyle 0x00000000\n"
      "      text \"behind\"\n"
      "  ComboBox \"\"\n"
      "      shown, enabled, rect (220,90)-(320,110) 100x20, client (220,90)-(320,110), id 9, "
      "style 0x50000000, exstyle 0x00000000\n"
      "      text \"\"\n"
      "      1 entry\n"
      "        0 \"one\"\n";
  EXPECT_EQ(WithoutIds(run.out), expected);
  // The handle, the process and the thread as the window system gives them.
  win::Dword process = 0;
  const win::Dword thread = win::GetWindowThreadProcessId(f.frame, &process);
  // The first line is compared with its handle left in, since WithoutIds has taken the handles out
  // of the comparison above.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            snapshot::Hex(f.frame) + " AOL Frame25 \"Say \\\"hi\\\"\"");
  EXPECT_NE(run.out.find(", process " + snapshot::Hex(process) + ", thread " +
                         snapshot::Hex(thread) + "\n"),
            std::string::npos)
      << run.out;
}

// A static child of the frame made by a thread of another program that
// then stops answering: the tree waits for it once, marks it, and reads
// every other window; GetText on it waits one limit, not two.
TEST(InspectorTree, AWindowThatDoesNotAnswerIsMarkedAndTheRestRead) {
  Fixture f;
  const auto sleeper = win::sim::CreateThread("sleeping program");
  // Two windows on the same silent thread, not one: this is what shows that the wait is spent once
  // for the thread and not again for its second window.
  win::Hwnd silent = 0, silentList = 0;
  win::sim::RunOnThread(sleeper, [&] {
    silent = win::CreateWindowExA(0, "Static", "asleep", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 10,
                                  10, f.frame, 0, nullptr);
    silentList = win::CreateWindowExA(0, "ListBox", "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 10,
                                      10, f.frame, 0, nullptr);
  });
  // An hour on the simulated clock, far longer than the waits this test allows, so the thread
  // stays silent through every pass of the loop.
  win::sim::StopAnswering(sleeper, 3'600'000);
  // The limits are in seconds. 60 is longer than the tree needs to spend on a silent thread, and 0
  // must still let the answering windows be read.
  for (const char* limit : {"60", "2", "0"}) {
    SCOPED_TRACE(limit);
    const std::uint64_t start = win::sim::NowMs();
    const Outcome run = f.Tree({"--wait-limit", limit, "tree"});
    const std::uint64_t took = win::sim::NowMs() - start;
    ASSERT_EQ(run.status, 0) << run.err;
    // The tree's own bound holds even under a limit of 60 seconds, and it covers both silent
    // windows together.
    EXPECT_LE(took, frontend::window_reading::kAnswerLimitMs) << "one wait for the thread, at most";
    EXPECT_NE(run.err.find("2 windows did not answer"), std::string::npos) << run.err;
    const std::string tree = WithoutIds(run.out);
    const std::string marked =
        "did not answer in time: its text, entries and check state are not read\n";
    EXPECT_NE(tree.find("  Static \"asleep\"\n"), std::string::npos) << tree;
    // The searched text joins the end of the static's property line, the mark and the next
    // sibling's line. It therefore also proves that no text line is printed between them.
    EXPECT_NE(tree.find("0x00000000\n      " + marked + "  ListBox"), std::string::npos) << tree;
    EXPECT_NE(tree.find("      text \"typed\"\n"), std::string::npos) << "the rest is read";
    EXPECT_NE(tree.find("        1 \"Carol\"\n"), std::string::npos) << tree;
    const Outcome json = f.Tree({"--wait-limit", limit, "tree", "--json"});
    snapshot::Snapshot shot;
    std::string problem;
    ASSERT_TRUE(snapshot::Read(json.out, shot, problem)) << problem;
    std::vector<bool> answered;
    for (const auto& child : shot.windows.at(0).children) answered.push_back(child.answered);
    // The four windows of the Fixture come first and the two of the sleeping program last, in
    // order of creation.
    EXPECT_EQ(answered, (std::vector<bool>{true, true, true, true, false, false}));
    // Index 4 is the silent static. Its text must be absent and not empty, so that a reader can
    // tell "not read" from "has no text".
    EXPECT_FALSE(shot.windows[0].children[4].text.has_value());
  }
  // The library's GetText: one wait of the limit, then nothing more.
  const std::uint64_t start = win::sim::NowMs();
  const Outcome text = f.Tree({"--wait-limit", "2", "GetText", std::to_string(silent)});
  EXPECT_EQ(text.out, "\n");
  EXPECT_LE(win::sim::NowMs() - start, 2'000u);
  (void)silentList;
}

TEST(InspectorTree, JsonCarriesTheSameTreeNested) {
  Fixture f;
  // The option is accepted before the command and after it, and both forms must give the same
  // result.
  for (const auto& args :
       {std::vector<std::string>{"tree", "--json"}, std::vector<std::string>{"--json", "tree"}}) {
    const Outcome run = f.Tree(args);
    // The first newline is also the last character, which proves that there is exactly one line.
    ASSERT_EQ(run.status, 0) << run.err;
    // One object on one line, as every answer under --json.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    json::Value root;
    std::string problem;
    ASSERT_TRUE(json::Parse(run.out, root, problem)) << problem << "\n" << run.out;
    const json::Value& frame = root.Member("windows")->items.at(0);
    EXPECT_EQ(frame.Member("class")->text, "AOL Frame25");
    EXPECT_EQ(frame.Member("caption")->text, "Say \"hi\"");
    EXPECT_EQ(frame.Member("handle")->text, snapshot::Hex(f.frame));
    EXPECT_EQ(frame.Member("exStyle")->text, "0x00000200");
    // The order is that of creation: 0 the list, 1 the disabled edit, 2 the hidden static, 3 the
    // combo.
    const auto& children = frame.Member("children")->items;
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].Member("kind")->text, "listbox");
    EXPECT_EQ(children[0].Member("id")->number, 42);
    EXPECT_EQ(children[0].Member("entries")->items.at(0).text, "Bob\tonline");
    EXPECT_FALSE(children[1].Member("enabled")->boolean);
    EXPECT_EQ(children[1].Member("text")->text, "typed");
    EXPECT_FALSE(children[2].Member("visible")->boolean);
    // The right edge in screen coordinates: 100 for the frame, 10 for the child's position and 300
    // for its width make 410.
    EXPECT_EQ(children[2].Member("rect")->Member("right")->number, 410);
    // Everything the text shows, read back the way a replay reads it.
    snapshot::Snapshot shot;
    ASSERT_TRUE(snapshot::Read(run.out, shot, problem)) << problem;
    // Entries are optional in a snapshot, so this compares with a list that is present and holds
    // one entry. A list left out would not be equal to it.
    EXPECT_EQ(shot.windows.at(0).children.at(3).entries,
              std::optional<std::vector<std::u16string>>({u"one"}));
  }
}

TEST(InspectorTree, TakesAWindowInHexOrDecimal) {
  Fixture f;
  const std::string hex = snapshot::Hex(f.list);
  std::string lower = hex;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Outcome byHex = f.Tree({"tree", hex});
  ASSERT_EQ(byHex.status, 0) << byHex.err;
  EXPECT_EQ(byHex.out.substr(0, byHex.out.find('\n')), hex + " ListBox \"\"");
  EXPECT_EQ(byHex.out.find("Edit"), std::string::npos) << "only the window's own subtree";
  EXPECT_EQ(f.Tree({"tree", lower}).out, byHex.out);
  EXPECT_EQ(f.Tree({"tree", std::to_string(f.list)}).out, byHex.out);
  // Every operation that takes a window takes it in hex too.
  const Outcome caption = f.Tree({"GetCaption", snapshot::Hex(f.edit)});
  EXPECT_EQ(caption.status, 0) << caption.err;
  EXPECT_EQ(caption.out, "typed\n");

  struct Bad {
    std::vector<std::string> args;
    const char* says;
  };
  // The refused handles differ in kind: "0x" has no digits, nine hexadecimal digits do not fit in
  // 32 bits, "12ab" is hexadecimal without its prefix, and 0x7FFFFFF0 is well formed but names no
  // window. Each must end with status 2, a reason on standard error and nothing on standard
  // output.
  for (const Bad& bad : {
           Bad{{"tree", "0x"}, "must be a handle"},
           Bad{{"tree", "0x123456789"}, "must be a handle"},
           Bad{{"tree", "12ab"}, "must be a handle"},
           Bad{{"tree", "0x1", "0x2"}, "at most one window"},
           Bad{{"tree", "0x7FFFFFF0"}, "no window 0x7FFFFFF0 is open"},
           Bad{{"tree", "--colour"}, "unknown option \"--colour\""},
           Bad{{"tree", "--save"}, "--save needs a file name"},
           Bad{{"tree", "--save", "x.json", hex}, "--save saves the whole client tree"},
           Bad{{"GetCaption", "0xZZ"}, "0x0001002A as tree prints it"},
       }) {
    const Outcome run = f.Tree(bad.args);
    EXPECT_EQ(run.status, 2) << bad.args.back();
    EXPECT_NE(run.err.find(bad.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// Each top-level window names its owner: made with a parent, a top-level
// window is owned by that parent's top-level window. A replay keeps the
// owner, and a snapshot saved before owners were read still replays.
TEST(InspectorTree, ShowsEachTopLevelWindowsOwnerAndTheReplayKeepsIt) {
  Fixture f;
  win::Hwnd notice = 0;
  // The popup is made on the frame's thread, so it belongs to the client and appears in the
  // client's tree.
  win::sim::RunOnThread(win::sim::WindowThread(f.frame), [&] {
    // Made with the list (a child) as its parent: the frame owns it.
    notice = win::CreateWindowExA(0, "Static", "owned", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 9, 9,
                                  f.list, 0, nullptr);
  });
  EXPECT_EQ(win::GetWindow(notice, win::GW_OWNER), f.frame);
  EXPECT_EQ(win::GetWindow(f.frame, win::GW_OWNER), 0u);
  EXPECT_EQ(win::GetWindow(f.list, win::GW_OWNER), 0u) << "a child window has no owner";
  const Outcome text = f.Tree({"tree"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("exstyle 0x00000200, owner none, process"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find(", owner " + snapshot::Hex(f.frame) + ", process"), std::string::npos)
      << text.out;

  // Shared by four saved windows that differ in their owner: none, another window of the file, a
  // handle that no window of the file has, and no owner member at all.
  const std::string rect = "\"rect\": {\"left\": 10, \"top\": 10, \"right\": 90, \"bottom\": 90}";
  const auto file = TemporaryFile(
      "owners.json",
      "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, \"windows\": ["
      "{\"handle\": \"0x00000100\", \"class\": \"AOL Frame25\", " +
          rect +
          ", \"owner\": \"0x00000000\"}, "
          "{\"handle\": \"0x00000200\", \"class\": \"Static\", \"caption\": \"owned\", " +
          rect +
          ", \"owner\": \"0x00000100\"}, "
          "{\"handle\": \"0x00000300\", \"class\": \"Static\", \"caption\": \"owner not saved\", " +
          rect +
          ", \"owner\": \"0x00000999\"}, "
          "{\"handle\": \"0x00000400\", \"class\": \"Static\", \"caption\": \"saved before owners\", " +
          rect + "}]}");
  const auto runs = InOneSession(FromSnapshot(file.string()), {{"tree", "--json"}});
  std::filesystem::remove(file);
  snapshot::Snapshot replayed;
  std::string problem;
  ASSERT_TRUE(snapshot::Read(runs[0].out, replayed, problem)) << problem << runs[0].err;
  // Keyed by caption, because a replay gives the windows new handles. The frame has no caption in
  // the file and is found under the empty one. The size check after the loop makes sure that no
  // two windows fell on the same key.
  std::map<std::u16string, std::optional<std::uint32_t>> owners;
  for (const auto& w : replayed.windows) owners[w.caption] = w.owner;
  ASSERT_EQ(owners.size(), 4u);
  EXPECT_EQ(replayed.windows[0].className, "AOL Frame25");
  // The owner is an optional number, so 0 here means "read, and there is none". An owner left out
  // of the JSON would not compare equal to 0.
  EXPECT_EQ(owners[u""], 0u);
  // The saved owner 0x00000100 must come back as the handle the frame has in the replay, not as
  // the old number. The owner 0x00000999 below has no window to stand for and becomes 0.
  EXPECT_EQ(owners[u"owned"], replayed.windows[0].handle);
  EXPECT_EQ(owners[u"owner not saved"], 0u);
  EXPECT_EQ(owners[u"saved before owners"], 0u);
}

// A window's path finds the same window again: in the text under --paths
// and in the JSON, live and in a replay of its snapshot, with the instance
// number only where siblings share class and caption, and a caption that
// holds the separator or quotes.
TEST(InspectorTree, EveryPathFindsItsWindowAgainLiveAndReplayed) {
  Fixture f;
  win::Hwnd first = 0, second = 0, slashed = 0;
  win::sim::RunOnThread(win::sim::WindowThread(f.frame), [&] {
    // Same class, same caption and same parent: only such siblings need an instance number, and
    // these become #1 and #2 in order of creation.
    for (win::Hwnd* made : {&first, &second}) {
      *made = win::CreateWindowExA(0, "Button", "OK", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 9, 9,
                                   f.frame, 0, nullptr);
    }
    // The caption holds a separator, quotes and something that looks like an instance number. All
    // of it must stay inside the quoted caption when the path is read back. The window is made
    // under the list, so its path has three steps.
    slashed = win::CreateWindowExA(0, "Static", "a / \"b\" #2", win::WS_CHILD, 0, 0, 9, 9, f.list,
                                   0, nullptr);
  });
  const Outcome text = f.Tree({"tree", "--paths"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::string frame = "AOL Frame25 \"Say \\\"hi\\\"\"";
  for (const std::string& path :
       {frame, frame + " / ListBox \"\"", frame + " / Button \"OK\" #1",
        frame + " / Button \"OK\" #2", frame + " / ListBox \"\" / Static \"a / \\\"b\\\" #2\""}) {
    EXPECT_NE(text.out.find("    path " + path + "\n"), std::string::npos) << path << text.out;
  }
  EXPECT_EQ(f.Tree({"tree"}).out.find("    path "), std::string::npos) << "only under --paths";

  // Each window's JSON path finds it, through tree and through an operation.
  const Outcome json = f.Tree({"tree", "--json"});
  snapshot::Snapshot shot;
  std::string problem;
  ASSERT_TRUE(snapshot::Read(json.out, shot, problem)) << problem;
  std::vector<std::pair<std::string, win::Hwnd>> paths;
  // Walks the tree from a window downwards, parent before children, and appends to paths, which it
  // holds by reference. The second use below depends on that reference.
  const std::function<void(const snapshot::Window&)> collect = [&](const snapshot::Window& w) {
    paths.emplace_back(w.path, w.handle);
    for (const auto& c : w.children) collect(c);
  };
  collect(shot.windows[0]);
  // The frame, its four children, the two buttons and the static inside the list make eight.
  ASSERT_EQ(paths.size(), 8u);
  for (const auto& [path, handle] : paths) {
    SCOPED_TRACE(path);
    const Outcome found = f.Tree({"tree", path});
    ASSERT_EQ(found.status, 0) << found.err;
    // Eleven characters are the handle, "0x" and eight digits, with the blank that follows it on
    // the tree's first line.
    EXPECT_EQ(found.out.substr(0, 11), snapshot::Hex(handle) + " ");
    EXPECT_EQ(f.Tree({"GetCaption", path}).out, f.Tree({"GetCaption", snapshot::Hex(handle)}).out);
  }
  // Spaces around the steps and the class's case do not matter; no
  // instance number is the first.
  EXPECT_EQ(f.Tree({"tree", "aol frame25\"Say \\\"hi\\\"\"/BUTTON  \"OK\""}).out.substr(0, 11),
            snapshot::Hex(first) + " ");

  // The same paths find the same windows in a replay of the snapshot.
  const auto file = TemporaryFile("paths.json", json.out);
  // Command 0 gives the JSON and command i + 1 looks up path i, which is why the loop at the end
  // reads runs[i + 1].
  std::vector<std::vector<std::string>> commands = {{"tree", "--json"}};
  for (const auto& entry : paths) commands.push_back({"tree", entry.first});
  const auto runs = InOneSession(FromSnapshot(file.string()), commands);
  std::filesystem::remove(file);
  snapshot::Snapshot replayed;
  ASSERT_TRUE(snapshot::Read(runs[0].out, replayed, problem)) << problem;
  std::vector<std::pair<std::string, win::Hwnd>> again;
  // Moves the live paths to again and leaves paths empty, so that collect fills it anew from the
  // replay. From here on, paths holds the replay's windows and again the live ones.
  std::swap(paths, again);
  collect(replayed.windows[0]);
  ASSERT_EQ(paths.size(), again.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i].first);
    EXPECT_EQ(paths[i].first, again[i].first);
    ASSERT_EQ(runs[i + 1].status, 0) << runs[i + 1].err;
    // The path came from the live tree, but the handle must be the replay's, since handles differ
    // between sessions.
    EXPECT_EQ(runs[i + 1].out.substr(0, 11), snapshot::Hex(paths[i].second) + " ");
  }
}

// Redacted, the paths are the placeholders' own, and find the windows in a
// replay of the redacted snapshot; no caption shows through.
TEST(InspectorTree, RedactedPathsFindTheirWindowsInTheRedactedReplay) {
  Fixture f;
  const Outcome json = f.Tree({"tree", "--json", "--redact"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.find("Say"), std::string::npos) << json.out;
  snapshot::Snapshot shot;
  std::string problem;
  ASSERT_TRUE(snapshot::Read(json.out, shot, problem)) << problem;
  // Redaction keeps lengths: the frame's caption, Say "hi", has eight characters and "typed" has
  // five. The class names stay, so the path can still be followed.
  EXPECT_EQ(shot.windows[0].children[1].path, "AOL Frame25 \"xxxxxxxx\" / Edit \"xxxxx\"");
  // Makes an empty regular file, mainly for its name; the save below then writes over it.
  const auto file = TemporaryFile("redacted-paths.json", "");
  ASSERT_EQ(f.Tree({"tree", "--save", file.string(), "--redact"}).status, 0);
  std::vector<std::vector<std::string>> commands;
  // The paths come from the JSON output, while the replay reads the saved file. The lookups
  // succeed only if both redact a caption to the same placeholder.
  for (const auto& w : shot.windows[0].children) commands.push_back({"GetCaption", w.path});
  const auto runs = InOneSession(FromSnapshot(file.string()), commands);
  std::filesystem::remove(file);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].status, 0) << commands[i][1] << runs[i].err;
    EXPECT_EQ(runs[i].out, frontend::Utf8(shot.windows[0].children[i].caption) + "\n");
  }
}

// A path that matches no window is not found (4), saying which step; one
// that cannot be read is a usage error (2). Neither acts on any window.
TEST(InspectorTree, APathThatMatchesNothingOrCannotBeReadSaysSo) {
  Fixture f;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const std::string frame = "AOL Frame25 \"Say \\\"hi\\\"\"";
  // Status 4 means that the path could be read but led to no window, and status 2 that it could
  // not be read. "ListBox \"\" #2" is of the first kind: the step is well formed, but there is
  // only one such list, so the message says "(1 match)".
  const Case cases[] = {
      {{"tree", frame + " / Edit \"other\""},
       4,
       "tree: no window Edit \"other\" is open under AOL Frame25 \"Say"},
      {{"tree", frame + " / ListBox \"\" #2"}, 4, "(1 match)"},
      {{"tree", "AOL Frame25 \"Another\""}, 4, "among the client's top-level windows"},
      {{"ClickWindow", frame + " / Button \"Go\""}, 4, "ClickWindow: no window Button \"Go\""},
      {{"--json", "GetCaption", frame + " / Edit \"x\""}, 4, "\"outcome\": \"not-found\""},
      {{"tree", frame + " / Edit"},
       2,
       "step 2 of the path: a class must be followed by its caption"},
      {{"tree", frame + " / Edit \"typed"}, 2, "its caption's quotes are not closed"},
      {{"tree", frame + " Edit \"typed\""}, 2, "step 1 of the path: after a caption"},
      {{"tree", frame + " / \"\" \"typed\""}, 2, "step 2 of the path: it names no class"},
      {{"tree", frame + " / Edit \"typed\" #0"}, 2, "must be followed by a number from 1 to"},
      {{"GetCaption", frame + " /"}, 2, "GetCaption: argument 1 (window): step 2 of the path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome run = f.Tree(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // A refused command prints nothing on standard output, also under --json, where the outcome
    // object goes to standard error.
    EXPECT_EQ(run.out, "");
  }
  // Without a client no path finds anything: the status says so (3).
  for (const auto& args :
       {std::vector<std::string>{"tree", frame}, std::vector<std::string>{"GetCaption", frame}}) {
    // The path is well formed, so status 3 here comes from the missing client and not from the
    // lookup.
    const Outcome run = Practice("no-client", args);
    EXPECT_EQ(run.status, 3) << args[0];
    EXPECT_NE(run.err.find("no client frame window is open"), std::string::npos) << run.err;
  }
}

TEST(InspectorTree, AtAPointShowsTheTopmostShownWindowThere) {
  Fixture f;
  // The points sit on edges on purpose. (110,60) is the list's first pixel and belongs to it,
  // while (109,59), one pixel up and to the left, belongs to the frame. (250,105) lies in the
  // combo at (220,90)-(320,110).
  struct Case {
    const char* point;
    win::Hwnd expected;
  };
  // The hidden static covers the list and the edit; being hidden, it is
  // never the window under a point.
  for (const Case& c :
       {Case{"150,100", f.list}, Case{"300,70", f.edit}, Case{"450,300", f.frame},
        Case{"110,60", f.list}, Case{"109,59", f.frame}, Case{"250,105", f.combo}}) {
    const Outcome run = f.Tree({"tree", "--at", c.point});
    ASSERT_EQ(run.status, 0) << c.point << " " << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find(' ')), snapshot::Hex(c.expected)) << c.point;
  }
  // (500,350) is the frame's right and bottom edge. Those edges lie outside the rectangle, so the
  // last point inside is (499,349).
  for (const char* outside : {"50,50", "500,350"}) {
    const Outcome run = f.Tree({"tree", "--at", outside});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no window of the client is under"), std::string::npos) << run.err;
  }
  for (const char* bad : {"300", "a,b", "1,2,3", ""}) {
    const Outcome run = f.Tree({"tree", "--at", bad});
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.err.find("--at takes a point X,Y"), std::string::npos) << run.err;
  }
}

// Every named scenario of the practice client but "no-client", which has
// no tree.
const std::vector<std::string>& NamedScenarios() {
  // Built on the first call and shared afterwards; the reference returned stays valid. A new
  // scenario of the practice client must be added here to be covered by the round trip.
  static const std::vector<std::string> names = {"default",
                                                 "two-rooms",
                                                 "decoys-first",
                                                 "welcome-last",
                                                 "no-welcome",
                                                 "lower-case-welcome",
                                                 "room-without-input",
                                                 "no-room",
                                                 "chat-members",
                                                 "member-leaves-during-walk",
                                                 "member-joins-during-walk",
                                                 "member-window-never-opens",
                                                 "checkbox-stays-clear",
                                                 "message-dialog",
                                                 "message-dialog-without-ok",
                                                 "member-window-open",
                                                 "member-window-open-to-front",
                                                 "room-opens-late",
                                                 "profile-filled-later",
                                                 "mail-preferences-third-click",
                                                 "preferences-without-marketing",
                                                 "parental-two-lines",
                                                 "parental-line-break",
                                                 "parental-other-capitals",
                                                 "im",
                                                 "im-never-opens",
                                                 "im-bench",
                                                 "im-member-windows",
                                                 "im-member-windows-no-ok",
                                                 "mail",
                                                 "mail-no-question",
                                                 "mail-beside-member",
                                                 "mail-beside-im-draft",
                                                 "mailbox",
                                                 "mailbox-changing",
                                                 "mailbox-overstated",
                                                 "mailbox-member-selects",
                                                 "mailbox-resorting",
                                                 "member-count-overstated"};
  return names;
}

constexpr const char* kLocators[] = {"FindChatRoom",     "FindMailbox",  "FindImWindow",
                                     "FindMailComposer", "FindOpenMail", "FindMemberWindow"};

// Saves each scenario as a snapshot, replays it in a second session and compares the two trees and
// the locators' answers.
TEST(SnapshotRoundTrip, EveryNamedScenarioReplaysToTheSameTreeAndLocatorResults) {
  std::vector<std::vector<std::string>> commands = {{"tree"}};
  for (const char* locator : kLocators) commands.push_back({locator});
  int found = 0;
  for (const std::string& scenario : NamedScenarios()) {
    SCOPED_TRACE(scenario);
    const auto file = TemporaryFile("round-trip-" + scenario + ".json", "");
    // The save goes at the end, so that index i means the same command in the original and in the
    // replay. It also lets original.back() stand for the save.
    auto withSave = commands;
    withSave.push_back({"tree", "--save", file.string()});
    const auto original = InOneSession(FromScenario(scenario), withSave);
    ASSERT_EQ(original.back().status, 0) << original.back().err;
    const auto replayed = InOneSession(FromSnapshot(file.string()), commands);
    ASSERT_EQ(replayed[0].status, 0) << replayed[0].err;
    EXPECT_EQ(WithoutIds(replayed[0].out), WithoutIds(original[0].out));
    for (std::size_t i = 1; i < commands.size(); ++i) {
      ASSERT_EQ(replayed[i].status, 0) << commands[i][0] << replayed[i].err;
      // The two handles cannot be compared, as they come from different sessions. Each is turned
      // into the number of its line in its own tree, and since the trees were found equal above,
      // the same line means the same window. Two locators that find nothing both give -1 and also
      // agree.
      const int line = LineOf(original[0].out, original[i].out);
      EXPECT_NE(line, -2) << commands[i][0] << " found a window that tree does not show";
      EXPECT_EQ(LineOf(replayed[0].out, replayed[i].out), line) << commands[i][0];
      // Counts only windows really found, in the original. The check after the loop needs more
      // finds than there are scenarios, so an empty tree or silent locators cannot pass.
      found += line >= 0 ? 1 : 0;
    }
    std::filesystem::remove(file);
  }
  // Not a comparison of nothing with nothing: most scenarios have a room.
  EXPECT_GT(found, static_cast<int>(NamedScenarios().size()));
}

// A replay puts every window where it was on the screen and shows or
// hides it as saved, whatever the system's frame parts take; a file with
// only classes and rectangles shows its windows.
TEST(SnapshotReplay, PutsEveryWindowWhereItWasShownOrHiddenAsSaved) {
  const std::string wine = std::string(TOLVENAR_SOURCE_DIR) + "/tests/frontend/data/wine-im.json";
  snapshot::Snapshot saved, replayed;
  std::string problem;
  ASSERT_TRUE(snapshot::Read(ReadFile(wine), saved, problem)) << problem;
  const auto json = InOneSession(FromSnapshot(wine), {{"tree", "--json"}});
  ASSERT_TRUE(snapshot::Read(json[0].out, replayed, problem)) << problem;
  std::vector<std::string> before, after;
  // A std::function and not a plain lambda, because it calls itself by name for the children.
  const std::function<void(const snapshot::Window&, std::vector<std::string>&)> places =
      [&](const snapshot::Window& w, std::vector<std::string>& out) {
        // Class, upper left corner and visibility, one line per window with the parent first.
        // Width and height are not compared here.
        out.push_back(w.className + " " + std::to_string(w.rect.left) + "," +
                      std::to_string(w.rect.top) + " " + (w.visible ? "shown" : "hidden"));
        for (const auto& child : w.children) places(child, out);
      };
  places(saved.windows[0], before);
  places(replayed.windows[0], after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(replayed.windows[0].menu, std::vector<std::u16string>{}) << "no entry of its own";

  const std::string rect = "\"rect\": {\"left\": 10, \"top\": 10, \"right\": 90, \"bottom\": 90}";
  const auto file = TemporaryFile("minimal.json",
                                  "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, "
                                  "\"windows\": [{\"class\": \"AOL Frame25\", " +
                                      rect + ", \"children\": [{\"class\": \"Static\", " + rect +
                                      "}, {\"class\": \"Edit\", \"visible\": false, "
                                      "\"style\": \"0x50000000\", " +
                                      rect + "}]}]}");
  // The second child's style 0x50000000 contains WS_VISIBLE (0x10000000), while its "visible"
  // member says false. The member must win over the style bit.
  const auto tree = InOneSession(FromSnapshot(file.string()), {{"tree", "--json"}});
  snapshot::Snapshot minimal;
  ASSERT_TRUE(snapshot::Read(tree[0].out, minimal, problem)) << problem << tree[0].err;
  ASSERT_EQ(minimal.windows[0].children.size(), 2u);
  EXPECT_TRUE(minimal.windows[0].visible);
  EXPECT_TRUE(minimal.windows[0].children[0].visible) << "shown unless it says otherwise";
  EXPECT_FALSE(minimal.windows[0].children[1].visible) << "\"visible\": false is kept";
  std::filesystem::remove(file);
}

// --at cursor: the window under the mouse pointer; --all: the client's
// hidden top-level windows too.
TEST(InspectorTree, AtTheCursorAndWithTheHiddenTopLevelWindows) {
  Fixture f;
  // The point lies inside the list, so the result must be the same as for --at 150,100.
  win::SetCursorPos(150, 100);
  const Outcome at = f.Tree({"tree", "--at", "cursor"});
  ASSERT_EQ(at.status, 0) << at.err;
  EXPECT_EQ(at.out.substr(0, at.out.find(' ')), snapshot::Hex(f.list)) << at.out;
  win::Hwnd hidden = 0;
  win::sim::RunOnThread(win::sim::WindowThread(f.frame), [&] {
    // Parent 0 makes it a top-level window, and the missing WS_VISIBLE keeps it hidden. It is tied
    // to the client through the thread that creates it.
    hidden = win::CreateWindowExA(0, "Static", "kept hidden", win::WS_OVERLAPPED, 0, 0, 9, 9, 0, 0,
                                  nullptr);
  });
  const std::string line = snapshot::Hex(hidden) + " Static \"kept hidden\"\n";
  EXPECT_EQ(f.Tree({"tree"}).out.find(line), std::string::npos);
  EXPECT_NE(f.Tree({"tree", "--all"}).out.find(line), std::string::npos);
}

// A class name cannot pass for another window's line or a locator's mark.
TEST(InspectorTree, EscapesAClassNameThatLooksLikeMore) {
  const std::string rect = "\"rect\": {\"left\": 0, \"top\": 0, \"right\": 9, \"bottom\": 9}";
  const auto file = TemporaryFile(
      "forged-class.json",
      "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, \"windows\": [{\"class\": "
      "\"AOL Frame25\", " +
          rect +
          ", \"children\": [{\"class\": \"X\\n0x00000001 AOL Child "
          "\\\"Lobby\\\"  <- FindChatRoom\", " +
          rect + "}, {\"class\": \"Plain Name\", " + rect + "}]}]}");
  const auto tree = InOneSession(FromSnapshot(file.string()), {{"tree"}});
  ASSERT_EQ(tree[0].status, 0) << tree[0].err;
  // The JSON's \n is a real newline in the class name. It must come out escaped and the whole name
  // in quotes, because printed raw it would begin a new line that looks like a window. The plain
  // name below, although it has a space, is printed without quotes.
  EXPECT_NE(tree[0].out.find(" \"X\\n0x00000001 AOL Child \\\"Lobby\\\"  <- FindChatRoom\" \"\"\n"),
            std::string::npos)
      << tree[0].out;
  EXPECT_NE(tree[0].out.find(" Plain Name \"\"\n"), std::string::npos) << tree[0].out;
  // The forged mark stays inside the quotes, with the caption after it, so no line ends with the
  // locator's name.
  EXPECT_EQ(tree[0].out.find("<- FindChatRoom\n"), std::string::npos) << "no forged mark";
  std::filesystem::remove(file);
}

// What waits for the client's answer is told at once that a replay gives
// none, and is sent what it sends without waiting for it.
TEST(SnapshotReplay, SaysAtOnceThatItCannotAnswer) {
  const auto file = TemporaryFile("replay-answers.json", "");
  ASSERT_EQ(Practice("chat-members", {"tree", "--save", file.string()}).status, 0);
  // The third command is written in small letters and must still be known by its name. The last
  // one asks for JSON, and the notice must appear on standard error there too.
  const std::vector<std::vector<std::string>> commands = {{"SendIm", "Bob", "hi"},
                                                          {"SendMail", "Bob", "Lunch", "At noon"},
                                                          {"clickmembercheckbox", "1"},
                                                          {"WaitForChatRoom", "Elsewhere"},
                                                          {"--json", "CheckImAvailable", "Bob"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    const Outcome run = Replay(file.string(), command);
    EXPECT_NE(run.err.find(" waits for the client's answer, and a replayed snapshot does not "
                           "answer: it is sent what "),
              std::string::npos)
        << run.err;
    // Shows that the replay works under a wait limit of one millisecond, which keeps these
    // commands from running into the usual limit.
    EXPECT_NE(run.err.find("limit of 0.001 s"), std::string::npos) << run.err;
  }
  // A locator only looks at windows and waits for no answer, so it must give no such notice.
  const Outcome plain = Replay(file.string(), {"FindChatRoom"});
  EXPECT_EQ(plain.err, "");
  std::filesystem::remove(file);
}

// The double-click that ClickMemberCheckbox sends reaches the transcript.
TEST(SnapshotReplay, RecordsADoubleClick) {
  const auto file = TemporaryFile("replay-members.json", "");
  ASSERT_EQ(Practice("chat-members", {"tree", "--save", file.string()}).status, 0);
  // The limit of one second is given explicitly. The test looks only for the entry in the
  // transcript and leaves open how the command itself ended.
  const Outcome run = Replay(file.string(), {"--wait-limit", "1", "ClickMemberCheckbox", "1"});
  EXPECT_NE(std::find(run.transcript.begin(), run.transcript.end(), "doubleclick\t_AOL_Listbox\t"),
            run.transcript.end())
      << run.out << run.err;
  std::filesystem::remove(file);
}

TEST(SnapshotReplay, StandsStillAndRecordsWhatReachesIt) {
  const auto file = TemporaryFile("replay-input.json", "");
  ASSERT_EQ(Practice("default", {"tree", "--save", file.string()}).status, 0);
  const Outcome chat = Replay(file.string(), {"SendChat", "hi there"});
  ASSERT_EQ(chat.status, 0) << chat.err;
  // The text is set in the input box first and then a carriage return, character 13, is sent to
  // the same box. The order is part of the comparison.
  EXPECT_EQ(chat.transcript,
            (std::vector<std::string>{"settext\tRICHCNTL\thi there", "char\tRICHCNTL\t13"}));
  // A click on the toolbar's first icon is recorded and opens nothing.
  Session session(FromSnapshot(file.string()));
  // The session stays open for the rest of the test, because the handle cut out of this text is
  // valid only while the same windows exist.
  const std::string tree = session.Command({"tree"}).out;
  const std::size_t read = tree.find(" _AOL_Icon \"Read\"");
  ASSERT_NE(read, std::string::npos) << tree;
  // The match begins at the blank after the handle, so the ten characters before it are the handle
  // itself, "0x" and eight digits.
  const Outcome click = session.Command({"ClickWindow", tree.substr(read - 10, 10)});
  EXPECT_EQ(click.status, 0) << click.err;
  EXPECT_EQ(session.Transcript(), std::vector<std::string>{"click\t_AOL_Icon \"Read\"\t"});
  // Compared with the handles left in: within one session even these must be unchanged, which
  // shows that the click neither opened, closed nor replaced a window.
  EXPECT_EQ(session.Command({"tree"}).out, tree);
  std::filesystem::remove(file);
}

// A snapshot of `depth` windows each inside the last.
std::string Nested(std::size_t depth) {
  std::string open, close;
  for (std::size_t i = 0; i < depth; ++i) {
    open += std::string(i == 0 ? "" : ", \"children\": [") +
            "{\"class\": \"AOL Frame25\", \"rect\": {\"left\": 0, \"top\": 0, \"right\": 9, "
            "\"bottom\": 9}";
    // Each outer window closes its children's bracket as well, except the last, which has none.
    // For depth 2, close is "}]" and then "}", and read from the left that ends the inner window,
    // the list and the outer window.
    close += i + 1 == depth ? "}" : "}]";
  }
  return "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, \"windows\": [" + open +
         close + "]}";
}

// The members are put directly behind the rectangle and must therefore begin with a comma. Column
// numbers expected in the cases below depend on the exact length of this text.
std::string WithFrame(const std::string& members) {
  return "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, \"windows\": [{\"class\": "
         "\"AOL Frame25\", \"rect\": {\"left\": 0, \"top\": 0, \"right\": 9, \"bottom\": 9}" +
         members + "}]}";
}

// The windows are children of one frame, so the file holds count + 1 windows.
std::string ManyWindows(std::size_t count) {
  std::string children;
  for (std::size_t i = 0; i < count; ++i) {
    children += std::string(i == 0 ? "" : ",") +
                "{\"class\": \"Static\", \"rect\": {\"left\": 0, \"top\": 0, \"right\": 1, "
                "\"bottom\": 1}}";
  }
  return WithFrame(", \"children\": [" + children + "]");
}

TEST(SnapshotReplay, RefusesBadSnapshotsByPlaceAndMakesNoWindow) {
  struct Bad {
    const char* name;
    // A std::string because two of the cases hold NUL bytes. These are built with an explicit
    // length, since a plain literal would end at the first NUL.
    std::string bytes;
    std::string says;
  };
  // Each case has one fault, and the expected text names its place, by line and column for JSON
  // and by member path for content. With 10,001 children the frame is window 1 and children[9999]
  // is window 10,001, the first one over the limit, so reading must stop there and not at the end.
  const std::vector<Bad> cases = {
      {"broken JSON", "{\"format\": \"tolvenar-window-snapshot\",\n \"version\": 1,,",
       "line 2, column 15: a member name in double quotes was expected"},
      {"not JSON at all", "<html>", "line 1, column 1: a value"},
      {"another program's JSON", "{\"format\": \"layout\", \"version\": 1, \"windows\": []}",
       "format: must be \"tolvenar-window-snapshot\""},
      {"wrong version",
       "{\"format\": \"tolvenar-window-snapshot\", \"version\": 2, \"windows\": []}",
       "version: is 2; this Tolvenar reads version 1"},
      {"no windows", "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, \"windows\": []}",
       "windows: holds no window"},
      {"class name too long",
       WithFrame(", \"children\": [{\"class\": \"" + std::string(300, 'C') +
                 "\", \"rect\": {\"left\": 0, \"top\": 0, \"right\": 1, \"bottom\": 1}}]"),
       "windows[0].children[0].class: is 300 characters long; a class name has at most 255"},
      {"tree too deep", Nested(33),
       "windows[0]" +
           [] {
             // Thirty-two steps below windows[0] name the thirty-third window, the first one that
             // is too deep.
             std::string place;
             for (int i = 0; i < 32; ++i) place += ".children[0]";
             return place;
           }() +
           ": the tree is deeper than 32 windows"},
      {"ten thousand and one windows", ManyWindows(10'001),
       "windows[0].children[9999]: the snapshot holds more than 10000 windows"},
      {"six million numbers in a list's entries",
       WithFrame(", \"entries\": [" +
                 [] {
                   // Each number takes two characters with its comma, so 600,000 values end near
                   // column 1,200,000. The expected column 1200135 thus shows that the reader
                   // gives up at the limit and does not go through all six million.
                   std::string numbers = "0";
                   for (int i = 1; i < 6'000'000; ++i) numbers += ",0";
                   return numbers;
                 }() +
                 "]"),
       "line 1, column 1200135: the document holds more than 600000 values"},
      {"a member given twice", WithFrame(", \"caption\": \"a\", \"caption\": \"b\""),
       "the member \"caption\" is given twice"},
      {"UTF-16, as a Windows shell's > writes", std::string("\xFF\xFE{\0\"\0", 6),
       "the file is UTF-16 text; a snapshot must be UTF-8"},
      {"UTF-16 without a byte order mark", std::string("{\0\"\0", 4), "the file is UTF-16 text"},
      {"a class outside the code page",
       WithFrame(", \"children\": [{\"class\": \"\xE4\xB8\xAD\", \"rect\": {\"left\": 0, "
                 "\"top\": 0, \"right\": 1, \"bottom\": 1}}]"),
       "windows[0].children[0].class: holds a character the system's code page does not have"},
      {"flag of the wrong type", WithFrame(", \"visible\": \"yes\""),
       "windows[0].visible: must be true or false"},
      {"unknown member", WithFrame(", \"colour\": 3"),
       "windows[0].colour: is not a member this version knows"},
      {"style not hexadecimal", WithFrame(", \"style\": \"0xZZ\""),
       "windows[0].style: must be a hexadecimal number"},
      {"rect without bottom",
       "{\"format\": \"tolvenar-window-snapshot\", \"version\": 1, \"windows\": [{\"class\": "
       "\"X\", \"rect\": {\"left\": 0, \"top\": 0, \"right\": 9}}]}",
       "windows[0].rect.bottom: is missing"},
      {"fractional number", WithFrame(", \"id\": 1.5"),
       "line 1, column 153: only whole numbers are taken here"},
      {"text not UTF-8", WithFrame(", \"caption\": \"\xC3\x28\""), "a string is not UTF-8 text"},
      {"unknown kind", WithFrame(", \"kind\": \"slider\""), "windows[0].kind: must be one of"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.name);
    const auto file = TemporaryFile("bad-snapshot.json", bad.bytes);
    // Clears the windows of earlier tests and cases, so that the search for a window below can
    // find only one made by this replay.
    win::sim::Reset();
    const Outcome run = Replay(file.string(), {"tree"});
    EXPECT_EQ(run.status, 2);
    // rfind from position 0 matches only at the beginning: the message must start with the option
    // and the file's name, and the place in the file follows.
    EXPECT_EQ(
        run.err.rfind("tolvenar: --practice-snapshot: the snapshot \"" + file.string() + "\": ", 0),
        0u)
        << run.err;
    EXPECT_NE(run.err.find(bad.says), std::string::npos) << run.err;
    // With no class and no caption given, the search takes any top-level window, so 0 means there
    // is none.
    EXPECT_EQ(win::FindWindowExA(0, 0, nullptr, nullptr), 0u) << "a window was made";
    std::filesystem::remove(file);
  }
  const Outcome missing = Replay("/nonexistent/snapshot.json", {"tree"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
}

// Saves the Fixture's tree with --redact, reads the file back and checks caption, entries and text
// one by one.
TEST(SnapshotRedact, ReplacesEveryTextButClassNamesKeepingLengths) {
  Fixture f;
  const auto file = TemporaryFile("redacted.json", "");
  const Outcome run = f.Tree({"tree", "--save", file.string(), "--redact"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("texts redacted"), std::string::npos);
  snapshot::Snapshot shot;
  std::string problem;
  ASSERT_TRUE(snapshot::Read(ReadFile(file), shot, problem)) << problem;
  EXPECT_TRUE(shot.redacted);
  const snapshot::Window& frame = shot.windows.at(0);
  EXPECT_EQ(frame.className, "AOL Frame25");
  EXPECT_EQ(frame.caption, u"xxxxxxxx");  // Say "hi"
  // Letters become x and the tab stays, so "Bob\tonline" turns into three letters, the tab and six
  // letters, and the columns of a list can still be recognised.
  EXPECT_EQ(frame.children.at(0).entries,
            std::optional<std::vector<std::u16string>>({u"xxx\txxxxxx", u"xxxxx"}));
  EXPECT_EQ(frame.children.at(1).className, "Edit");
  EXPECT_EQ(frame.children.at(1).text, std::optional<std::u16string>(u"xxxxx"));
  // Searches the raw bytes of the file too, so that a text left in a member the reader does not
  // hand on would also be noticed.
  EXPECT_EQ(ReadFile(file).find("Carol"), std::string::npos);
  std::filesystem::remove(file);
}

TEST(SnapshotSave, ASaveThatCannotBeWrittenSaysSoAndLeavesNoFile) {
  Fixture f;
  // The folder does not exist, so the file cannot be created there.
  const Outcome run = f.Tree({"tree", "--save", "/nonexistent/dir/client.json"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("the snapshot file \"/nonexistent/dir/client.json\" cannot be made"),
            std::string::npos)
      << run.err;
}

// The writer holds a tree to the reader's limits: windows are counted over
// every top-level window, so what is saved replays; a tree past the
// values a snapshot may hold is not saved at all.
TEST(SnapshotSave, SavesOnlyWhatTheReaderTakes) {
  Fixture f;
  const auto thread = win::sim::WindowThread(f.frame);
  win::sim::RunOnThread(thread, [&] {
    const win::Hwnd second =
        win::CreateWindowExA(0, "AOL Frame25", "second", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                             0, 0, 50, 50, 0, 0, nullptr);
    // Each top-level window gets 5,040 children. Neither passes 10,000 alone, but together with
    // the two windows themselves and the Fixture's four children they make 10,086, so only a count
    // kept across both reaches the limit.
    for (win::Hwnd top : {f.frame, second}) {
      for (int i = 0; i < 5'040; ++i) {
        win::CreateWindowExA(0, "Button", "", win::WS_CHILD, 0, 0, 1, 1, top, 0, nullptr);
      }
    }
  });
  const auto file = std::filesystem::temp_directory_path() /
                    ("tolvenar-many-" + std::to_string(::getpid()) + ".json");
  const Outcome save = f.Tree({"tree", "--save", file.string()});
  // Too many windows are cut off at the limit and reported, and the save still succeeds. Too many
  // values, further down, are refused outright with status 2.
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_NE(save.err.find("more than 10000 windows"), std::string::npos) << save.err;
  EXPECT_NE(save.out.find("saved 10000 windows"), std::string::npos) << save.out;
  snapshot::Snapshot read;
  std::string problem;
  EXPECT_TRUE(snapshot::Read(ReadFile(file), read, problem)) << problem;
  // The same name is used again for the refused save, so the file must be gone for the last check
  // to mean that nothing was written.
  std::filesystem::remove(file);

  // Twenty full lists: more entries than a snapshot's values allow.
  Fixture lists;
  win::sim::RunOnThread(win::sim::WindowThread(lists.frame), [&] {
    // Twenty lists of 31,000 entries are 620,000 values, over the 600,000 allowed, while the
    // number of windows stays small. The value limit alone is met.
    for (int l = 0; l < 20; ++l) {
      const win::Hwnd list = win::CreateWindowExA(0, "ListBox", "", win::WS_CHILD, 0, 0, 1, 1,
                                                  lists.frame, 0, nullptr);
      for (int i = 0; i < 31'000; ++i) {
        win::SendMessageA(list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LParam>("x"));
      }
    }
  });
  const Outcome refused = lists.Tree({"tree", "--save", file.string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("nothing saved: the snapshot would be more than a snapshot may hold "
                             "(line "),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("more than 600000 values"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Only a regular file or a new name is saved to: a link, a folder or a
// device stays as it was.
TEST(SnapshotSave, RefusesAnythingButARegularFileOrANewName) {
  Fixture f;
  const auto folder =
      std::filesystem::temp_directory_path() / ("tolvenar-targets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto target = folder / "target.json";
  // The unnamed stream is destroyed at the end of the statement, which writes and closes the file
  // before anything else looks at it.
  std::ofstream(target) << "kept";
  // Points to a real, writable file, so a save that followed the link would replace "kept" in the
  // target. That is checked after the loop.
  std::filesystem::create_symlink(target, folder / "link.json");
  std::filesystem::create_directory(folder / "folder.json");
  for (const auto& name :
       {folder / "link.json", folder / "folder.json", std::filesystem::path("/dev/null")}) {
    SCOPED_TRACE(name.string());
    const Outcome run = f.Tree({"tree", "--save", name.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\"" + name.string() +
                           "\" is not a regular file; give a file or a "
                           "new name"),
              std::string::npos)
        << run.err;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.json"));
  EXPECT_EQ(ReadFile(target), "kept");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // A regular file and a new name are written.
  for (const auto& name : {target, folder / "new.json"}) {
    const Outcome run = f.Tree({"tree", "--save", name.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(name).rfind("{\"format\"", 0), 0u);
  }
  std::filesystem::remove_all(folder);
}

// A snapshot that tolvenar.exe saved under Wine against practice-client.exe
// with the "im" scenario: on the simulated desktop its replay gives the
// locator results the console front end's tree cases expect of that
// scenario.
TEST(SnapshotReplay, ASnapshotSavedUnderWineFindsTheSameWindowsHere) {
  const std::string file = std::string(TOLVENAR_SOURCE_DIR) + "/tests/frontend/data/wine-im.json";
  const Outcome run = Replay(file, {"tree"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> expected;
  // Takes the expected lines from the shared table, so this replay and the console tests cannot
  // come to expect different things of "im". The assertion after the loop catches a table without
  // that scenario.
  for (const auto& c : frontend_cases::TreeCases()) {
    if (std::string(c.scenario) == "im") expected = c.marked;
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(frontend_cases::MarkedLines(run.out), expected) << run.out;
  // Window by window, the locators here take what they took under Wine.
  const std::function<void(const snapshot::Window&, std::vector<std::string>&)> flatten =
      [&](const snapshot::Window& w, std::vector<std::string>& out) {
        // One line per window: its class and the names of the locators that found it, in the order
        // given. The lines are collected parent before children, so equal lists mean the same
        // windows in the same places.
        std::string line = w.className;
        for (const auto& name : w.foundBy) line += " <- " + name;
        out.push_back(line);
        for (const auto& child : w.children) flatten(child, out);
      };
  snapshot::Snapshot saved, replayed;
  std::string problem;
  ASSERT_TRUE(snapshot::Read(ReadFile(file), saved, problem)) << problem;
  const auto json = InOneSession(FromSnapshot(file), {{"tree", "--json"}});
  ASSERT_TRUE(snapshot::Read(json[0].out, replayed, problem)) << problem;
  std::vector<std::string> underWine, here;
  for (const auto& w : saved.windows) flatten(w, underWine);
  for (const auto& w : replayed.windows) flatten(w, here);
  EXPECT_EQ(here, underWine);
}

// The guide's section, followed as printed: each tolvenar command of it
// in turn, in a folder of its own, against the practice client where the
// command itself does not name a snapshot.
TEST(SnapshotGuide, TheSectionWorksAsPrinted) {
  const std::string guide = ReadFile(std::string(TOLVENAR_SOURCE_DIR) + "/docs/user-guide.md");
  const std::size_t start = guide.find("\n## When Tolvenar does not find a window\n");
  ASSERT_NE(start, std::string::npos);
  // The search begins one character later, because the section's own heading matches "\n## " at
  // start. If no heading follows, end is npos and substr takes the rest of the guide.
  const std::size_t end = guide.find("\n## ", start + 1);
  std::istringstream section(guide.substr(start, end - start));
  const auto folder =
      std::filesystem::temp_directory_path() / ("tolvenar-guide-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  // The guide's commands use file names without a folder, so they must run inside this one. Files
  // saved by one command are there for later ones, though each command has a new client.
  std::filesystem::current_path(folder);
  int commands = 0;
  bool pathsShown = false;
  std::vector<std::string> lines;
  for (std::string line; std::getline(section, line);) lines.push_back(line);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    if (line.rfind("    tolvenar ", 0) != 0) continue;
    // Thirteen is the length of "    tolvenar ", four blanks, the name and one more blank. What
    // remains is split as a command line, so quoted arguments stay whole.
    auto words = *frontend::SplitCommandLine(*frontend::FromUtf8(line.substr(13)));
    std::vector<std::string> args;
    for (const auto& w : words) args.push_back(frontend::Utf8(w));
    SCOPED_TRACE(line);
    Outcome run;
    if (args.size() > 1 && args[0] == "--practice-snapshot") {
      // args[1] is the snapshot's file, and the command proper begins at args[2]. The file must
      // have been saved by an earlier command of the section.
      run = Replay(args[1], {args.begin() + 2, args.end()});
    } else {
      // A client with windows that look like a chat room before the room.
      run = Practice("decoys-first", args);
    }
    EXPECT_EQ(run.status, 0) << run.err;
    ++commands;
    // Output the guide prints below its command (after a paragraph) is
    // what the command prints, handles aside.
    const bool takesAPath = std::any_of(args.begin(), args.end(), [](const std::string& a) {
      return frontend::window_reading::LooksLikePath(a);
    });
    if ((args[0] == "why" && args.size() == 2) || takesAPath) {
      // Skips the paragraph below the command up to the next indented line. The block that starts
      // there is taken as the printed output and ends at the first line without the four blanks.
      std::size_t first = at + 1;
      while (first < lines.size() && lines[first].rfind("    ", 0) != 0) ++first;
      std::string printed;
      for (std::size_t i = first; i < lines.size() && lines[i].rfind("    ", 0) == 0; ++i) {
        printed += lines[i].substr(4) + "\n";
      }
      static const std::regex handle("0x[0-9A-F]{8}");
      // Every handle on both sides becomes H, so the text must agree exactly while the numbers may
      // differ from run to run.
      EXPECT_EQ(std::regex_replace(run.out, handle, "H"), std::regex_replace(printed, handle, "H"));
    }
    if (args.back() == "FindChatRoom") {
      EXPECT_NE(run.out, "0\n");
    }
    pathsShown =
        pathsShown || (args[0] == "tree" && run.out.find("    path ") != std::string::npos);
  }
  // Guards against a section that was reworded so that no command line is recognised any more: the
  // loop would then check nothing and pass.
  EXPECT_GE(commands, 5);
  EXPECT_TRUE(pathsShown) << "tree --paths shows each window's path";
  for (const char* saved : {"client.json", "client-redacted.json"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / saved)) << saved;
  }
  EXPECT_EQ(ReadFile(folder / "client-redacted.json").find("TolvenarTester"), std::string::npos);
  // Goes back before the folder is deleted, so that the process is not left in a directory that no
  // longer exists.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace
