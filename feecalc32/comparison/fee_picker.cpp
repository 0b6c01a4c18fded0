/*
 * Lets the user pick fees from the catalogue of one side and hands the chosen rows back as one
 * text. Setup first stores the side and the kind of proceeding in file-wide variables, then builds
 * the source and fills the list; the filter reads those variables for its conditions. OK joins the
 * selected rows and closes the dialog.
 */
#include "feecalc32/comparison/fee_picker.h"

#include <cstdlib>

#include "feecalc32/comparison/comparison_rows.h"
#include "feecalc32/comparison/library_module.h"

namespace {

constexpr int kListe = 108;

// The side letter ("B" or "R") and the code of the kind of proceeding of the last fee picker,
// which its conditions read while the list is filled.
char seitenBuchstabe = 'R';
// Shared by all pickers: setting up another one changes what an existing filter reads the next
// time it builds its conditions.
std::string verfahrensKuerzel = "a";

}  // namespace

void GebueBedi::KVI_UebSEQBEDI(char* condition) {
  if (seitenBuchstabe == 'B') {
    // Fee entries (records of kind "N") with a fee rate.
    kvi::FeldBedingung(*this, "D_GEBU", kvi::kGanzesFeld, kvi::kUngleich, "", true);
    // Only this branch uses `condition`; the RVG conditions depend on the kind of proceeding
    // alone.
    kvi::FeldBedingung(*this, "D_KUERZ1", 1, kvi::kGleich, condition, false);
    return;
  }
  const std::string& k = verfahrensKuerzel;
  if (k == "a") {
    kvi::FeldBedingung(*this, "D_GEBU_RVG", kvi::kGanzesFeld, kvi::kUngleich, "", false);
  } else if (k == "SW" || k == "SP" || k == "BW" || k == "BP") {
    // Nr. 4000 to 4999 (criminal matters) or 5000 to 5999 (fine matters) VV RVG.
    const bool straf = k[0] == 'S';
    // The range is half open on the first four characters: "SW" gives "4000" up to but excluding
    // "5000", "BP" "5000" up to but excluding "6000". The last condition of a chain passes false,
    // the ones before it true.
    kvi::FeldBedingung(*this, "D_GEBU_RVG", kvi::kGanzesFeld, kvi::kUngleich, "", true);
    kvi::FeldBedingung(*this, "D_KUERZ_RVG", 4, kvi::kGroesserGleich, straf ? "4000" : "5000",
                       true);
    kvi::FeldBedingung(*this, "D_KUERZ_RVG", 4, kvi::kKleiner, straf ? "5000" : "6000", false);
  }
  // "S": the whole catalogue.
}

constinit TResponseTableEntry<TListGebDlg> TListGebDlg::Responses[] = {
    EvClicked(IDOK, &TListGebDlg::AuswahlUebernehmen),
};

TListGebDlg::TListGebDlg(TWindow* parent, int resourceId, TModule* module, CKVI_IsamKavi* db,
                         const char* side, const char* kind)
    : TDialog(parent, resourceId, module),
      seite_(side ? side : ""),
      art_(kind ? kind : ""),
      db_(db),
      liste_(this, kListe, kvi::BibliotheksInstanz()) {}

TListGebDlg::~TListGebDlg() = default;

bool TListGebDlg::Find(TEventInfo& info) {
  return kvi::GeschuetztFinden(this, Responses, info) || TDialog::Find(info);
}

void TListGebDlg::SetupWindow() {
  TDialog::SetupWindow();
  SetCaption(kvi::AuswahlTitel(seite_, art_).c_str());
  const bool brago = kvi::IstBrago(seite_);
  // Both variables must be set before the source is built and the list filled, or the filter would
  // work with the values of the previous picker.
  seitenBuchstabe = brago ? 'B' : 'R';
  verfahrensKuerzel = kvi::VerfahrensKuerzelVon(art_);

  quelle_ = kvi::KatalogQuelle(
      *this, db_, brago, {brago ? "D_KUERZ1" : "D_KUERZ_RVG", brago ? "D_KOMM1" : "D_KOMM_RVG"},
      std::make_unique<GebueBedi>(), std::make_unique<GebueBedi>());
  _LV_ATTR spalten[] = {{80, 0, "Kürzel", 0}, {380, 0, "Bezeichnung", 0}};
  liste_.KVI_SetColumns(0, 2, spalten, brago ? kvi::OhneSatzart : nullptr, nullptr);
  kvi::KatalogListeFuellen(liste_, *quelle_, brago);
}

void TListGebDlg::AuswahlUebernehmen() {
  int* zeilen = nullptr;
  const int anzahl = liste_.KVI_GetSelIndexes(&zeilen);
  // Frees the index array on every way out, even if building the text throws.
  const std::unique_ptr<int, decltype(&std::free)> freigeben(zeilen, &std::free);
  std::string ergebnis;
  for (int i = 0; i < anzahl; ++i) {
    // The separator stands only between rows: three rows give two '|'. The TABs inside each row
    // stay, so a receiver splits at '|' first.
    if (i > 0) ergebnis += '|';
    ergebnis += kvi::VergleichsZeileLesen(&liste_, zeilen[i]);
  }
  ergebnis_ = std::move(ergebnis);
  anzahl_ = anzahl;
  // Set even when no row is selected; the result is then an empty text with count 0, still marked
  // as present.
  hatErgebnis_ = true;
  CloseWindow(IDOK);
}
