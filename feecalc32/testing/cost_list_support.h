// Test support for the printed cost list and the list functions of the cost-sheet masks: an
// office with a print layout, a cost-sheet mask with its list, a document view, and the
// expected command lines written as texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/office_testing.h"
#include "history32/history32.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "sheetcore/document_tables/table_commands_testing.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "winapi/journal.h"

namespace cost_list_test {

// The text padded with blanks to `width` characters.
inline std::string P(const std::string& text, std::size_t width = 50) {
  std::string t = text;
  if (t.size() < width) t.append(width - t.size(), ' ');
  return t;
}
inline std::string B(std::size_t width) {
  return std::string(width, ' ');
}

// The print layout record "!!WINEIN!!": widths, alignments, page breaks.
struct Layout {
  const char* b1 = "1,5";
  const char* b2 = "11";
  const char* b3 = "4";
  const char* f1 = "ql";
  const char* f2 = "ql";
  const char* f3 = "qr";
  const char* umbruch = "0";
  int erste = 0;
  int proSeite = 0;

  std::string Fixture() const {
    return std::string("table UKONST record WINEINSA\nD_WE_KEY=!!WINEIN!! D_WE_BREITE1=") + b1 +
           " D_WE_BREITE2=" + b2 + " D_WE_BREITE3=" + b3 + " D_WE_AUSR1=" + f1 +
           " D_WE_AUSR2=" + f2 + " D_WE_AUSR3=" + f3 + " D_WE_UMBRUCH=" + umbruch +
           " D_WE_ERSTZEILE=" + std::to_string(erste) + " D_WE_ZEILEN=" + std::to_string(proSeite) +
           "\n";
  }
};

// The office record: currency of the books, currency sign, time unit.
inline std::string Buero(const char* waehrung = "EUR", int zeichen = 0, const char* basis = "") {
  return std::string("table BUERO\nD_OF_NR=1 D_OF_KO_WAEHRUNG=") + waehrung +
         " D_OF_KO_WKRZL=" + std::to_string(zeichen) + " D_OF_KO_MWST=19" +
         (basis[0] ? std::string(" D_OF_TB_BASIS=") + basis : std::string()) + "\n";
}

// An office with a cost-sheet mask (sheet list in field 10) and an entry mask opened by it.
class Druckbuero {
 public:
  explicit Druckbuero(const std::string& fixture)
      : office_(fixture),
        sheet_(office_.Db(), nullptr, "Kostenblatt"),
        entry_(office_.Db(), &sheet_, "Eingabe") {
    sheet_.AddField(10, FieldKind::List);
    kvi::Journal::Instance().Clear();
  }
  CKVI_Window* Sheet() { return &sheet_; }
  CKVI_Window* Entry() { return &entry_; }
  CKVI_IsamKavi* Db() { return office_.Db(); }
  kvi::testing::TestOffice& Office() { return office_; }
  TListBox& List(CKVI_Window* mask, int field) {
    return *dynamic_cast<TListBox*>(mask->Field(field)->control.get());
  }
  TListBox& SheetList() { return List(&sheet_, 10); }
  void Fill(const std::vector<std::string>& lines) { fee_test::Fill(SheetList(), lines); }
  TDocView& View() { return view_; }
  std::vector<std::string> Table(const char* name = "Kosten") { return view_.Lines(name); }

 private:
  kvi::testing::TestOffice office_;
  CKVI_Window sheet_;
  CKVI_Window entry_;
  TDocView view_;
};

// Header commands of the standard three-column layout.
inline std::vector<std::string> Kopf3() {
  return {"Spalten,3", "SpaltenBreite,1.50,11.00,4.00", "SpaltenFormat,\\ql,\\ql,\\qr"};
}

using kvi::testing::ExpectLines;

// A sheet line: text, amount or value, code, row number.
inline std::string L(const char* code, double betrag = 0, const char* text = "",
                     const char* art = "BETRAG", char nummer = '0', const char* waehrung = "EUR") {
  return fee_test::Row(code, betrag, art, waehrung, 0, text).At(80, nummer);
}

}  // namespace cost_list_test
