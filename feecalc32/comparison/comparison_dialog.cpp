/*
 * Runs a modal window around two fee lists whose rows hold the whole state of the calculation:
 * sums are read back from the row text, and fees are recomputed from the rows of their list. The
 * handlers serve both sides, and the identifier of the pressed button picks side and list. Each
 * list closes with an end row, which is put back after clearing and refused for deletion. A
 * handler first changes rows, then recomputes where later fees are affected, then refreshes the
 * sum.
 */
#include "feecalc32/comparison/comparison_dialog.h"

#include "feecalc32/comparison/comparison_rows.h"
#include "feecalc32/comparison/fee_picker.h"
#include "feecalc32/comparison/flat_fee_picker.h"
#include "feecalc32/comparison/library_module.h"
#include "feecalc32/comparison/value_dialog.h"
#include "feecalc32/exports.h"
#include "feecalc32/messages.h"
#include "maskwin3/maskwin3.h"

namespace {

constexpr int kArt = 103;
constexpr int kSummeBrago = 106;
constexpr int kSummeRvg = 109;
constexpr int kListeBrago = 30006;
constexpr int kListeRvg = 101;

// The buttons, by side: W new value, Q change value, G catalogue fee, P flat fee (127 in the
// place of W under a criminal, fine or social-court kind), L delete position, D empty list.
constexpr int kWertBrago = 108, kAendernBrago = 111, kGebuehrBrago = 116, kPauschaleBrago = 115,
              kRahmenBrago = 127, kLoeschenBrago = 130, kLeerenBrago = 131;
constexpr int kWertRvg = 114, kAendernRvg = 117, kGebuehrRvg = 113, kPauschaleRvg = 125,
              kLoeschenRvg = 132, kLeerenRvg = 134;

constexpr char kSeiteBrago[] = "BRAGO";
constexpr char kSeiteRvg[] = "RVG";
constexpr char kAllgemein[] = "allgemein";

// The kinds of proceeding, in the order of the combo box.
constexpr const char* kArten[] = {kAllgemein,
                                  "für Strafsachen - Wahlverteidiger",
                                  "für Strafsachen - Pflichtverteidiger",
                                  "für Bußgeldsachen - Wahlverteidiger",
                                  "für Bußgeldsachen - Pflichtverteidiger",
                                  "für Sozialgerichtsverfahren"};

// Every identifier missing from the list counts as RVG, so a new BRAGO button must be added to its
// handler's list or it will work on the RVG side.
const char* SeiteDerKnoepfe(int id, std::initializer_list<int> bragoKnoepfe) {
  for (int knopf : bragoKnoepfe)
    if (knopf == id) return kSeiteBrago;
  return kSeiteRvg;
}

}  // namespace

// Value and change buttons share one handler, as do the flat- and frame-fee buttons; the
// identifier passed in tells which was pressed. constinit has the table ready before any dynamic
// initialisation runs.
constinit TResponseTableEntry<TDlg_BRAGO_RVG> TDlg_BRAGO_RVG::Responses[] = {
    EvClickedWithId(kGebuehrBrago, &TDlg_BRAGO_RVG::GebuehrAuswaehlen),
    EvClickedWithId(kGebuehrRvg, &TDlg_BRAGO_RVG::GebuehrAuswaehlen),
    EvClickedWithId(kPauschaleBrago, &TDlg_BRAGO_RVG::PauschaleAuswaehlen),
    EvClickedWithId(kPauschaleRvg, &TDlg_BRAGO_RVG::PauschaleAuswaehlen),
    EvClickedWithId(kRahmenBrago, &TDlg_BRAGO_RVG::PauschaleAuswaehlen),
    EvClickedWithId(kLoeschenBrago, &TDlg_BRAGO_RVG::PositionLoeschen),
    EvClickedWithId(kLoeschenRvg, &TDlg_BRAGO_RVG::PositionLoeschen),
    EvClickedWithId(kLeerenBrago, &TDlg_BRAGO_RVG::ListeLeeren),
    EvClickedWithId(kLeerenRvg, &TDlg_BRAGO_RVG::ListeLeeren),
    EvClickedWithId(kWertBrago, &TDlg_BRAGO_RVG::WertBearbeiten),
    EvClickedWithId(kWertRvg, &TDlg_BRAGO_RVG::WertBearbeiten),
    EvClickedWithId(kAendernBrago, &TDlg_BRAGO_RVG::WertBearbeiten),
    EvClickedWithId(kAendernRvg, &TDlg_BRAGO_RVG::WertBearbeiten),
    EvComboSelChange(kArt, &TDlg_BRAGO_RVG::ArtGewechselt),
};

// The database pointer is only kept, not owned, so db must outlive the dialog.
TDlg_BRAGO_RVG::TDlg_BRAGO_RVG(TWindow* parent, CKVI_IsamKavi* db)
    : TDialog(parent, kvi::kVorlageVergleich, kvi::BibliotheksModul()),
      db_(db),
      summeBrago_(this, kSummeBrago),
      summeRvg_(this, kSummeRvg),
      wertBrago_(this, kWertBrago, kvi::kBildW, false, false, kvi::BibliotheksInstanz()),
      aendernBrago_(this, kAendernBrago, kvi::kBildQ, false, false, kvi::BibliotheksInstanz()),
      gebuehrBrago_(this, kGebuehrBrago, kvi::kBildG, false, false, kvi::BibliotheksInstanz()),
      pauschaleBrago_(this, kPauschaleBrago, kvi::kBildP, false, false, kvi::BibliotheksInstanz()),
      rahmenBrago_(this, kRahmenBrago, kvi::kBildP, false, false, kvi::BibliotheksInstanz()),
      loeschenBrago_(this, kLoeschenBrago, kvi::kBildL, false, false, kvi::BibliotheksInstanz()),
      leerenBrago_(this, kLeerenBrago, kvi::kBildD, false, false, kvi::BibliotheksInstanz()),
      wertRvg_(this, kWertRvg, kvi::kBildW, false, false, kvi::BibliotheksInstanz()),
      aendernRvg_(this, kAendernRvg, kvi::kBildQ, false, false, kvi::BibliotheksInstanz()),
      gebuehrRvg_(this, kGebuehrRvg, kvi::kBildG, false, false, kvi::BibliotheksInstanz()),
      pauschaleRvg_(this, kPauschaleRvg, kvi::kBildP, false, false, kvi::BibliotheksInstanz()),
      loeschenRvg_(this, kLoeschenRvg, kvi::kBildL, false, false, kvi::BibliotheksInstanz()),
      leerenRvg_(this, kLeerenRvg, kvi::kBildD, false, false, kvi::BibliotheksInstanz()),
      bragoListe_(std::make_unique<CKVI_ListView>(this, kListeBrago, kvi::BibliotheksInstanz())),
      rvgListe_(std::make_unique<CKVI_ListView>(this, kListeRvg, kvi::BibliotheksInstanz())),
      art_(this, kArt) {}

TDlg_BRAGO_RVG::~TDlg_BRAGO_RVG() = default;

bool TDlg_BRAGO_RVG::Find(TEventInfo& info) {
  // The table of this class is searched first; what it lacks goes to the base class.
  return kvi::GeschuetztFinden(this, Responses, info) || TDialog::Find(info);
}

CKVI_ListView& TDlg_BRAGO_RVG::Liste(const char* seite) {
  return kvi::IstBrago(seite) ? *bragoListe_ : *rvgListe_;
}

void TDlg_BRAGO_RVG::SetupWindow() {
  TDialog::SetupWindow();
  // Text, amount, and the code block without width and heading.
  _LV_ATTR spalten[] = {{220, 0, "Text", 0}, {70, 1, "Betrag", 4}, {0, 0, "", 0}};
  for (CKVI_ListView* liste : {bragoListe_.get(), rvgListe_.get()})
    liste->KVI_SetColumns(0, 3, spalten, nullptr, nullptr);
  SummeAnzeigen(kSeiteBrago);
  SummeAnzeigen(kSeiteRvg);
  // Appends three kinds and inserts the rest at indices 3 to 5, so the box follows kArten. Index
  // 0, "allgemein", must be selected before KnoepfeAnpassen reads the shown kind.
  for (int i = 0; i < 3; ++i) art_.AddString(kArten[i]);
  for (int i = 3; i < 6; ++i) art_.InsertString(kArten[i], i);
  art_.SetSelIndex(0);
  EndZeileEinfuegen(*bragoListe_);
  EndZeileEinfuegen(*rvgListe_);
  KnoepfeAnpassen();
}

// Adds up the text of the amount column, so an amount exists nowhere but in its row. A value row
// adds nothing: a value of 10.000,00 with two fees of 486,00 gives 972,00.
void TDlg_BRAGO_RVG::SummeAnzeigen(const char* seite) {
  CKVI_ListView& liste = Liste(seite);
  double summe = 0;
  for (int i = 0; i < liste.KVI_GetCount(); ++i) {
    summe += kvi::ZahlDesTextes(kvi::TabSpalte(kvi::VergleichsZeileLesen(&liste, i), 1));
  }
  const bool brago = kvi::IstBrago(seite);
  const std::string text = std::string(brago ? "Die Summe der BRAGO - Gebühren beträgt: "
                                             : "Die Summe der RVG - Gebühren beträgt: ") +
                           kvi::BetragOhneBlanks(summe) + " EUR";
  (brago ? summeBrago_ : summeRvg_).SetText(text.c_str());
}

void TDlg_BRAGO_RVG::KnoepfeAnpassen() {
  const bool allgemein = art_.Shown() == kAllgemein;
  for (CKVI_BitmapButton* knopf : {&wertBrago_, &aendernBrago_, &gebuehrBrago_, &pauschaleBrago_})
    knopf->ShowWindow(allgemein ? SW_SHOW : SW_HIDE);
  // Exactly one of value and frame button is visible, and the focus goes to that one after the
  // switch.
  rahmenBrago_.ShowWindow(allgemein ? SW_HIDE : SW_SHOW);
  (allgemein ? wertBrago_ : rahmenBrago_).SetFocus();
}

void TDlg_BRAGO_RVG::EndZeileEinfuegen(CKVI_ListView& liste) {
  // Two empty columns, text and amount, so that the code block lands in the third.
  std::string zeile = "\t\t";
  kvi::VergleichsZeileBilden(zeile, 0, kvi::kennung::kLeer.data(), "", "LEER");
  const int index = liste.KVI_AddEntry(zeile.c_str());
  liste.KVI_SetSelIndex(index, true);
}

void TDlg_BRAGO_RVG::ArtGewechselt() {
  for (CKVI_ListView* liste : {bragoListe_.get(), rvgListe_.get()}) {
    // Clearing takes the end row too, so it is put back before the sums are read.
    liste->KVI_ClearEntrys();
    EndZeileEinfuegen(*liste);
  }
  SummeAnzeigen(kSeiteBrago);
  SummeAnzeigen(kSeiteRvg);
  KnoepfeAnpassen();
}

void TDlg_BRAGO_RVG::WertBearbeiten(int id) {
  const bool neu = id == kWertBrago || id == kWertRvg;
  const char* seite = SeiteDerKnoepfe(id, {kWertBrago, kAendernBrago});
  CKVI_ListView& liste = Liste(seite);
  // Both are taken before the dialog runs, since it can add a row or move the mark. In a list of
  // value, fee and end row zeilen is 3: a mark on row 2 needs no recalculation, a mark on row 0
  // does, and a missing mark (-1) is treated like row 0.
  const int zeilen = liste.KVI_GetNumberOfEntrys();
  const int markiert = liste.KVI_GetSelIndex();
  if (!neu) {
    if (markiert < 0) return;
    std::string code;
    kvi::VergleichsFeldLesen(&liste, markiert, 1, code);
    if (code != kvi::kennung::kWert) {
      MessageBoxExA(GetHandle(), "Es wurde kein vorhandener Streitwert ausgewählt", "Systemmeldung",
                    MB_OK, 0);
      return;
    }
  }
  TWertNeuDlg wert(this, kvi::IstBrago(seite) ? kvi::kVorlageWertBrago : kvi::kVorlageWertRvg,
                   kvi::BibliotheksModul(), db_, &liste, neu ? "W" : "Q");
  wert.Execute();
  // A value before the end row changes no fee below it.
  if (markiert < zeilen - 1) {
    kvi::VergleichNeuBerechnen(db_, seite, &liste);
    SummeAnzeigen(seite);
  }
}

void TDlg_BRAGO_RVG::GebuehrAuswaehlen(int id) {
  const char* seite = SeiteDerKnoepfe(id, {kGebuehrBrago});
  CKVI_ListView& liste = Liste(seite);
  // A result of 0 or less means that no matter value applies at the marked row, so there is
  // nothing to charge a fee on.
  if (kvi::VergleichWerteLesen(&liste, liste.KVI_GetSelIndex(), gebuehr_) <= 0) {
    MessageBoxExA(GetHandle(), "Bitte geben Sie einen Streitwert an.", "Systemmeldung",
                  MB_APPLMODAL | MB_ICONEXCLAMATION, 0);
    wertBrago_.SetFocus();
    return;
  }
  int anzahl = 0;
  {
    TListGebDlg auswahl(this, kvi::kVorlageGebuehrenauswahl, kvi::BibliotheksModul(), db_, seite,
                        art_.Shown().c_str());
    auswahl.Execute();
    // Null and empty text both mean nothing was picked; anzahl then stays 0 and nothing is
    // inserted.
    if (auswahl.Ergebnis() && *auswahl.Ergebnis()) {
      // Copied into the member, because the picker is gone at the closing brace, before the rows
      // are inserted.
      auswahl_ = auswahl.Ergebnis();
      anzahl = auswahl.Anzahl();
    }
  }
  if (anzahl > 0) kvi::GebuehrenEinfuegen(db_, seite, &liste, anzahl, auswahl_);
  auswahl_.clear();
  SummeAnzeigen(seite);
}

void TDlg_BRAGO_RVG::PauschaleAuswaehlen(int id) {
  const char* seite = SeiteDerKnoepfe(id, {kPauschaleBrago, kRahmenBrago});
  {
    // The picker gets the list and enters its rows there itself, without a check for a matter
    // value; only the sum is left to do here.
    TListPausDlg auswahl(this, kvi::kVorlagePauschalen, kvi::BibliotheksModul(), db_, seite,
                         art_.Shown().c_str(), &Liste(seite));
    auswahl.Execute();
  }
  SummeAnzeigen(seite);
}

void TDlg_BRAGO_RVG::PositionLoeschen(int id) {
  const char* seite = SeiteDerKnoepfe(id, {kLoeschenBrago});
  CKVI_ListView& liste = Liste(seite);
  const int markiert = liste.KVI_GetSelIndex();
  if (markiert < 0) return;
  std::string code, egal;
  // ziffer is the row's number within its position, 0 for the first row.
  const int ziffer = kvi::VergleichsFeldLesen(&liste, markiert, 0, egal);
  kvi::VergleichsFeldLesen(&liste, markiert, 1, code);
  if (code == kvi::kennung::kLeer) {
    kvi::Report(nullptr, kvi::kMsgLineNotDeletable);
    return;
  }
  if (code == kvi::kennung::kWert) {
    // The difference fee of the value's group goes with it.
    for (int i = markiert + 1; i < liste.KVI_GetCount(); ++i) {
      kvi::VergleichsFeldLesen(&liste, i, 1, code);
      if (code == kvi::kennung::kWert) break;
      if (code != kvi::KennungGross(kvi::kennung::kDifferenz)) continue;
      // Twice on one index: the heading row goes first, then the amount row that has moved up into
      // its place.
      liste.KVI_DelEntry(i);
      liste.KVI_DelEntry(i);
      break;
    }
  }
  // The position: its first row and every row after it up to the next position.
  const int erste = std::max(markiert - std::max(ziffer, 0), 0);
  // A mark on row 4 with ziffer 1 gives erste 3; rows 3 to 5 then go one after another at index 3,
  // until a row with number 0 moves up.
  liste.KVI_DelEntry(erste);
  while (erste < liste.KVI_GetCount() && kvi::VergleichsFeldLesen(&liste, erste, 0, egal) != 0)
    liste.KVI_DelEntry(erste);
  // Fees below the gap may now stand under another value: once the row of 15.000 is gone, its fee
  // is charged on the 10.000 above.
  if (erste < liste.KVI_GetCount()) kvi::VergleichNeuBerechnen(db_, seite, &liste);
  SummeAnzeigen(seite);
  // The index now holds the row that followed the position, the end row at the latest.
  liste.KVI_SetSelIndex(erste, true);
}

void TDlg_BRAGO_RVG::ListeLeeren(int id) {
  const char* seite = SeiteDerKnoepfe(id, {kLeerenBrago});
  CKVI_ListView& liste = Liste(seite);
  liste.KVI_ClearEntrys();
  EndZeileEinfuegen(liste);
  SummeAnzeigen(seite);
  liste.KVI_SetSelIndex(0, true);
}

int KVI_KorDlgBRAGO(HWND parent, CKVI_IsamKavi* db) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, ""};
  return kvi::Guarded(nullptr, nullptr, kErklaerung, kvi::kFailed, [&] {
    TDlg_BRAGO_RVG dialog(TWindow::FromHandle(parent), db);
    dialog.Execute();
    // Returned however the dialog was closed, by OK or cancel.
    return kvi::kDone;
  });
}

int KaViKorStartDlgBRAGO(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, ""};
  return kvi::Guarded(mask, args, kErklaerung, kvi::kFailed, [&] {
    // Without a mask no dialog opens, and the call still counts as done.
    if (!mask) return kvi::kDone;
    return KVI_KorDlgBRAGO(mask->GetHandle(), mask->KVI_ReturnDatabasePointer());
  });
}
