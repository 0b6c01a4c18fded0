// Helpers of the accident library's tests: an office over the data dictionary with the accident
// tables, a mask whose fields the tests fill, a document view carried in one of its integer
// fields, and the messages and boxes a call showed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"
#include "history32/history32.h"
#include "isamdb/damage_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/document_tables/table_commands_testing.h"
#include "winapi/journal.h"

namespace unfall_test {

// The office record: currency of the books.
inline std::string Buero(const char* waehrung = "EUR") {
  return std::string("table BUERO\nD_OF_NR=1 D_OF_KO_WAEHRUNG=") + waehrung + "\n";
}

class UnfallBuero {
 public:
  explicit UnfallBuero(const std::string& fixture = Buero())
      : office_(fixture), mask_(office_.Db()) {
    kvi::Journal::Instance().Clear();
  }
  ~UnfallBuero() {
    if (viewHandle_) kvi::ReleaseCarried(viewHandle_);
  }

  CKVI_Window* Mask() { return &mask_; }
  CKVI_IsamKavi* Db() { return office_.Db(); }
  kvi::testing::TestOffice& Office() { return office_; }

  // Fields of the mask, with their values.
  void Double(int field, double value) {
    Add(field, FieldKind::Double);
    kvi::WriteDouble(&mask_, 0, field, value);
  }
  void Date(int field, unsigned short day) {
    Add(field, FieldKind::Date);
    kvi::WriteDate(&mask_, 0, field, day);
  }
  void Long(int field, long value) {
    Add(field, FieldKind::Long);
    kvi::WriteLong(&mask_, 0, field, static_cast<int32_t>(value));
  }
  void Text(int field, const std::string& value, int length = 100) {
    Add(field, FieldKind::Text, length);
    kvi::WriteText(&mask_, 0, field, value);
  }
  TListBox& List(int field, const std::vector<std::string>& lines) {
    Add(field, FieldKind::List);
    TListBox& list = *dynamic_cast<TListBox*>(mask_.Field(field)->control.get());
    list.ClearList();
    for (const std::string& line : lines) list.AddString(line.c_str());
    return list;
  }
  std::vector<std::string> Lines(int field) {
    return dynamic_cast<TListBox*>(mask_.Field(field)->control.get())->Items();
  }
  double DoubleOf(int field) { return kvi::ReadDouble(&mask_, 0, field); }
  long LongOf(int field) { return kvi::ReadLong(&mask_, 0, field); }
  std::string TextOf(int field) { return kvi::ReadText(&mask_, 0, field, 200); }

  // A document view carried in integer field `field`.
  TDocView& View(int field) {
    viewHandle_ = kvi::CarryRef(&view_);
    Long(field, viewHandle_);
    return view_;
  }
  std::vector<std::string> Table(const char* name) { return view_.Lines(name); }
  std::size_t Tables() const { return view_.Tables().size(); }

  // A record whose text field may hold any bytes (CR LF among them), which a fixture can not.
  void TextSatz(const char* table, const char* recordDefinition, int32_t key,
                const std::string& text) {
    kvi::Record satz(&mask_, table, recordDefinition, 0);
    satz.Clear();
    satz.SetLong(0, key);
    satz.SetText(4, satz.Length() - 4, text);
    ASSERT_EQ(satz.Insert(), 0) << table;
  }

 private:
  void Add(int field, FieldKind kind, int length = 0) {
    if (!mask_.Field(field)) mask_.AddField(field, kind, length);
  }

  kvi::testing::TestOffice office_;
  CKVI_Window mask_;
  TDocView view_;
  int32_t viewHandle_ = 0;
};

// A damaged record while the object lives (the office database's test helper).
using isam::testing::BeschaedigterSatz;

// The message numbers and the captions and texts of the boxes of the calls so far.
inline std::vector<int> Meldungen() {
  return kvi::Journal::Instance().MessageNumbers();
}
inline std::vector<std::string> Boxen() {
  std::vector<std::string> boxen;
  for (const kvi::JournalEntry& e : kvi::Journal::Instance().Entries())
    if (e.kind == kvi::JournalEntry::Kind::Box) boxen.push_back(e.caption + ": " + e.text);
  return boxen;
}

using kvi::testing::ExpectLines;

// The head of the two-column document tables of the statements.
inline const std::vector<std::string> kTabellenKopf = {"Spalten,2", "SpaltenBreite,10.40,3.20",
                                                       "SpaltenFormat,\\ql,\\qr"};

// The command lines `a` followed by `b`.
inline std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// After a refused call: the message numbers shown, and either no box (`box` empty) or one box
// whose caption and text begin with `box`.
inline void ErwarteAblehnung(const std::vector<int>& meldungen, const std::string& box,
                             const std::string& name) {
  EXPECT_EQ(Meldungen(), meldungen) << name;
  const std::vector<std::string> boxen = Boxen();
  if (box.empty()) {
    EXPECT_TRUE(boxen.empty()) << name;
  } else {
    ASSERT_EQ(boxen.size(), 1u) << name;
    EXPECT_TRUE(boxen[0].starts_with(box)) << name << ": " << boxen[0];
  }
}

}  // namespace unfall_test
