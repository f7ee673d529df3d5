#include "frontend/table.h"

#include <algorithm>

#include "frontend/text.h"

namespace frontend {
namespace {

// Built on first use, so registering works even from another file's static initialisers, whatever
// order those run in.
Table& Registered() {
  static Table table;
  return table;
}

}  // namespace

void RegisterArea(const Area& area) { Registered().areas.push_back(area); }

void RegisterOperation(Operation operation) {
  Registered().operations.push_back(std::move(operation));
}

const Table& Library() {
  static const Table sorted = [] {
    Table table = Registered();
    // An area may be named by several files of rows, or by none of them.
    std::vector<Area> areas;
    auto known = [&](const std::string& key) {
      return std::any_of(areas.begin(), areas.end(), [&](const Area& a) { return key == a.key; });
    };
    for (const Area& area : table.areas) {
      if (!known(area.key)) areas.push_back(area);
    }
    for (const Operation& op : table.operations) {
      if (!known(op.area)) areas.push_back(Area{op.area, 1000, op.area});
    }
    table.areas = std::move(areas);
    std::stable_sort(table.areas.begin(), table.areas.end(),
                     [](const Area& a, const Area& b) { return a.order < b.order; });
    auto rank = [&](const Operation& op) {
      for (std::size_t i = 0; i < table.areas.size(); ++i) {
        if (std::string(table.areas[i].key) == op.area) return i;
      }
      return table.areas.size();
    };
    std::stable_sort(table.operations.begin(), table.operations.end(),
                     [&](const Operation& a, const Operation& b) { return rank(a) < rank(b); });
    return table;
  }();
  return sorted;
}

const Operation* Table::Find(const std::u16string& name) const {
  const std::string wanted = LowerAscii(Utf8(name));
  for (const Operation& op : operations) {
    if (LowerAscii(op.name) == wanted) return &op;
  }
  return nullptr;
}

const Area* Table::AreaOf(const Operation& operation) const {
  for (const Area& area : areas) {
    if (std::string(area.key) == operation.area) return &area;
  }
  return nullptr;
}

bool IsByReference(Kind kind) {
  return kind == Kind::TextRef || kind == Kind::Int16Ref || kind == Kind::Int32Ref;
}

// Also false for the kinds that fill a box, not only for Form.
bool TakesArgument(Kind kind) { return kind != Kind::Form && !FillsBox(kind); }

bool IsNumber(Kind kind) {
  switch (kind) {
    case Kind::Int16:
    case Kind::Int16Ref:
    case Kind::Int32:
    case Kind::Int32Ref:
    case Kind::Int32ConstRef:
    case Kind::Flag:
    case Kind::Window: return true;
    default: return false;
  }
}

bool FillsBox(Kind kind) {
  return kind == Kind::FillList || kind == Kind::FillCombo || kind == Kind::FillTextBox;
}

}  // namespace frontend
