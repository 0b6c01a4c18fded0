// The icon list page (`TChkDlg`, dialog 1001): up to eight entries, each a row with its icon and
// name; the selected entry's description shows beside the list and its value is the page's
// result.
#pragma once

#include <string>
#include <vector>

#include "setupdlg32/pages/wizard_page.h"

namespace kvi::setup {

constexpr int kSymbolListe = 415;
constexpr int kEintragText = 414;
constexpr int kHoechstensEintraege = 8;
constexpr std::size_t kErgebnisRaum = 128;  // the result with its closing zero byte

struct SymbolEintrag {
  std::string name;
  std::string beschreibung;
  std::string wert;
  int symbol = 0;  // the icon's resource id in this library
};

}  // namespace kvi::setup

class TChkDlg : public TDlg {
 public:
  // The entries up to the first without a name, at most eight.
  TChkDlg(TWindow* parent, int resourceId, TModule* module,
          const std::vector<kvi::setup::SymbolEintrag>& entries);

  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

  // The value of the selected entry (at most 127 characters).
  const std::string& Ergebnis() const { return ergebnis_; }
  const std::vector<kvi::setup::SymbolEintrag>& Eintraege() const { return eintraege_; }

  // The height of a row: the system's icon height and 2.
  static int Zeilenhoehe();
  // Rows compare by their names, case-sensitive: below, equal or above 0.
  int VergleicheZeilen(int first, int second) const;
  // Paints row `row`: white ground (selected: light grey, text light magenta), its icon at the
  // row's top left, its name 8 units right of and below the icon's corner, and the focus frame
  // around the icon on the focused row. Recorded in the journal as a request.
  void ZeichneZeile(int row, bool selected, bool focused) const;

 private:
  void AuswahlGeaendert();

  std::vector<kvi::setup::SymbolEintrag> eintraege_;
  std::string ergebnis_;
};
