// Test support for the fee computations: cost-sheet rows built column by column, a sheet in a
// list control, and an office database below a temporary folder filled from the small fee
// catalogue of testing/fee_catalogue.fixture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "winapi/journal.h"

namespace fee_test {

// One row, built like the sheet functions build it.
class Row {
 public:
  // `art`: "WERT", "BETRAG", "LEER" as for KostenBlattZeileBilden.
  Row(const char* code, double amount = 0, const char* art = "BETRAG", const char* currency = "DM",
      double amountDM = 0, const char* text = "") {
    z_.FeldSetzen(kvi::kSpalteText, text);
    kvi::KostenBlattZeileBilden(z_, amount, code, "0", art, currency, amountDM);
  }
  Row& Set(kvi::Spalte spalte, std::string_view text) {
    z_.FeldSetzen(spalte, text);
    return *this;
  }
  Row& Number(kvi::Spalte spalte, double value, int decimals = 2) {
    z_.ZahlSetzen(spalte, value, decimals);
    return *this;
  }
  Row& At(int column, char c) {
    z_.ZeichenSetzen(column, c);
    return *this;
  }
  operator std::string() const { return std::string(z_.Sicht()); }

 private:
  kvi::KostenBlattZeile z_;
};

// A value row of kind `art`.
inline Row Value(double value, char art, const char* currency = "DM", double valueDM = 0) {
  return Row("_WERT", value, "WERT", currency, valueDM, "Gegenstandswert").At(104, art);
}

// A BRAGO fee row: code, rate numerator / denominator, kind.
inline Row Fee(double amount, const char* code, double num, int den, char art,
               const char* currency = "DM", double amountDM = 0) {
  return Row("aGEBU", amount, "BETRAG", currency, amountDM, "Gebühr")
      .Set(kvi::kSpalteGebuehrCode, code)
      .Number(kvi::kSpalteSatzZaehler, num)
      .Set(kvi::kSpalteSatzNenner, std::to_string(den))
      .At(104, art);
}

// An RVG fee row: code, factor, version digit, kind.
inline Row RvgFee(double amount, const char* code, double factor, char version, char art = 'V') {
  return Row("aGEBU", amount, "BETRAG", "EUR", 0, "Gebühr")
      .Set(kvi::kSpalteRvgCode, code)
      .Number(kvi::kSpalteRvgFaktor, factor)
      .At(95, version)
      .At(104, art);
}

inline void Fill(TListBox& list, const std::vector<std::string>& rows) {
  list.ClearList();
  for (const std::string& row : rows) list.AddString(row.c_str());
}

// An office database below a temporary folder, with the test catalogue loaded.
class CatalogueDb {
 public:
  explicit CatalogueDb(const std::string& extraFixture = "", bool catalogue = true) {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("feecalc_catalogue_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    database_ = std::make_unique<CKVI_IsamKavi>(root_, KVI_DICTIONARY_DIR);
    kvi::CurrentSession().root = root_;
    kvi::CurrentSession().database = database_.get();
    std::string error;
    if (catalogue) {
      EXPECT_TRUE(isam::LoadFixtureFile(
          database_->Engine(),
          std::string(KVI_SOURCE_DIR) + "/feecalc32/testing/fee_catalogue.fixture", &error))
          << error;
    }
    if (!extraFixture.empty()) {
      EXPECT_TRUE(isam::LoadFixture(*database_, isam::Utf8ToCp1252(extraFixture), &error)) << error;
    }
    mask_ = std::make_unique<CKVI_Window>(database_.get(), nullptr, "Kostenblatt");
    kvi::Journal::Instance().Clear();
  }
  ~CatalogueDb() {
    mask_.reset();
    kvi::CurrentSession().database = nullptr;
    database_.reset();
    std::filesystem::remove_all(root_);
  }
  CKVI_Window* Mask() { return mask_.get(); }
  CKVI_IsamKavi* Db() { return database_.get(); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::unique_ptr<CKVI_Window> mask_;
};

}  // namespace fee_test
