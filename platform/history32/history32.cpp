#include "history32/history32.h"

int TDocView::CreateTable(const char* name) {
  std::string key = name ? name : "";
  for (std::size_t i = 0; i < tables_.size(); ++i)
    if (tables_[i].name == key) return static_cast<int>(i) + 1;
  tables_.push_back({key, {}});
  return static_cast<int>(tables_.size());
}

bool TDocView::AddToTable(int number, const char* line) {
  if (number < 1 || number > static_cast<int>(tables_.size())) return false;
  tables_[number - 1].lines.emplace_back(line ? line : "");
  return true;
}

std::vector<std::string> TDocView::Lines(const std::string& name) const {
  for (const auto& table : tables_)
    if (table.name == name) return table.lines;
  return {};
}

void CKVI_History::SetAccountNo(const char* accountNo, bool, int) {
  accountNo_ = accountNo ? accountNo : "";
  ++setCount_;
}
