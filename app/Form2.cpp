#include "app/Form2.h"

namespace tolvenar {
namespace {

forms::FormSettings AboutWindowSettings() {
  forms::FormSettings settings;
  settings.caption = u"About";
  settings.clientArea = {912, 1236, 5772, 804};
  return settings;  // sizable, control box, both buttons, system colours
}

}  // namespace

Form2::Form2()
    : forms::Form(AboutWindowSettings()),
      List1(*this, {0, 0, 5772, 816}),
      Combo1(*this, {4560, 2400, 1812, 288}, u"Combo1"),
      reportAddress_(kDefaultReportAddress) {}

void Form2::OnLoad() {
  List1.AddItem(
      u"Sup this is juat an didler i put together real fast so it aint the "
      u"best but it will keep ya");
  List1.AddItem(u"online 4ever, Werks for 4 and 5 maybe 3 heh well ne wayz");
  List1.AddItem(u"if ya got problems wit it send em to " + reportAddress_ + u" -nolk");
}

}  // namespace tolvenar
