// The member walk under a real window system: practice-client.exe holds
// rooms of 23 and 1,000 members, and this process reads their names out of
// its memory. Prints the time per walk and per member, and how the time
// per member grows with the room. A benchmark, not a test.
#include <chrono>
#include <cstdio>
#include <string>

#include "chat/chat.h"
#include "platform/forms/forms.h"
#include "sessions/wine/driver.h"
#include "tests/support/form.h"

namespace {

struct Figures {
  int members = 0;
  double listMs = 0;  // ListChatMembers into a list box, per walk
  double walkMs = 0;  // the walk alone (a name no entry carries)
};

template <class Fn>
double MillisecondsPerRun(int runs, Fn fn) {
  fn();  // warm up
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) fn();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

bool Measure(int members, int runs, Figures& figures) {
  driver::ClientSession session;
  std::string problem;
  if (!session.Open("crowd-" + std::to_string(members), "TolvenarTester", problem)) {
    std::fprintf(stderr, "member-walk: %s\n", problem.c_str());
    return false;
  }
  tolvenar::testing::TestForm form;
  form.Show();
  figures.members = tolvenar::CountChatMembers();
  if (figures.members != members) {
    std::fprintf(stderr, "member-walk: the room holds %d members, not %d\n", figures.members,
                 members);
    return false;
  }
  figures.listMs = MillisecondsPerRun(runs, [&] {
    form.list.Clear();
    tolvenar::ListChatMembers(form.list, -1);
  });
  if (form.list.ListCount() != members) {
    std::fprintf(stderr, "member-walk: listed %d names\n", form.list.ListCount());
    return false;
  }
  figures.walkMs =
      MillisecondsPerRun(runs, [] { tolvenar::ClickMemberCheckboxByName(u"No Such Member"); });
  return true;
}

}  // namespace

int main() {
  forms::BeginApplication();
  Figures small, large;
  if (!Measure(23, 200, small) || !Measure(1000, 10, large)) return 1;
  std::printf("Member walk under Wine, names read out of practice-client.exe\n");
  std::printf("%9s %14s %14s %14s %14s\n", "members", "list ms/walk", "us/member", "walk ms/walk",
              "us/member");
  for (const Figures& f : {small, large}) {
    std::printf("%9d %14.3f %14.1f %14.3f %14.1f\n", f.members, f.listMs,
                1000 * f.listMs / f.members, f.walkMs, 1000 * f.walkMs / f.members);
  }
  std::printf("time per member, 1,000 against 23: listing %.2f times, walk alone %.2f times\n",
              (large.listMs / large.members) / (small.listMs / small.members),
              (large.walkMs / large.members) / (small.walkMs / small.members));
  return 0;
}
