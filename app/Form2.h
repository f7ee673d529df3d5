// The About window: three lines of text in a list.
#pragma once

#include <string>

#include "platform/forms/forms.h"

namespace tolvenar {

class Form2 : public forms::Form {
 public:
  Form2();

  forms::ListBox List1;
  forms::ComboBox Combo1;

  // Where the third line asks for problem reports; a setting of the
  // application with the project's own address as its default.
  void SetReportAddress(std::u16string address) { reportAddress_ = std::move(address); }
  const std::u16string& ReportAddress() const { return reportAddress_; }

 protected:
  void OnLoad() override;

 private:
  std::u16string reportAddress_;
};

constexpr char16_t kDefaultReportAddress[] = u"tolvenar-idle@users.noreply.example";

}  // namespace tolvenar
