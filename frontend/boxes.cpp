#include "frontend/boxes.h"

#include <algorithm>

#include "client/wait.h"
#include "platform/forms/forms.h"

namespace frontend {

namespace {

// How many hidden boxes of each kind an operation, or a whole table, takes.
struct BoxCounts {
  std::size_t lists = 0;
  std::size_t combos = 0;
  std::size_t textBoxes = 0;

  bool Holds(const BoxCounts& wanted) const {
    return lists >= wanted.lists && combos >= wanted.combos && textBoxes >= wanted.textBoxes;
  }
  BoxCounts AtLeast(const BoxCounts& other) const {
    return {std::max(lists, other.lists), std::max(combos, other.combos),
            std::max(textBoxes, other.textBoxes)};
  }
};

BoxCounts Taken(const Operation& operation) {
  BoxCounts counts;
  for (const Param& p : operation.params) {
    switch (p.kind) {
      case Kind::FillList:
      case Kind::ListIn: ++counts.lists; break;
      case Kind::FillCombo:
      case Kind::ComboIn: ++counts.combos; break;
      case Kind::FillTextBox:
      case Kind::TextBoxIn: ++counts.textBoxes; break;
      default: break;
    }
  }
  return counts;
}

// Enough for every row of the library, so the form is made once.
const BoxCounts& TakenByTheLibrary() {
  static const BoxCounts counts = [] {
    BoxCounts most;
    for (const Operation& op : Library().operations) most = most.AtLeast(Taken(op));
    return most;
  }();
  return counts;
}

constexpr double kBoxWidth = 1500;

}  // namespace

// One box for each box argument an operation may have, side by side in
// rows by kind.
class Boxes::HiddenForm : public forms::Form {
 public:
  explicit HiddenForm(const BoxCounts& counts) : forms::Form(Settings(counts)), counts_(counts) {
    for (std::size_t i = 0; i < counts.lists; ++i) {
      lists.push_back(std::make_unique<forms::ListBox>(
          *this, forms::Bounds{kBoxWidth * static_cast<double>(i), 0, kBoxWidth, 1500}));
    }
    for (std::size_t i = 0; i < counts.combos; ++i) {
      combos.push_back(std::make_unique<forms::ComboBox>(
          *this, forms::Bounds{kBoxWidth * static_cast<double>(i), 1500, kBoxWidth, 300}, u""));
    }
    for (std::size_t i = 0; i < counts.textBoxes; ++i) {
      textBoxes.push_back(std::make_unique<forms::TextBox>(
          *this, forms::Bounds{kBoxWidth * static_cast<double>(i), 2000, kBoxWidth, 300}));
    }
  }
  const BoxCounts& counts() const { return counts_; }

  std::vector<std::unique_ptr<forms::ListBox>> lists;
  std::vector<std::unique_ptr<forms::ComboBox>> combos;
  std::vector<std::unique_ptr<forms::TextBox>> textBoxes;

 private:
  static forms::FormSettings Settings(const BoxCounts& counts) {
    const std::size_t widest =
        std::max<std::size_t>({1, counts.lists, counts.combos, counts.textBoxes});
    forms::FormSettings settings;
    settings.caption = u"tolvenar";
    settings.clientArea = {0, 0, kBoxWidth * static_cast<double>(widest), 2400};
    return settings;
  }
  BoxCounts counts_;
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
                p.kind == Kind::ComboIn || p.kind == Kind::TextBoxIn || p.kind == Kind::Form;
  }
  // A form whose window went (a fresh simulated desktop) is made anew; so
  // is one with too few boxes for an operation of a table of the caller's.
  const BoxCounts wanted = Taken(operation).AtLeast(TakenByTheLibrary());
  if (needsForm && (!form_ || !win::IsWindow(form_->hwnd()) || !form_->counts().Holds(wanted))) {
    const BoxCounts counts = form_ ? wanted.AtLeast(form_->counts()) : wanted;
    form_.reset();  // handles are not reused, so its stale one names nothing
    form_ = std::make_unique<HiddenForm>(counts);
    form_->LoadHidden();
  }
  std::size_t list = 0, combo = 0, textBox = 0;
  for (std::size_t i = 0; i < operation.params.size(); ++i) {
    Slot& slot = slots[i];
    switch (operation.params[i].kind) {
      case Kind::FillList:
      case Kind::ListIn:
        slot.list = form_->lists[list++].get();
        slot.list->Clear();
        for (const auto& entry : slot.entries) slot.list->AddItem(entry);
        break;
      case Kind::FillCombo:
      case Kind::ComboIn:
        slot.combo = form_->combos[combo++].get();
        slot.combo->Clear();
        slot.combo->SetText(u"");
        for (const auto& entry : slot.entries) slot.combo->AddItem(entry);
        break;
      case Kind::FillTextBox:
      case Kind::TextBoxIn:
        slot.textBox = form_->textBoxes[textBox++].get();
        slot.textBox->SetText(slot.text);
        break;
      case Kind::Form: slot.form = form_.get(); break;
      default: break;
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
      case Kind::FillTextBox: slot.text = slot.textBox->Text(); break;
      default: break;
    }
  }
  return value;
}

}  // namespace frontend
