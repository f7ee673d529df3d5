#include "frontend/boxes.h"

#include "client/wait.h"
#include "platform/forms/forms.h"

namespace frontend {

class Boxes::HiddenForm : public forms::Form {
 public:
  HiddenForm() : forms::Form(Settings()) {}
  forms::ListBox lists[3] = {{*this, {0, 0, 1500, 1500}},
                             {*this, {1500, 0, 1500, 1500}},
                             {*this, {3000, 0, 1500, 1500}}};
  forms::ComboBox combos[2] = {{*this, {0, 1500, 1500, 300}, u""},
                               {*this, {1500, 1500, 1500, 300}, u""}};
  forms::TextBox textBoxes[2] = {{*this, {0, 2000, 1500, 300}},
                                 {*this, {1500, 2000, 1500, 300}}};

 private:
  static forms::FormSettings Settings() {
    forms::FormSettings settings;
    settings.caption = u"tolvenar";
    settings.clientArea = {0, 0, 4500, 2400};
    return settings;
  }
};

Boxes::Boxes() = default;
Boxes::~Boxes() = default;

Value Boxes::Run(const Operation& operation, std::vector<Slot>& slots,
                 win::record::Observer trace) {
  // The timed-out answer is for the last operation run from outside, even
  // one that never waits, so every run starts it afresh.
  tolvenar::wait::Operation outermost;
  bool needsForm = false;
  for (const Param& p : operation.params) {
    needsForm = needsForm || FillsBox(p.kind) || p.kind == Kind::ListIn ||
                p.kind == Kind::ComboIn || p.kind == Kind::TextBoxIn ||
                p.kind == Kind::Form;
  }
  // A form whose window went (a fresh simulated desktop) is made anew.
  if (needsForm && (!form_ || !win::IsWindow(form_->hwnd()))) {
    form_.reset();  // handles are not reused, so its stale one names nothing
    form_ = std::make_unique<HiddenForm>();
    form_->LoadHidden();
  }
  std::size_t list = 0, combo = 0, textBox = 0;
  for (std::size_t i = 0; i < operation.params.size(); ++i) {
    Slot& slot = slots[i];
    switch (operation.params[i].kind) {
      case Kind::FillList:
      case Kind::ListIn:
        slot.list = &form_->lists[list++];
        slot.list->Clear();
        for (const auto& entry : slot.entries) slot.list->AddItem(entry);
        break;
      case Kind::FillCombo:
      case Kind::ComboIn:
        slot.combo = &form_->combos[combo++];
        slot.combo->Clear();
        slot.combo->SetText(u"");
        for (const auto& entry : slot.entries) slot.combo->AddItem(entry);
        break;
      case Kind::FillTextBox:
      case Kind::TextBoxIn:
        slot.textBox = &form_->textBoxes[textBox++];
        slot.textBox->SetText(slot.text);
        break;
      case Kind::Form:
        slot.form = form_.get();
        break;
      default:
        break;
    }
  }
  const bool tracing = static_cast<bool>(trace);
  if (tracing) win::record::SetObserver(std::move(trace));
  Value value = operation.invoke(slots);
  if (tracing) win::record::SetObserver({});
  for (std::size_t i = 0; i < operation.params.size(); ++i) {
    Slot& slot = slots[i];
    switch (operation.params[i].kind) {
      case Kind::FillList:
        slot.entries.clear();
        for (std::int32_t n = 0; n < slot.list->ListCount(); ++n) {
          slot.entries.push_back(slot.list->List(n));
        }
        break;
      case Kind::FillCombo:
        slot.entries.clear();
        for (std::int32_t n = 0; n < slot.combo->ListCount(); ++n) {
          slot.entries.push_back(slot.combo->List(n));
        }
        break;
      case Kind::FillTextBox:
        slot.text = slot.textBox->Text();
        break;
      default:
        break;
    }
  }
  return value;
}

}  // namespace frontend
