// The entries of a stored time bill evaluated by its flat-rate kind, found by its invoice number,
// and recomputed from duration and rate.
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "common/table_names.h"
#include "feecalc32/time_bill_again/time_bill_again.h"
#include "feecalc32/time_billing/net_share.h"
#include "feecalc32/time_billing/sales_statistics.h"
#include "feecalc32/time_billing/time_bill_readers.h"
#include "feecalc32/time_sheet/time_sheet_masks.h"

namespace kvi {

namespace {

using zeitblatt::kE;
using zeitblatt::kRechnungsNummer;

// Flat-rate kinds (Pauschalart) of a time bill: "K" every entry at its own percentage, "M" the
// amounts only, "P" against the flat value; any other against the bill's net fee share.
constexpr int32_t kEigenerProzentsatz = 'K';
constexpr int32_t kNurBetraege = 'M';
constexpr int32_t kPauschalwert = 'P';

// The sub-modes of mode 14: the line of a list of invoices with the invoice number at 1 and the
// second key number at 77 (0), the line of a list of time bills with the invoice number at 0 (1),
// the invoice number and the second key number from fields (2).
constexpr long kRechnungsListe = 0;
constexpr long kZeitRechnungsListe = 1;
constexpr long kAusFeldern = 2;
constexpr Spalte kSpalteRechnung{1, 10};
constexpr Spalte kSpalteZweiterSchluessel{77, 12};
constexpr Spalte kSpalteZeitRechnung{0, 10};

// The recorded amount of time-sheet entry: duration in minutes times the hourly rate.
double ErfassterBetrag(double minuten, double stundensatz) {
  return TBRunden(minuten * (1.0 / 60) * stundensatz);
}

// A recorded amount that is no amount (infinite for a huge duration and rate) or that lies beyond
// the amount limit is refused with a box that names the entry; the entry keeps what it holds.
bool BetragPasst(CKVI_Window* mask, int32_t eintrag, double betrag) {
  if (std::isfinite(betrag) && std::fabs(betrag) <= kHoechsterBetrag) return true;
  const std::string text = "Der Zeiteintrag " + std::to_string(eintrag) +
                           " ergibt aus Dauer und Stundensatz keinen gültigen Betrag. Er bleibt, "
                           "wie er war.";
  Verweigern(mask, text, kFailed, "Fehler");
  return false;
}

// The sales statistics of the entries a step changes. An entry billed into a time bill counts
// in them with its amounts in the billed fees of its billing day; the billing took it out of the
// recorded time of its service day, which holds none of it since. Once its bill is billed with an
// invoice, it counts in the fee invoices of that billing day as well (the billing took it out of
// the proposed invoices). A step that changes those amounts moves every stage that counts the
// entry by the difference, and no other: their side of the movement taken back with the amounts
// the record held before the step and posted with those it holds after it, so that a later
// take-back of the invoice or of the bill, which moves what the entry then holds, leaves every
// stage at what its entries sum to. An entry without a billing day (its invoice taken back) is in
// no month of the billed fees, and an entry outside a bill in none at all.
class Statistiken {
 public:
  explicit Statistiken(CKVI_Window* mask)
      : mask_(mask),
        tabelle_(BueroStatistik(mask)),
        satz_(mask, kvi::tabelle::kTBSHEET, kvi::tabelle::kTBSHEETSA,
              IndexSchluessel(mask, "I_TBSH_AUTO")) {}

  // Entry `nummer` as its record stands before the step. False after a reported failure (the
  // record can not be read).
  bool Vorher(int32_t nummer) {
    if (!Lesen(nummer)) return false;
    const int32_t zeitRechnung = SatzKennzahl(satz_, "D_TBSH_TBTB_AUTO");
    if (zeitRechnung != 0 && EintragsTag(satz_, "D_TBSH_BI_DATE") != KVI_NO_DATE)
      vorher_.push_back({nummer, EintragsStatistik(satz_, nummer),
                         ZeitRechnungMitRechnungAbgerechnet(mask_, zeitRechnung)});
    return true;
  }

  // After the step: each entry noted whose amounts changed is moved by the difference in every
  // stage that counts it. False after a movement that was refused or not written, or a record
  // that can not be read (each reported).
  bool Nachziehen() {
    for (const Vorher_& v : vorher_) {
      if (!Lesen(v.nummer)) return false;
      const StatistikEintrag neu = EintragsStatistik(satz_, v.nummer);
      const StatistikBetraege &a = v.alt.betraege, &n = neu.betraege;
      if (a.betrag == n.betrag && a.abBetrag == n.abBetrag && a.einheiten == n.einheiten &&
          a.abEinheiten == n.abEinheiten)
        continue;
      if (!Umbuchen(StatistikStufen::Abrechnung, v.alt, n)) return false;
      if (v.mitRechnung && !Umbuchen(StatistikStufen::Honorar, v.alt, n)) return false;
    }
    vorher_.clear();
    return true;
  }

 private:
  struct Vorher_ {
    int32_t nummer;
    StatistikEintrag alt;
    bool mitRechnung;  // its bill is billed with an invoice: the fee invoices count it
  };

  // The target side of the stages: the old amounts out, the new ones in.
  bool Umbuchen(StatistikStufen stufen, const StatistikEintrag& alt, const StatistikBetraege& neu) {
    StatistikEintrag bewegung = alt;
    if (EintragStatistikBuchen(mask_, stufen, tabelle_, bewegung, kStatistikStornieren,
                               StatistikSeiten::NurZiel) != kDone)
      return false;
    bewegung.betraege = neu;
    return EintragStatistikBuchen(mask_, stufen, tabelle_, bewegung, kStatistikBuchen,
                                  StatistikSeiten::NurZiel) == kDone;
  }

  bool Lesen(int32_t nummer) {
    std::string abbild(kZeitEintragAbbildLaenge, '\0');
    if (ZeitEintragAbbildLesen(mask_, nummer, abbild.data()) != ISAM_OK) {
      Report(mask_, kMsgNotFound, kvi::tabelle::kTBSHEET);
      return false;
    }
    satz_.SetBytes(0, abbild);
    return true;
  }

  CKVI_Window* mask_;
  StatistikTabelle tabelle_;
  Record satz_;
  std::vector<Vorher_> vorher_;
};

}  // namespace

// Mode 13: the entries of a time bill get their recorded amounts from duration and rate again
// and are evaluated by the bill's flat-rate kind: "K" each at its own percentage, "M" not at
// all, "P" against the flat value, any other kind against the bill's net fee share (the
// amount it was billed against); then bill and entries are stored, and the sales statistics of
// the entries whose amounts changed are moved by the difference (Statistiken), as one step. A
// bill that is not found, or one with an entry whose amount would be no valid amount, changes
// nothing.
// Items: 1 integer field: the time-bill number, 2 text field (2 characters, without effect).
int ZeitRechnungBewerten(CKVI_Window* mask, const Args& args) {
  const int32_t nummer = MaskenKennzahl(mask, kE, args.Field(1));
  CKVI_TestBill::_tTB_TBILL rechnung{};
  if (ZeitRechnungLesen(mask, nummer, &rechnung) != ISAM_OK) return kDone;
  const int32_t art = rechnung.flatRateKind;
  const double ziel = art == kPauschalwert ? rechnung.flatValue : rechnung.amount;

  CKVI_IsamKavi* db = mask->KVI_ReturnDatabasePointer();
  TArrayAsVector<TBSheetElement> elemente;
  CKVI_TimeBill(db, nullptr).GLB_GetAllTBBewerten(0, 0, nummer, &elemente);
  Statistiken statistiken(mask);
  for (int i = elemente.LowerBound(); i <= elemente.UpperBound(); ++i)
    if (!statistiken.Vorher(elemente[i].entryNumber)) return kDone;
  for (int i = elemente.LowerBound(); i <= elemente.UpperBound(); ++i) {
    TBSheetElement& e = elemente[i];
    const double betrag = ErfassterBetrag(e.minutes, e.hourlyRate);
    // One entry without a valid amount keeps the whole bill as it is.
    if (!BetragPasst(mask, e.entryNumber, betrag)) return kDone;
    if (betrag != e.amount) e.amount = betrag;
  }
  if (art == kEigenerProzentsatz) {
    for (int i = elemente.LowerBound(); i <= elemente.UpperBound(); ++i)
      elemente[i].Bewerten(elemente[i].percent);
  } else if (art != kNurBetraege) {
    double basis = 0;
    NettoAnteilAbgleichen(&elemente, ziel, art, &basis);
  }
  if (CKVI_TestBill(db, nullptr).Update(nummer, &rechnung, &elemente, true) != ISAM_OK)
    return Abweisen(mask, kMsgNotUpdated, kvi::tabelle::kTBTBILL, kDone);
  statistiken.Nachziehen();
  return kDone;
}

// Mode 14: the time bill of an invoice, read by the invoice number (sub-mode 1) or by the
// invoice number and a second key number (sub-modes 0 and 2), taken from the selected line of a
// list (sub-modes 0 and 1) or from fields (2). When it is found, the mask gets its adjustment
// mark and the numbers of its entries as an array (which replaces and releases the one the field
// held) with their count. Without a selected line, or without such a bill, nothing changes; an
// item 5 that names no list is refused (the mark and entries of the bill found before stood).
// Items: 1 sub-mode, 2 text field: the adjustment mark, 3 integer field: the count, 4 integer
// field: the array; sub-modes 0 and 1: 5 list field; sub-mode 0: 6 one-character field, "1"
// takes the selected line rather than the first of the selected lines; sub-mode 2: 5 invoice
// number field (10 characters), 6 integer field: the second key number.
int ZeitRechnungSuchen(CKVI_Window* mask, const Args& args) {
  const long untermodus = args.Long(1);
  std::string rechnung;
  int32_t zweiter = 0;
  if (untermodus == kAusFeldern) {
    rechnung = ReadText(mask, kE, args.Field(5), kRechnungsNummer + 1);
    zweiter = MaskenKennzahl(mask, kE, args.Field(6));
  } else if (untermodus == kRechnungsListe || untermodus == kZeitRechnungsListe) {
    FieldInfo feld(mask, kE, args.Field(5));
    const TListBox* liste = feld.List();
    if (!liste) return ListeFehlt(mask, 5, kE, kDone);
    if (liste->GetSelCount() == 0) return kDone;
    int index = liste->GetSelIndex();
    if (untermodus == kRechnungsListe && ReadText(mask, kE, args.Field(6), 2) != "1")
      liste->GetSelIndexes(&index, 1);
    const std::string zeile = ReadListLine(*liste, index);
    if (untermodus == kRechnungsListe) {
      rechnung = LineFieldPadded(zeile, kSpalteRechnung);
      zweiter = static_cast<int32_t>(
          ZeilenAnzahl(zeile, kSpalteZweiterSchluessel, "Der Schlüssel", kJedeNummer).Wert());
    } else {
      rechnung = LineFieldPadded(zeile, kSpalteZeitRechnung);
    }
  } else {
    return kDone;
  }

  rechnung.resize(kRechnungsNummer, ' ');
  const bool mitZweitem = untermodus != kZeitRechnungsListe;
  Record satz(mask, kvi::tabelle::kTBTBILL, kvi::tabelle::kTBTBILLSA,
              IndexSchluessel(mask, mitZweitem ? "I_TBTB_AB_RECHNR" : "I_TBTB_RECHNR"));
  std::string schluessel = rechnung;
  if (mitZweitem) schluessel.append(reinterpret_cast<const char*>(&zweiter), sizeof zweiter);
  if (satz.Find(schluessel) != ISAM_OK) return kDone;

  const int32_t nummer = SatzKennzahl(satz, "D_TBTB_AUTO");
  TArrayAsVector<TBSheetElement> elemente;
  CKVI_TimeBill(mask->KVI_ReturnDatabasePointer(), nullptr)
      .GLB_GetAllTBBewerten(0, 0, nummer, &elemente);
  std::vector<int32_t> eintraege;
  for (int i = elemente.LowerBound(); i <= elemente.UpperBound(); ++i) {
    const int32_t eintrag = elemente[i].entryNumber;  // a member of a packed element
    eintraege.push_back(eintrag);
  }
  WriteText(mask, kE, args.Field(2), satz.Text("D_TBTB_AB_ADJUST"));
  RecordNumbers(mask, kE, args.Field(3), args.Field(4)).Replace(std::move(eintraege));
  return kDone;
}

// Mode 15: the entries of the record-number array get their recorded amount from duration and
// rate again and are stored with work state 4, each one found, changed or not; one whose amount
// would be no valid amount is refused and stays as it is. The changed amount of an entry billed
// into a time bill moves its sales statistics by the difference (Statistiken), as one
// step with the entry: a movement refused or not written takes the whole call back. The array
// has then served: it is released and the count and array fields become 0.
// Items: 1 integer field: the count, 2 integer field: the record-number array.
int ZeitEintraegeNeuBerechnen(CKVI_Window* mask, const Args& args) {
  const RecordNumbers nummern(mask, kE, args.Field(1), args.Field(2));
  CKVI_TimeBill zeit(mask->KVI_ReturnDatabasePointer(), nullptr);
  Statistiken statistiken(mask);
  for (int32_t nummer : nummern.Entries()) {
    CKVI_TimeBill::_tTB_TSHEET eintrag{};
    if (ZeitEintragLesen(mask, nummer, &eintrag) != ISAM_OK) continue;
    const double betrag = ErfassterBetrag(eintrag.unit, eintrag.rate);
    if (!BetragPasst(mask, nummer, betrag)) continue;
    if (betrag != eintrag.amount && !statistiken.Vorher(nummer)) return kDone;
    eintrag.amount = betrag;
    if (zeit.TSH_SaveJob(nummer, &eintrag, 4) != ISAM_OK)
      Report(mask, kMsgNotUpdated, kvi::tabelle::kTBSHEET);
  }
  if (!statistiken.Nachziehen()) return kDone;
  nummern.Replace({});
  return kDone;
}

}  // namespace kvi
