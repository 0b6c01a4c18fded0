/*
 * Fills the list of flat and frame fees, works out the amount due for the selected row and writes
 * it into the comparison list. SetupWindow stores side and kind in file-level variables before it
 * fills the list, either from the catalogue through PausBedi or, for BRAGO matters other than
 * "allgemein", from computed frames. Both sources give rows of the same five columns, so
 * ZeileGewaehlt reads either kind and fills the amount fields. BetragUebernehmen then takes the
 * amount from those fields, not from the row, which lets an adjusted flat amount through.
 */
#include "feecalc32/comparison/flat_fee_picker.h"

#include <algorithm>

#include "feecalc32/comparison/comparison_rows.h"
#include "feecalc32/comparison/frame_lists.h"
#include "feecalc32/comparison/library_module.h"
#include "officecore3/officecore3.h"

namespace {

// The constructor attaches its control objects by these numbers, so they must agree with the
// dialog resource.
constexpr int kPauschalListe = 108;
constexpr int kStufe = 128;
constexpr int kZuschlagKnopf = 129;
constexpr int kUebernehmen = 126;
constexpr int kRahmenText = 123;
constexpr int kStrich = 105;
constexpr int kGebuehrText = 121;
constexpr int kNiedrigste = 119;
constexpr int kHoechste = 120;
constexpr int kZustehend = 122;
constexpr double kHoechsterBetrag = 99999999.99;

// This label is also the mode flag: BetragUebernehmen compares the shown text with it to choose
// the field it reads.
constexpr char kPauschalbetrag[] = "Pauschalbetrag:";
constexpr char kGebuehrenrahmen[] = "Gebührenrahmen:";

// The side letter ("B" or "R") and the code of the kind of proceeding of the last flat-fee
// picker, which its conditions read while the list is filled.
char pauschalSeitenBuchstabe = 'R';
// The condition objects are created without arguments, so side and kind reach them through these
// variables. The dialog's handlers read the code too, so setting up a second picker changes it for
// the first.
std::string pauschalVerfahrensKuerzel = "a";

}  // namespace

// The last argument of FeldBedingung is true while another condition follows and false on the
// final one; keep this when adding or reordering conditions. A code that matches no branch sets no
// condition.
void PausBedi::KVI_UebSEQBEDI(char* condition) {
  using kvi::FeldBedingung, kvi::kGanzesFeld, kvi::kGleich, kvi::kUngleich, kvi::kKleiner,
      kvi::kGroesserGleich;
  const std::string& k = pauschalVerfahrensKuerzel;
  if (pauschalSeitenBuchstabe == 'B' && k == "a") {
    // BRAGO fee entries with a flat amount.
    FeldBedingung(*this, "D_PAUS", kGanzesFeld, kUngleich, "", true);
    // Only this branch uses the caller's text, comparing it with the first character of the code.
    FeldBedingung(*this, "D_KUERZ1", 1, kGleich, condition, false);
  } else if (k == "a") {
    // RVG fees without a rate.
    FeldBedingung(*this, "D_GEBU_RVG", kGanzesFeld, kGleich, "", false);
  } else if (k == "S") {
    // Frame fees of the social courts.
    FeldBedingung(*this, "D_GEBU_RVG", kGanzesFeld, kGleich, "", true);
    FeldBedingung(*this, "D_RAHMEN_RVG", kGanzesFeld, kUngleich, "", true);
    FeldBedingung(*this, "D_SOZ_RVG", kGanzesFeld, kUngleich, "", false);
  } else if (k == "SW" || k == "SP" || k == "BW" || k == "BP") {
    // Nr. 4000 to 4999 (criminal) or 5000 to 5999 (fine matters) VV, without a rate; the fees of a
    // court-appointed defender only for one.
    const bool straf = k[0] == 'S';
    // For the chosen defender the field must be empty, which keeps an entry such as 4106P out of
    // that list.
    if (k[1] == 'W') FeldBedingung(*this, "D_PFLICHT_RVG", kGanzesFeld, kGleich, "", true);
    FeldBedingung(*this, "D_GEBU_RVG", kGanzesFeld, kGleich, "", true);
    // Four characters are compared, so a code with a suffix still falls in its range: 4106P counts
    // as 4106, from "4000" up to but not including "5000".
    FeldBedingung(*this, "D_KUERZ_RVG", 4, kGroesserGleich, straf ? "4000" : "5000", true);
    FeldBedingung(*this, "D_KUERZ_RVG", 4, kKleiner, straf ? "5000" : "6000", false);
  }
}

// The table is constinit and not const because its first entry is written at run time.
constinit TResponseTableEntry<TListPausDlg> TListPausDlg::Responses[] = {
    EvRegistered(0u, &TListPausDlg::ZeileGewaehlt),
    EvComboSelChange(kStufe, &TListPausDlg::RahmenListeFuellen),
    EvClicked(kZuschlagKnopf, &TListPausDlg::ZuschlagGewechselt),
    EvClicked(kUebernehmen, &TListPausDlg::BetragUebernehmen),
};

// The insertion index is the target's selection at this moment, or -1 without a target or a
// selection; later selections there do not move it. Null side or kind becomes an empty string.
TListPausDlg::TListPausDlg(TWindow* parent, int resourceId, TModule* module, CKVI_IsamKavi* db,
                           const char* side, const char* kind, CKVI_ListView* target)
    : TDialog(parent, resourceId, module),
      seite_(side ? side : ""),
      art_(kind ? kind : ""),
      db_(db),
      ziel_(target),
      einfuegen_(target ? target->KVI_GetSelIndex() : -1),
      liste_(this, kPauschalListe, kvi::BibliotheksInstanz()),
      stufe_(this, kStufe),
      zuschlag_(this, kZuschlagKnopf),
      rahmenText_(this, kRahmenText),
      strich_(this, kStrich),
      gebuehrText_(this, kGebuehrText),
      niedrigste_(this, kNiedrigste, 2, false, 0, kHoechsterBetrag, 0, 0, 15),
      hoechste_(this, kHoechste, 2, false, 0, kHoechsterBetrag, 0, 0, 15),
      zustehend_(this, kZustehend, 2, false, 0, kHoechsterBetrag, 0, 0, 15) {}

TListPausDlg::~TListPausDlg() = default;

bool TListPausDlg::Find(TEventInfo& info) {
  return kvi::GeschuetztFinden(this, Responses, info) || TDialog::Find(info);
}

void TListPausDlg::SetupWindow() {
  TDialog::SetupWindow();
  SetCaption(kvi::AuswahlTitel(seite_, art_).c_str());
  const bool brago = kvi::IstBrago(seite_);
  pauschalVerfahrensKuerzel = kvi::VerfahrensKuerzelVon(art_);
  pauschalSeitenBuchstabe = brago ? 'B' : 'R';
  const std::string& k = pauschalVerfahrensKuerzel;
  if (k != "a") {
    // The stages must be in the combo box, with the first one selected, before RahmenListeFuellen
    // runs below, since it reads the shown stage.
    for (const std::string& stufe : kvi::StufenAuswahl(k)) stufe_.AddString(stufe.c_str());
    stufe_.SetSelIndex(0);
  }
  // The three columns of width 0 hide the flat, lowest and highest amounts in the row, where
  // ZeileGewaehlt finds them as columns 2, 3 and 4.
  _LV_ATTR spalten[] = {{50, 0, "Kürzel", 0},
                        {380, 0, "Bezeichnung", 0},
                        {0, 0, "", 0},
                        {0, 0, "", 0},
                        {0, 0, "", 0}};
  if (!brago || k == "a") {
    quelle_ =
        kvi::KatalogQuelle(*this, db_, brago,
                           {brago ? "D_KUERZ1" : "D_KUERZ_RVG", brago ? "D_KOMM1" : "D_KOMM_RVG",
                            brago ? "D_PAUSBET" : "D_PAUSBET_RVG", brago ? "" : "D_GEBVON_RVG",
                            brago ? "" : "D_GEBBIS_RVG"},
                           std::make_unique<PausBedi>(), std::make_unique<PausBedi>());
    liste_.KVI_SetColumns(0, 5, spalten, brago ? kvi::OhneSatzart : nullptr, nullptr);
    kvi::KatalogListeFuellen(liste_, *quelle_, brago);
  } else {
    liste_.KVI_SetColumns(0, 5, spalten, nullptr, nullptr);
    RahmenListeFuellen();
  }
  const bool rahmen = brago && k != "a";
  stufe_.ShowWindow(rahmen ? SW_SHOW : SW_HIDE);
  zuschlag_.ShowWindow(rahmen && k != "S" ? SW_SHOW : SW_HIDE);
}

void TListPausDlg::RahmenListeFuellen() {
  liste_.KVI_ClearEntrys();
  const bool mitZuschlag = zuschlag_.GetCheck() == BF_CHECKED;
  for (const std::string& zeile :
       kvi::RahmenZeilen(pauschalVerfahrensKuerzel, stufe_.Shown(), mitZuschlag))
    liste_.KVI_AddEntry(zeile.c_str());
  liste_.KVI_SetSelIndex(0, true);
}

void TListPausDlg::ZuschlagGewechselt() {
  // Refilling selects row 0, so the index is saved first. It still fits afterwards because the
  // surcharge changes the amounts and not the rows: row 3 of the first criminal stage stays
  // "Hauptverhandlung - AG" while its frame goes from 50,00 to 660,00 to 62,50 to 825,00.
  const int markiert = liste_.KVI_GetSelIndex();
  RahmenListeFuellen();
  if (markiert >= 0) liste_.KVI_SetSelIndex(markiert, true);
}

long TListPausDlg::ZeileGewaehlt(WPARAM, LPARAM row) {
  const char* text = reinterpret_cast<const char*>(row);
  if (liste_.KVI_GetSelIndex() < 0 || !text) return 0;
  const std::string zeile = text;
  const double pauschal = kvi::ZahlDesTextes(kvi::TabSpalte(zeile, 2));
  const double niedrigste = kvi::ZahlDesTextes(kvi::TabSpalte(zeile, 3));
  const double hoechste = kvi::ZahlDesTextes(kvi::TabSpalte(zeile, 4));
  // A flat amount takes precedence over a frame. It is shown in the field for the lowest amount,
  // which state 1 opens for adjustment.
  if (pauschal != 0) {
    rahmenText_.SetText(kPauschalbetrag);
    niedrigste_.KVI_MoveFloatToField(pauschal);
    for (TWindow* w : {static_cast<TWindow*>(&strich_), static_cast<TWindow*>(&gebuehrText_),
                       static_cast<TWindow*>(&hoechste_), static_cast<TWindow*>(&zustehend_)})
      w->ShowWindow(SW_HIDE);
    niedrigste_.KVI_SetFloatState(1);
    return 0;
  }
  if (niedrigste == 0 || hoechste == 0) return 0;
  rahmenText_.SetText(kGebuehrenrahmen);
  niedrigste_.KVI_MoveFloatToField(niedrigste);
  hoechste_.KVI_MoveFloatToField(hoechste);
  const std::string& k = pauschalVerfahrensKuerzel;
  // "SP" and "BP" end in P; the test for an empty code must come first because back() needs a
  // character.
  const bool pflicht = !k.empty() && k.back() == 'P';
  if (!pflicht) {
    // The middle fee of the frame, which the label names: for the chosen defender, the social
    // courts, and a frame fee of the general list too (where the field once kept the fee of the
    // row selected before, or 0, and took that into the comparison).
    zustehend_.KVI_MoveFloatToField((niedrigste + hoechste) / 2);
  } else {
    // The court-appointed defender: under the BRAGO four times the lowest amount, at most half
    // the highest; under the RVG four fifths of the middle fee.
    zustehend_.KVI_MoveFloatToField(kvi::IstBrago(seite_) ? std::min(4 * niedrigste, hoechste / 2)
                                                          : 0.8 * (niedrigste + hoechste) / 2);
  }
  // A flat fee selected earlier has hidden four of these, so they are shown again for each frame.
  for (TWindow* w : {static_cast<TWindow*>(&niedrigste_), static_cast<TWindow*>(&hoechste_),
                     static_cast<TWindow*>(&zustehend_), static_cast<TWindow*>(&strich_),
                     static_cast<TWindow*>(&gebuehrText_)})
    w->ShowWindow(SW_SHOW);
  gebuehrText_.SetText(pflicht ? "zustehende Gebühr:" : "Mittelgebühr:");
  niedrigste_.KVI_SetFloatState(0);
  hoechste_.KVI_SetFloatState(0);
  return 0;
}

void TListPausDlg::BetragUebernehmen() {
  const int markiert = liste_.KVI_GetSelIndex();
  if (markiert < 0 || !ziel_) return;
  double betrag = 0;
  if (rahmenText_.GetWindowText() == kPauschalbetrag)
    niedrigste_.KVI_MoveFieldToFloatBuff(&betrag);
  else
    zustehend_.KVI_MoveFieldToFloatBuff(&betrag);
  const std::string gewaehlt = kvi::VergleichsZeileLesen(&liste_, markiert);
  // Description and amount form the start of the row; VergleichsZeileBilden completes the same
  // string, for example to "Hauptverhandlung - AG", "355,00" and "aPAUS" separated by tabs.
  std::string zeile = kvi::TabSpalte(gewaehlt, 1) + "\t" + kvi::BetragOhneBlanks(betrag) + "\t";
  kvi::VergleichsZeileBilden(zeile, 0, kvi::kennung::kPauschale.data(), "", "LEER");
  // Without a selected row in the comparison list the rows go before its end row.
  if (einfuegen_ < 0) einfuegen_ = ziel_->KVI_GetCount() - 1;
  // The index advances only after a successful insertion, so rows taken one after another keep
  // their order: starting at 1, the first goes to 1 and the second to 2, both before the row
  // selected at the start.
  if (ziel_->KVI_InsertEntry(einfuegen_, zeile.c_str()) >= 0) ++einfuegen_;
  letzteZeile_ = std::move(zeile);
}
