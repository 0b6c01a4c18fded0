// Test support for the recalculation of cost sheets: the rows of a sheet built as the sheet
// functions build them, a cost-sheet mask with its list over the test catalogue, and the
// comparison of a whole sheet with its expected lines.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace sheet_test {

using fee_test::Row;
using Sheet = std::vector<std::string>;

// The settings a cost-sheet mask passes in its parameter block.
struct Settings {
  std::string waehrung = "EUR";
  std::string art = "E";
  double pauschaleProzent = 20;
  double hoechstbetrag = 20;
  double anteilsfaktor = 1.0;
  std::string mitFaktor = "0";
  std::string ohneFaktor = "0";
  double mwstSatz = 0;  // the mask field; the recalculation takes the VAT row's rate
};

// The test catalogue with the entries of the golden sheets (testing/cost_sheet.fixture).
inline std::string SheetCatalogue() {
  std::ifstream file(std::string(KVI_SOURCE_DIR) + "/feecalc32/testing/cost_sheet.fixture");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A cost-sheet mask with its list, over the test catalogue.
class SheetMask {
 public:
  SheetMask() : db_(SheetCatalogue()) {}

  // Fills the list, recalculates from row `zeile` and returns the result. `art` receives the
  // caller's kind text as the recalculation leaves it.
  int Run(const Sheet& rows, int zeile, const Settings& s = {}, std::string* art = nullptr) {
    fee_test::Fill(list_, rows);
    char waehrung[8] = {};
    char artText[4] = {};
    char mit[4] = {};
    char ohne[4] = {};
    s.waehrung.copy(waehrung, 7);
    s.art.copy(artText, 3);
    s.mitFaktor.copy(mit, 3);
    s.ohneFaktor.copy(ohne, 3);
    TFELDINFO info{};
    info.control = &list_;
    KostenBlattRechnung block{db_.Mask(),      &info, s.mwstSatz,      s.pauschaleProzent,
                              s.hoechstbetrag, zeile, s.anteilsfaktor, mit,
                              artText,         ohne,  waehrung};
    const int result = KostenBlattRechnenAnwalt(block);
    if (art) *art = artText;
    return result;
  }

  const Sheet& Rows() const { return list_.Items(); }
  TListBox& List() { return list_; }
  CKVI_Window* Mask() { return db_.Mask(); }

 private:
  fee_test::CatalogueDb db_;
  TListBox list_;
};

using kvi::testing::ExpectSheet;

// ---------------------------------------------------------------------------------------------
// Rows of a sheet

// The instance header: its name, and the RVG catalogue version at column 95.
inline Row Header(const char* name, char version = ' ') {
  return Row("_INST", 0, "LEER", "EUR", 0, name).At(95, version);
}

// A value row with an EUR value and, for a DM kind in an EUR office, its DM copy.
inline Row Value(double value, char art, const char* currency = "EUR", double valueDM = 0) {
  return fee_test::Value(value, art, currency, valueDM);
}

// A BRAGO fee row: text, amount (DM copy for a DM kind in an EUR office), code, rate, kind.
inline Row Fee(const char* text, double amount, const char* code, double num, int den, char art,
               const char* currency = "EUR", double amountDM = 0) {
  return fee_test::Fee(amount, code, num, den, art, currency, amountDM).Set(kvi::kSpalteText, text);
}

// An RVG fee row: text, amount, code, factor, catalogue version, kind.
inline Row RvgFee(const char* text, double amount, const char* code, double factor, char version,
                  char art = 'V') {
  return fee_test::RvgFee(amount, code, factor, version, art).Set(kvi::kSpalteText, text);
}

// An increase row for several clients: additional clients, rate per client (BRAGO numerator and
// denominator, or the RVG factor with denominator 0).
inline Row Increase(const char* code, const char* text, double amount, int clients, double rate,
                    int den, char art, const char* currency = "EUR", double amountDM = 0) {
  Row row(code, amount, "BETRAG", currency, amountDM, text);
  row.Set(kvi::kSpalteWeitereMandanten, std::to_string(clients))
      .Set(kvi::kSpalteErhoehungSatz, kvi::ZahlFuerSpalte(rate, 8, 2))
      .At(104, art);
  if (den) row.Set(kvi::kSpalteErhoehungNenner, std::to_string(den));
  return row;
}

// A row whose amount stands as entered (expenses, flat fees, payments, time).
inline Row Amount(const char* code, const char* text, double amount, const char* currency = "EUR") {
  return Row(code, amount, "BETRAG", currency, 0, text);
}

// The flat rate for postage and telecommunication.
inline Row FlatRate(double amount, const char* text = "Post- und Telekommunikation Nr. 7002 VV",
                    const char* currency = "EUR") {
  return Row("aAUSL", amount, "BETRAG", currency, 0, text);
}

inline Row Underline(const char* code, const char* row, const char* currency = "EUR") {
  return Row(code, 0, "LINE1", currency, 0, "").Set(kvi::kSpalteZeilenNummer, row);
}
inline Row DoubleUnderline(const char* code, const char* row, const char* currency = "EUR") {
  return Row(code, 0, "LINE2", currency, 0, "").Set(kvi::kSpalteZeilenNummer, row);
}
// An underline row the way a sheet stands before the recalculation draws it.
inline Row BlankLine(const char* code, const char* row, const char* currency = "EUR") {
  return Row(code, 0, "LEER", currency, 0, "").Set(kvi::kSpalteZeilenNummer, row);
}

inline Row SubTotal(double amount, const char* currency = "EUR") {
  return Row("zWISU", amount, "BETRAG", currency, 0, "Zwischensumme").At(80, '1');
}

inline Row Vat(const char* rateText, double amount, const char* currency = "EUR",
               const char* law = " % Umsatzsteuer gem. § 25 II BRAGO") {
  return Row("pMWST", amount, "BETRAG", currency, 0, (std::string(rateText) + law).c_str());
}

// The end sum: its label text as it stands, the language letter at 86.
inline Row EndSum(const char* text, double amount, char language = 'd',
                  const char* currency = "EUR") {
  return Row("eNDSU", amount, "BETRAG", currency, 0, text).At(80, '1').At(86, language);
}

inline Row GrandTotal(double amount, const char* currency = "EUR", const char* text = "Gesamtsumme",
                      char language = 'd') {
  return Row("gESAM", amount, "BETRAG", currency, 0, text).At(80, '1').At(86, language);
}

// The sub-total with the underline above it, and the VAT row at `rate` below it. `drawn`: the
// underline as the recalculation draws it, else the blank row a sheet holds before.
inline std::vector<Row> SubTotalAndVat(double subTotal, const char* rate, double vat,
                                       const char* currency = "EUR", bool drawn = true) {
  return {drawn ? Underline("ZWISU", "0", currency) : BlankLine("ZWISU", "0", currency),
          SubTotal(subTotal, currency), Vat(rate, vat, currency)};
}

// The end sum between its single and double underline.
inline std::vector<Row> EndSumRows(const char* text, double amount, char language = 'd',
                                   const char* currency = "EUR", bool drawn = true) {
  if (!drawn)
    return {BlankLine("ENDSU", "0", currency), EndSum(text, amount, language, currency),
            BlankLine("ENDSU", "2", currency)};
  return {Underline("ENDSU", "0", currency), EndSum(text, amount, language, currency),
          DoubleUnderline("ENDSU", "2", currency)};
}

// The grand total after the last instance.
inline std::vector<Row> GrandTotalRows(double amount, const char* currency = "EUR",
                                       const char* text = "Gesamtsumme", char language = 'd') {
  return {BlankLine("GESAM", "0", currency), GrandTotal(amount, currency, text, language),
          DoubleUnderline("GESAM", "2", currency)};
}

// The lines of a sheet as strings.
inline Sheet Lines(std::initializer_list<Row> rows) {
  Sheet sheet;
  for (const Row& row : rows) sheet.push_back(row);
  return sheet;
}

inline void Append(Sheet& sheet, const Row& row) {
  sheet.push_back(row);
}
inline void Append(Sheet& sheet, const std::vector<Row>& rows) {
  for (const Row& row : rows) sheet.push_back(row);
}
inline void Append(Sheet& sheet, const Sheet& rows) {
  sheet.insert(sheet.end(), rows.begin(), rows.end());
}
// The lines of a sheet from rows and groups of rows.
template <class... Pieces>
Sheet Join(const Pieces&... pieces) {
  Sheet sheet;
  (Append(sheet, pieces), ...);
  return sheet;
}

}  // namespace sheet_test
