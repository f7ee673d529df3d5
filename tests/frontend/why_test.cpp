// `tolvenar why`: for each candidate a locator walks, the first test of its
// signature that it failed, and the one it took; live and in a replay.
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "client/signatures.h"
#include "frontend/boxes.h"
#include "frontend/text.h"
#include "platform/forms/forms.h"
#include "platform/sim/sim.h"
#include "practice-client/practice_client.h"
#include "snapshot/json.h"
#include "tests/frontend/fixture.h"
#include "tests/frontend/why_cases.h"

namespace {

using frontend_testing::Practice;
using Outcome = frontend_testing::Run;
using frontend_testing::Replay;

std::string WithoutHandles(const std::string& text) {
  static const std::regex handle("0x[0-9A-F]{8}");
  return std::regex_replace(text, handle, "H");
}

// Commands against one client of the scenario, in one desktop, so that
// handles hold from one command to the next.
std::vector<Outcome> InOneSession(const std::string& scenario,
                                  const std::vector<std::vector<std::string>>& commands) {
  win::sim::Reset();
  forms::BeginApplication();
  win::sim::RunOnThread(win::sim::CreateThread("practice client"), [&] {
    practice::Scenario named;
    EXPECT_TRUE(practice::Scenario::Named(scenario, named)) << scenario;
    practice::Start(named);
  });
  frontend::Boxes boxes;
  std::vector<Outcome> outcomes;
  for (const auto& command : commands) {
    Outcome run;
    frontend::Io io;
    io.out = [&](const std::string& s) { run.out += s; };
    io.err = [&](const std::string& s) { run.err += s; };
    io.readFile = frontend::ReadWholeFile;
    run.status = frontend::Main(frontend::Library(), frontend_testing::Wide(command), io, &boxes);
    outcomes.push_back(run);
  }
  return outcomes;
}

TEST(Why, TellsEachCandidatesFirstFailedTestAndTheOneTaken) {
  const Outcome run = Practice("decoys-first", {"why", "FindChatRoom"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(WithoutHandles(run.out),
            "FindChatRoom takes the first AOL Child under the MDIClient with a RICHCNTL, an "
            "_AOL_Listbox, an _AOL_Icon and an _AOL_Static.\n"
            "  H \"AOL Child\" \"Welcome, TolvenarTester!\": no RICHCNTL child\n"
            "  H \"AOL Child\" \"Buddy List\": no _AOL_Static child\n"
            "  H \"AOL Child\" \"Town Square - Closed\": no RICHCNTL child\n"
            "  H \"AOL Child\" \"Town Square - Lobby 1\": taken\n"
            "  FindChatRoom gives H.\n");
  const Outcome none = Practice("no-room", {"why", "findchatroom"});
  EXPECT_EQ(WithoutHandles(none.out).substr(none.out.find('\n') + 1),
            "  H \"AOL Child\" \"Welcome, TolvenarTester!\": no RICHCNTL child\n"
            "  None passes every test: FindChatRoom gives 0.\n");
  const Outcome later = Practice("two-rooms", {"why", "FindChatRoom"});
  EXPECT_NE(later.out.find("\"Town Square - Lobby 2\": not reached (the first that passes is "
                           "taken)\n"),
            std::string::npos)
      << later.out;
}

// What `why` says a locator gives is what the locator gives, in every
// scenario, for every locator.
TEST(Why, GivesWhatEveryLocatorGives) {
  for (const char* scenario :
       {"default", "decoys-first", "welcome-last", "lower-case-welcome", "room-without-input",
        "no-room", "im", "mail", "mailbox", "chat-members"}) {
    SCOPED_TRACE(scenario);
    const std::vector<std::string> locators = {"FindChatRoom",     "GetScreenName", "FindImWindow",
                                               "FindMailComposer", "FindOpenMail",  "FindMailbox",
                                               "FindMemberWindow"};
    std::vector<std::vector<std::string>> commands = {{"--json", "why"}};
    for (const auto& locator : locators) commands.push_back({locator});
    const std::vector<Outcome> runs = InOneSession(scenario, commands);
    const Outcome& why = runs[0];
    ASSERT_EQ(why.status, 0) << why.err;
    json::Value all;
    std::string problem;
    ASSERT_TRUE(json::Parse(why.out, all, problem)) << problem << why.out;
    ASSERT_EQ(all.items.size(), locators.size());
    for (std::size_t i = 0; i < locators.size(); ++i) {
      const json::Value& e = all.items[i];
      const std::string locator = e.Member("locator")->text;
      SCOPED_TRACE(locator);
      EXPECT_EQ(locator, locators[i]);
      const std::string gives = e.Member("gives")->text;
      const auto& candidates = e.Member("candidates")->items;
      // Each candidate failed a test of the signature, up to the one taken.
      bool taken = false;
      std::string takenCaption;
      for (const json::Value& c : candidates) {
        const std::string result = c.Member("result")->text;
        EXPECT_EQ(result, taken ? "not reached" : (c.Member("failed") ? "failed" : "taken"));
        if (result == "taken") {
          taken = true;
          takenCaption = c.Member("caption")->text;
          EXPECT_EQ(c.Member("window")->text, gives);
        }
      }
      const Outcome& op = runs[i + 1];
      ASSERT_EQ(op.status, 0) << op.err;
      if (locator == "GetScreenName") {
        const std::size_t bang = takenCaption.find('!');
        EXPECT_EQ(op.out,
                  bang == std::string::npos ? "\n" : takenCaption.substr(9, bang - 9) + "\n");
        continue;
      }
      const std::uint32_t handle = static_cast<std::uint32_t>(std::stoul(gives, nullptr, 16));
      EXPECT_EQ(op.out, std::to_string(handle) + "\n");
    }
  }
}

// A member's saved snapshot explains as the client did.
TEST(Why, AReplayedSnapshotExplainsAsTheClientDid) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("tolvenar-why-" + std::to_string(::getpid()) + ".json");
  for (const char* scenario : {"decoys-first", "im", "mail", "mailbox"}) {
    SCOPED_TRACE(scenario);
    ASSERT_EQ(Practice(scenario, {"tree", "--save", file.string()}).status, 0);
    const Outcome live = Practice(scenario, {"why"});
    const Outcome replayed = Replay(file.string(), {"why"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(WithoutHandles(replayed.out), WithoutHandles(live.out));
  }
  std::filesystem::remove(file);
}

// Every locator's every test, and the operations' windows, each failed by
// a window of its own in a replayed client.
TEST(Why, EachTestOfEachSignatureIsTheOneAWindowFailed) {
  const auto file = frontend_testing::TemporaryFile("why-cases.json", why_cases::Snapshot());
  std::map<std::string, json::Value> said;
  for (const why_cases::Case& c : why_cases::Cases()) {
    if (said.count(c.name) != 0) continue;
    const Outcome run = Replay(file.string(), {"--json", "why", c.name});
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    std::string problem;
    ASSERT_TRUE(json::Parse(run.out, said[c.name], problem)) << problem << run.out;
  }
  std::filesystem::remove(file);
  for (const why_cases::Case& c : why_cases::Cases()) {
    EXPECT_EQ(why_cases::Problem(c, said[c.name]), "")
        << c.name << " on \"" << why_cases::Windows()[c.window].caption << "\"";
  }
  // A locator's test with no window failing it here is a gap in the table.
  for (const auto* signature : tolvenar::signatures::All()) {
    for (const auto& test : signature->tests) {
      bool failedHere = false;
      for (const why_cases::Case& c : why_cases::Cases()) {
        failedHere = failedHere || (c.name == std::string(signature->locator) &&
                                    c.failed == std::string(test.failure));
      }
      EXPECT_TRUE(failedHere) << signature->locator << ": " << test.failure;
    }
  }
}

// why OPERATION: the tests the window its click opens must pass, and for
// each window open now the first it fails, or that it is the member's.
TEST(Why, AnOperationsOpenedWindowIsNeverOneOpenNow) {
  const Outcome run = Practice("im-draft-brought-forward", {"why", "sendim"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(WithoutHandles(run.out),
            "SendIm takes the first AOL Child under the MDIClient that opens after its link, "
            "captioned 'Send Instant Message', with a RICHCNTL and a ninth _AOL_Icon.\n"
            "  A new window is passed over for the first of: caption is not 'Send Instant "
            "Message'; no RICHCNTL child; no ninth _AOL_Icon child.\n"
            "  H \"AOL Child\" \"Welcome, TolvenarTester!\": caption is not 'Send Instant "
            "Message'\n"
            "  H \"AOL Child\" \"Town Square - Lobby 1\": caption is not 'Send Instant Message'\n"
            "  H \"AOL Child\" \"Send Instant Message\": passes, but is open before the click: "
            "the member's, never taken\n"
            "  H \"AOL Child\" \"ab >Instant Message\": caption is not 'Send Instant Message'\n"
            "  H \"AOL Child\" \"Instant Message From: Bob\": caption is not 'Send Instant "
            "Message'\n"
            "  None of these is taken: SendIm takes the first window that opens after its click "
            "and passes every test.\n");
  // As why said: the call writes into the window its link opened, never
  // into the member's draft to Bob.
  const Outcome sent = Practice("im-draft-brought-forward", {"SendIm", "Carol", "hi"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.transcript,
            (std::vector<std::string>{"keyword\t\taol://9293:Carol", "im\tCarol\thi"}));
  // An operation with two windows explains both; a snapshot replays them.
  const auto file = frontend_testing::TemporaryFile("why-profile.json", "");
  ASSERT_EQ(Practice("default", {"tree", "--save", file.string()}).status, 0);
  const Outcome live = Practice("default", {"--json", "why", "GetMemberProfile"});
  const Outcome replayed = Replay(file.string(), {"--json", "why", "GetMemberProfile"});
  std::filesystem::remove(file);
  json::Value both;
  std::string problem;
  ASSERT_TRUE(json::Parse(live.out, both, problem)) << problem << live.out;
  ASSERT_EQ(both.items.size(), 2u);
  EXPECT_EQ(both.items[1].Member("tests")->items[0].text, "caption is not 'Member Profile'");
  EXPECT_EQ(WithoutHandles(replayed.out), WithoutHandles(live.out));
}

TEST(Why, TreeWhyPrintsTheTreeAndThenWhy) {
  const auto runs = InOneSession("default", {{"tree", "--why"}, {"tree"}, {"why"}});
  ASSERT_EQ(runs[0].status, 0) << runs[0].err;
  EXPECT_EQ(runs[0].out, runs[1].out + "\n" + runs[2].out);
  const Outcome json = Practice("default", {"--json", "tree", "--why"});
  json::Value root;
  std::string problem;
  ASSERT_TRUE(json::Parse(json.out, root, problem)) << problem;
  EXPECT_EQ(root.Member("tree")->Member("format")->text, "tolvenar-window-snapshot");
  EXPECT_EQ(root.Member("why")->items.size(), 7u);
}

// --trace on tree and why prints the calls they make, as for an operation.
TEST(Why, TraceOnTreeAndWhyPrintsTheirCalls) {
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"why", "FindChatRoom"}, std::vector<std::string>{"tree"}}) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> traced = {"--trace"};
    traced.insert(traced.end(), command.begin(), command.end());
    const auto runs = InOneSession("default", {traced, command});
    ASSERT_EQ(runs[0].status, 0) << runs[0].err;
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_EQ(runs[0].err.rfind("trace: FindWindowA", 0), 0u) << runs[0].err;
    EXPECT_NE(runs[0].err.find("trace: FindWindowExA MDIClient \"\" 0 0 \"AOL Child\"\n"),
              std::string::npos)
        << runs[0].err;
    EXPECT_EQ(runs[1].err, "") << "nothing traced without --trace";
  }
}

TEST(Why, BadRequestsAndNoClientSaySo) {
  struct Case {
    const char* scenario;
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"default",
       {"why", "FindRoom"},
       2,
       "why: \"FindRoom\" is not a locator; the locators are FindChatRoom, GetScreenName, "
       "FindImWindow, FindMailComposer, FindOpenMail, FindMailbox, FindMemberWindow; the "
       "operations that take a window their click opens are ClickMemberCheckbox, SendIm, "
       "CheckImAvailable, SendMail, ForwardMail, GetMemberProfile, SetMailPreferences, "
       "CheckParentalControls"},
      {"default",
       {"why", "FindChatRoom", "FindMailbox"},
       2,
       "why takes at most one locator or operation"},
      {"no-client", {"why", "SendIm"}, 3, "tolvenar: why: no client frame window is open"},
      {"no-client", {"why"}, 3, "tolvenar: why: no client frame window is open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome run = Practice(c.scenario, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
