// KaViKorStorno: the cancellation run over the invoices selected in the list of the cancellation
// mask.
//
// Items: 0 the invoice list; 2 the journal folder prefix; 3 to 59 up to 19 table triples (table,
// record definition, key number), the posting table first; 64 to 66 the file table; fields: 67
// cancellation date, 68 file reference, 69 posting mode, 70 cost centre, 71 copy switch, 72
// department, 73/74, 75/76, 77/78, 79/80 code and percentage of shares 1 to 4, 81 advance
// switch, 82 special counter-account, 85 the credit note's own number or the recipient's address
// text, 86 share switch; literals: 83 the kind ("S" cancellation, "G" credit note), 84 the share
// kind ("0", or "1", which also dissolves time bills).
//
// Each selected invoice posted before 01.01.2002 is refused with a box; every other one runs the
// steps of the triples in their order and then corrects the totals of the file record by its
// share, all in one transaction. A failure (an invoice cancelled already among them) rolls the
// invoice back and is reported with a box that names the invoice; the run goes on with the next
// selected invoice, and the invoices done before and after stay cancelled. Without a cancellation
// date, or with a first triple that is not the posting table MAND3, the run is refused before any
// invoice. The result is 0, also after a reported failure.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/cancellation/cancellation.h"
#include "feecalc32/cancellation/journal_step.h"
#include "feecalc32/cancellation/release_steps.h"
#include "feecalc32/cancellation/revenue_step.h"
#include "feecalc32/cancellation/reversal_steps.h"
#include "feecalc32/cancellation/time_bill_step.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/records/record_lookups.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"
#include "sheetcore/bookkeeping/posting_reversal.h"
#include "sheetcore/client_tax/client_nation.h"
#include "sheetcore/office_records/expense_account.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

// Items of the argument string.
constexpr int kListe = 0;
constexpr int kPraefix = 2;
constexpr int kErstesTripel = 3;
constexpr int kLetztesTripel = 57;
constexpr int kAkte = 64;
constexpr int kStornoDatum = 67;
constexpr int kAktenzeichen = 68;
constexpr int kModus = 69;
constexpr int kKostenstelle = 70;
constexpr int kKopie = 71;
constexpr int kReferat = 72;
constexpr int kAnteilKuerzel[4] = {73, 75, 77, 79};
constexpr int kAnteilProzent[4] = {74, 76, 78, 80};
constexpr int kVorschuss = 81;
constexpr int kSonderkonto = 82;
constexpr int kArt = 83;
constexpr int kAnteilArt = 84;
constexpr int kEmpfaenger = 85;
constexpr int kAnteilSchalter = 86;

// A row of the list is read as the text of a 200-byte buffer.
constexpr std::size_t kZeileHoechstens = 199;

// Invoices posted before the euro became the house currency can no longer be cancelled.
constexpr std::chrono::year_month_day kEuroAb{std::chrono::year{2002}, std::chrono::January,
                                              std::chrono::day{1}};
constexpr const char* kVorDemEuro =
    "Da die Hauswährung bereits EUR ist kann diese Sollstellung nicht mehr storniert werden !";

bool Schalter(CKVI_Window* mask, const Args& args, int item) {
  return ReadText(mask, 0, args.Field(item), kSchalterFeld).starts_with('1');
}

Auftrag AuftragLesen(CKVI_Window* mask, const Args& args) {
  Auftrag a = AuftragBeginnen(mask, args, kPraefix, kStornoDatum, kAktenzeichen);
  const std::string modus = ReadText(mask, 0, args.Field(kModus), kSchalterFeld);
  a.modus = modus.empty() ? ' ' : modus[0];
  a.kostenstelle = ReadText(mask, 0, args.Field(kKostenstelle), kKostenstellenFeld);
  a.kopie = Schalter(mask, args, kKopie);
  a.gutschrift = args.Text(kArt) != "S";
  const std::string anteilArt = args.Text(kAnteilArt);
  a.zeitErfassung = anteilArt == "1";
  if (!a.Modus1()) {
    a.referat = ReadText(mask, 0, args.Field(kReferat), kReferatFeld);
    a.kuerzel[0] = ReadText(mask, 0, args.Field(kAnteilKuerzel[0]), kKuerzelFeld);
    a.vorschussAlsHonorar = Schalter(mask, args, kVorschuss);
    a.sonderGegenkonto = ReadText(mask, 0, args.Field(kSonderkonto), kKontoFeld);
    a.anteilKuerzel =
        anteilArt == "1" || (anteilArt == "0" && Schalter(mask, args, kAnteilSchalter));
    if (a.anteilKuerzel)
      for (int i = 0; i < 4; ++i) {
        if (i > 0) a.kuerzel[i] = ReadText(mask, 0, args.Field(kAnteilKuerzel[i]), kKuerzelFeld);
        a.prozent[i] =
            MaskenZahl(mask, 0, args.Field(kAnteilProzent[i]), "Der Anteil", kvi::kJedeEndlicheZahl)
                .Wert();
      }
    a.vorschussParameter = VorschussParameterLesen(mask);
  }
  if (a.gutschrift)
    a.gutschriftNummer = ReadText(mask, 0, args.Field(kEmpfaenger), kNummerFeld);
  else
    a.adresse = ReadText(mask, 0, args.Field(kEmpfaenger), kAdressFeld);
  return a;
}

// The triple named `tabelle` that the steps reach first; none when the string names none.
std::optional<Tripel> GenannteTabelle(const Args& args, std::string_view tabelle) {
  for (int item = kErstesTripel; item <= kLetztesTripel; item += kTripelItems)
    if (args.Text(item) == tabelle) return TripelAb(args, item);
  return std::nullopt;
}

// The values of the invoice of a row, and in posting modes other than '1' where its recipient
// lives and the accounts that depend on it. False when the recipient's link in the file, its client
// record or its nation's EU membership could not be read (the look-up has shown why): the
// recipient's nation decides how the invoice is taxed.
bool RechnungLesen(const Auftrag& a, const std::string& zeile, Rechnung& r) {
  r = RechnungAusZeile(zeile);
  if (a.Modus1()) {
    if (const Geprueft<double> betrag = ZeilenZahl(zeile, kRzModus1Betrag, "Der Betrag"))
      r.modus1Betrag = *betrag;
    else if (!r.fehler)
      r.fehler = betrag.Fehler();
    return true;
  }

  // The recipient: the party linked to the debtor in the file, else the debtor.
  bool gescheitert = false;
  uint32_t empfaenger = AdressVerknuepfungSuchen(a.mask, r.konto, r.beteiligter, 0, &gescheitert);
  if (gescheitert) return false;
  if (empfaenger == 0) empfaenger = r.beteiligter;
  char nation[8] = {};
  if (!MandantNationLesen(a.mask, empfaenger, nation, sizeof nation)) return false;
  const SteuerStatus status = SteuerStatusDerNation(a.mask, nation, &gescheitert);
  if (gescheitert) return false;
  r.eu = status == SteuerStatus::EU;
  if (status == SteuerStatus::Drittland) HonorarEGNKontoLesen(a.mask, r.egnKonto);
  if (r.auslagen > 0) {
    char konto[16] = {};
    if (AuslagenKontoLesen(a.mask, r.ustSatz, konto, sizeof konto) == ISAM_OK)
      r.auslagenKonto = konto;
  }
  return true;
}

// The step of each table name, in the order in which the names are compared.
using Schrittfunktion = Ausgang (*)(const Auftrag&, const Tripel&, Rechnung&, Lauf&);
struct TabellenSchritt {
  std::string_view tabelle;
  Schrittfunktion schritt;
  bool nurStorno;  // the release of billed items: not for a credit note
};
constexpr TabellenSchritt kSchritte[] = {
    {kvi::tabelle::kMAND3,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf& l) {
       return BuchungsSchritt(a, t, r, l);
     },
     false},
    {kvi::tabelle::kMAND3SON,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) { return KopieSchritt(a, t, r); },
     false},
    {kvi::tabelle::kRMAND3,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) { return ReserveSchritt(a, t, r); },
     false},
    {kvi::tabelle::kMAHN,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf& l) {
       return ForderungsSchritt(a, t, r, l);
     },
     false},
    {kvi::tabelle::kHONO,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) { return ErloesSchritt(a, t, r); },
     false},
    {kvi::tabelle::kMAND4,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) { return KontenSchritt(a, t, r); },
     false},
    {kvi::tabelle::kGRUNDB,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf& l) {
       return GrundbuchSchritt(a, t, r, l);
     },
     false},
    {kvi::tabelle::kTODOJOUR,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) { return PostenSchritt(a, t, r); },
     true},
    {kvi::tabelle::kPKELE,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) { return PostenSchritt(a, t, r); },
     true},
    {kvi::tabelle::kPGEBUE,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) { return PostenSchritt(a, t, r); },
     true},
    {kvi::tabelle::kSTPFL,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) { return PostenSchritt(a, t, r); },
     true},
    {kvi::tabelle::kRECHZUR,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf& l) {
       return ZuordnungsSchritt(a, t, r, l);
     },
     true},
    {kvi::tabelle::kRECHRK,
     [](const Auftrag& a, const Tripel& t, Rechnung& r, Lauf&) {
       return ReisekostenSchritt(a, t, r);
     },
     true},
};

// The steps of one invoice, triple by triple. The time bill's triple takes the thirteen items
// behind it when its step runs; otherwise they are read as further triples (which name no step).
Ausgang Schritte(const Auftrag& a, Rechnung& r, Lauf& lauf) {
  for (int item = kErstesTripel; item <= kLetztesTripel; item += kTripelItems) {
    const Tripel t = TripelAb(a.args, item);
    if (t.tabelle == kvi::tabelle::kTBTBILL && a.zeitErfassung && r.zeitFreigeben) {
      if (Ausgang e = ZeitRechnungSchritt(a, t, r, lauf); !e.Gut()) return e;
      item += kZeitRechnungItems;
      continue;
    }
    for (const TabellenSchritt& s : kSchritte) {
      if (s.tabelle != t.tabelle) continue;
      if (s.nurStorno && a.gutschrift) break;
      if (Ausgang e = s.schritt(a, t, r, lauf); !e.Gut()) return e;
      break;
    }
  }
  return {};
}

// The totals of the file record corrected by the invoice's share: its amount, its "RMZ" amount
// and first amount, its signed amount in posting mode '1', and the budget by its time bill (an
// invoice of 0,00 that dissolved a time bill corrects the budget too).
Ausgang AkteKorrigieren(const Auftrag& a, const Rechnung& r, const Lauf& lauf) {
  const bool ersteBetraege = !a.Modus1() && (lauf.rmz > 0 || r.ersterBetrag > 0);
  const bool modus1 = a.Modus1() && r.modus1Betrag < 0;
  if (r.betrag == 0 && !ersteBetraege && !modus1 && !lauf.budget) return {};
  const Tripel akte = TripelAb(a.args, kAkte);
  Record satz(a.mask, akte.tabelle, akte.satzart, akte.schluessel);
  satz.FillKey(' ');
  satz.SetKey(0, a.aktenzeichen);
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, akte.tabelle);
  // A file whose totals are no amounts refuses the cancellation.
  const std::string welcher = "Akte " + std::string(TrimEnd(a.aktenzeichen, " "));
  const auto summe = [&](int offset) {
    return SatzZahl(satz, offset, "Die Summe", kJederBetrag, welcher).Wert();
  };
  auto abziehen = [&](int offset, double betrag, bool nichtNegativ) {
    double rest = Runden(summe(offset) - betrag);
    if (nichtNegativ && rest < 0) rest = 0;
    satz.SetDouble(offset, rest);
  };
  if (r.betrag != 0) abziehen(stamm::kRechnungen, r.betrag, false);
  if (ersteBetraege) {
    abziehen(stamm::kRmzRechnungen, lauf.rmz, true);
    abziehen(stamm::kErsteBetraege, r.ersterBetrag, true);
  }
  if (modus1) abziehen(stamm::kModus1Betraege, -r.modus1Betrag, false);
  TRECORDFIELD budget;
  if (lauf.budget && satz.FieldByName("D_STA_BGT_VAL_ACT", budget) && budget.length == 8)
    satz.SetDouble(budget.offset,
                   Runden(summe(budget.offset) - lauf.zeitRechnungen + lauf.freigegeben));
  if (int status = satz.Update(); status != ISAM_OK)
    return Fehler(Schritt::Aendern, status, akte.tabelle);
  return {};
}

// Whether the box of a failed step names the invoice: the box of an invoice cancelled already
// and of a journal month that takes no booking do; the others name a table, a record or a folder.
bool NenntRechnung(const Ausgang& ausgang) {
  return (ausgang.schritt == Schritt::Storniert && !ausgang.detail.empty()) ||
         ((ausgang.schritt == Schritt::Unentschieden || ausgang.schritt == Schritt::OhneDatum) &&
          !ausgang.rechnung.empty());
}

// The box after the box of a failure that does not name the invoice: the run goes on with the
// next invoice, and the clerk learns which one stays as it was.
void NichtStorniert(CKVI_Window* mask, const Rechnung& r) {
  buchhaltung::NichtStorniertMelden(mask, r.nummer);
}

// Cancels one invoice as one unit, the correction of the file's totals included; on a failure
// every record of it is as before, and the failure is reported once the records are free again,
// naming the invoice. A value of the invoice's records that the gate refuses refuses the invoice
// the same way.
bool RechnungStornieren(const Auftrag& a, Rechnung& r, Lauf& lauf) {
  const Lauf vorher = lauf;
  lauf.AnteilLeeren();
  Ausgang ausgang;
  try {
    ausgang = AlsEinheit(a.mask, TripelAb(a.args, kErstesTripel).tabelle, [&] {
      if (Ausgang e = Schritte(a, r, lauf); !e.Gut()) return e;
      return AkteKorrigieren(a, r, lauf);
    });
  } catch (const Verweigert& v) {
    lauf = vorher;
    AblehnungMelden(a.mask, v.Fehler(), kDone);
    NichtStorniert(a.mask, r);
    return false;
  }
  if (!ausgang.Gut()) {
    lauf = vorher;
    Melden(a.mask, ausgang, kDone);
    if (!NenntRechnung(ausgang)) NichtStorniert(a.mask, r);
    return false;
  }
  return true;
}

int Stornieren(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(kListe));
  TListBox* liste = info.List();
  if (!liste || liste->GetSelCount() <= 0) return kDone;

  // The posting table comes first: its step marks the invoice cancelled, and that mark is what
  // refuses a second cancellation of it. Without it the run could cancel an invoice again.
  if (args.Text(kErstesTripel) != kvi::tabelle::kMAND3)
    return Verweigern(
        mask,
        "Die erste Tabelle der Stornierung (Posten 3) muss die Buchungstabelle " +
            std::string(kvi::tabelle::kMAND3) +
            " sein; ohne sie wird keine Rechnung storniert. Es wurde nichts geändert.",
        kDone, "Fehler");
  const Auftrag a = AuftragLesen(mask, args);
  if (!StornoDatumGegeben(a) || !AnteileGeprueft(mask, a.prozent)) return kDone;
  std::vector<int> zeilen = SelectedLines(*liste);
  if (a.Modus1() && args.Text(kAnteilArt) != "0")
    zeilen =
        liste->GetSelIndex() >= 0 ? std::vector<int>{liste->GetSelIndex()} : std::vector<int>{};

  Lauf lauf;
  // The journal's folder prefix goes into a path: refused before anything is written.
  if (const std::optional<Tripel> grundbuch = GenannteTabelle(args, kvi::tabelle::kGRUNDB)) {
    lauf.grundbuch.emplace(mask, grundbuch->tabelle, grundbuch->satzart, grundbuch->schluessel,
                           a.buchhaltung, a.praefix);
    if (!lauf.grundbuch->PraefixGueltig())
      return Melden(mask, lauf.grundbuch->PraefixAbgelehnt(), kDone);
  }
  const bool zeitRechnungen = a.zeitErfassung && GenannteTabelle(args, kvi::tabelle::kTBTBILL);
  const unsigned short euroAb = TagVon(kEuroAb);

  for (int index : zeilen) {
    const std::string zeile = ReadListLine(*liste, index, kZeileHoechstens);
    // A posting date that does not exist is reported with the row's other values below.
    const Geprueft<unsigned short> gebucht = ZeilenDatum(zeile, kRzBuchDatum, "Das Buchungsdatum");
    if (gebucht && *gebucht < euroAb) {
      SystemMessage(mask, kVorDemEuro);
      continue;
    }
    // An invoice refused for itself is passed over, its box naming it; the run goes on.
    Rechnung r;
    try {
      if (!RechnungLesen(a, zeile, r)) {
        NichtStorniert(mask, r);
        continue;
      }
    } catch (const Verweigert& v) {
      AblehnungMelden(mask, v.Fehler(), kDone);
      NichtStorniert(mask, r);
      continue;
    }
    if (!RechnungsBetragGueltig(mask, r)) continue;
    // Asked before the invoice's records are held.
    r.zeitFreigeben = zeitRechnungen && (!a.gutschrift || ZeitFreigabeFragen(mask));
    RechnungStornieren(a, r, lauf);
  }
  return kDone;
}

}  // namespace
}  // namespace kvi::storno

using namespace kvi;

KVI_EXPORT int KaViKorStorno(CKVI_Window* mask, int, const char* args) {
  static constexpr Erklaerung kErklaerung{Nahme::Einmal, "", "Rechnung -> Storno",
                                          Ausnahme::EineEinheitJePosten,
                                          "jede Rechnung des Laufs ist ein Schritt"};
  return Guarded(mask, args, kErklaerung, kFailedNegative,
                 [&] { return storno::Stornieren(mask, Args(args)); });
}
