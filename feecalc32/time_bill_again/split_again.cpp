// A billed time bill evaluated against a new net fee share and split again: its old splits go,
// its entries leave it with their billing movements in the sales statistics, are evaluated
// against the new share, billed into it again and split, and their statistics are posted again.
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/exports.h"
#include "feecalc32/time_bill_again/time_bill_again.h"
#include "feecalc32/time_billing/net_share.h"
#include "feecalc32/time_billing/sales_statistics.h"
#include "feecalc32/time_billing/time_bill_readers.h"
#include "feecalc32/time_billing/time_bill_split.h"
#include "feecalc32/time_billing/time_sheet_line.h"
#include "feecalc32/time_sheet/time_sheet_masks.h"

namespace kvi {

namespace {

using zeitblatt::kE;
using zeitblatt::kRechnungsNummer;
// The time-sheet line of an entry that leaves its bill (ZeitEintragZeile) and the line buffer
// through which the lines of the list are read.
constexpr std::size_t kEintragsZeilenLaenge = 112;
constexpr std::size_t kEintragsListenPuffer = 500;

constexpr const char* kEintraege = kvi::tabelle::kTBSHEET;
constexpr const char* kEintragSatz = kvi::tabelle::kTBSHEETSA;
constexpr const char* kAufteilung = kvi::tabelle::kTBTBILSP;
constexpr const char* kAufteilungSatz = kvi::tabelle::kTBTBILSPSA;
constexpr const char* kAufteilung2 = kvi::tabelle::kTBBILSP2;
constexpr const char* kAufteilung2Satz = kvi::tabelle::kTBBILSP2SA;

// UpdateFile modes of an entry: billed into a time bill, released from it.
constexpr int kInRechnung = 6;
constexpr int kFreigeben = 7;

// The time-sheet line of an entry that leaves its bill: entry number, owner, sales user, entry
// date, hourly rate, recorded amount and units.
// The amounts go in through the column writer: one too wide for its column refuses the step.
std::string EintragsZeile(double stundensatz, int32_t nummer, const StatistikEintrag& e) {
  std::string zeile(kEintragsZeilenLaenge, ' ');
  SetLineField(zeile, zeiteintrag::kNummer, std::to_string(nummer));
  SetLineField(zeile, zeiteintrag::kEigner, std::to_string(e.eigner));
  SetLineField(zeile, zeiteintrag::kUmsatzBenutzer, std::to_string(e.umsatzBenutzer));
  SetLineField(zeile, zeiteintrag::kDatum, e.vonDatum);
  SetLineField(
      zeile, zeiteintrag::kStundensatz,
      SpaltenZahl(stundensatz, zeiteintrag::kStundensatz.breite, 2, "Der Stundensatz").Wert());
  SetLineField(zeile, zeiteintrag::kBetrag,
               SpaltenZahl(e.betraege.betrag, zeiteintrag::kBetrag.breite, 2, "Der Betrag").Wert());
  SetLineField(
      zeile, zeiteintrag::kEinheiten,
      SpaltenZahl(e.betraege.einheiten, zeiteintrag::kEinheiten.breite, 2, "Die Einheiten").Wert());
  return zeile;
}

// Step 0: the entries of the bill leave it, each with its billing movement taken back; for a bill
// billed with an invoice also with its amounts in the fee invoices of its billing day (step 1
// posts them again there with the amounts billed anew, so that the fee invoices follow the
// difference and keep no residue for a later take-back of the invoice).
int EintraegeHerausnehmen(CKVI_Window* mask, int32_t zeitRechnung, double* summe, TListBox& liste) {
  const StatistikTabelle statistik = BueroStatistik(mask);
  const bool mitRechnung = ZeitRechnungMitRechnungAbgerechnet(mask, zeitRechnung);
  TArrayAsVector<TBSheetElement> elemente;
  CKVI_TimeBill(mask->KVI_ReturnDatabasePointer(), nullptr)
      .GLB_GetAllTBBewerten(0, 0, zeitRechnung, &elemente);
  Record eintrag(mask, kEintraege, kEintragSatz, IndexSchluessel(mask, "I_TBSH_AUTO"));
  double erfasst = 0;
  for (int i = elemente.LowerBound(); i <= elemente.UpperBound(); ++i) {
    const int32_t nummer = elemente[i].entryNumber;
    std::string abbild(kZeitEintragAbbildLaenge, '\0');
    if (int status = ZeitEintragAbbildLesen(mask, nummer, abbild.data()); status != ISAM_OK)
      return status;
    eintrag.SetBytes(0, abbild);
    // A stored figure that is none refuses the step; the mode takes everything back.
    const StatistikEintrag e = EintragsStatistik(eintrag, nummer);
    const double stundensatz = SatzZahl(eintrag, "D_TBSH_RATE", "Der Stundensatz", kBetragAbNull,
                                        "Zeiteintrag " + std::to_string(nummer))
                                   .Wert();
    erfasst += e.betraege.betrag;
    if (int r = EintragStatistikBuchen(mask, StatistikStufen::Abrechnung, statistik, e,
                                       kStatistikStornieren);
        r != kDone)
      return r;
    if (mitRechnung)
      if (int r = EintragStatistikBuchen(mask, StatistikStufen::Honorar, statistik, e,
                                         kStatistikStornieren, StatistikSeiten::NurZiel);
          r != kDone)
        return r;
    if (int r = UpdateFile(mask, kEintraege, kEintragSatz,
                           static_cast<short>(IndexSchluessel(mask, "I_TBSH_AUTO")), kFreigeben,
                           nummer, "", KVI_NO_DATE, "", 0, "", 0, 0, "", 0, 0, nullptr, nullptr,
                           nullptr, nullptr, nullptr);
        r != kDone)
      return r;
    liste.AddString(EintragsZeile(stundensatz, nummer, e).c_str());
  }
  if (summe) *summe = erfasst;
  return ISAM_OK;
}

// Step 1: the entries of the list's lines billed again in the statistics up to `tag`, and for a
// bill billed with an invoice posted in the fee invoices of that day.
int StatistikWiederBuchen(CKVI_Window* mask, int32_t zeitRechnung, const TListBox& liste,
                          unsigned short tag) {
  const StatistikTabelle statistik = BueroStatistik(mask);
  const bool mitRechnung = ZeitRechnungMitRechnungAbgerechnet(mask, zeitRechnung);
  const std::string bis = AbrechnungsDatum(tag);
  for (int i = 0; i < liste.GetCount(); ++i) {
    const StatistikEintrag e = ZeilenStatistikEintrag(ReadListLine(liste, i), bis);
    if (int r = EintragStatistikBuchen(mask, StatistikStufen::Abrechnung, statistik, e,
                                       kStatistikBuchen);
        r != kDone)
      return r;
    if (mitRechnung)
      if (int r = EintragStatistikBuchen(mask, StatistikStufen::Honorar, statistik, e,
                                         kStatistikBuchen, StatistikSeiten::NurZiel);
          r != kDone)
        return r;
  }
  return ISAM_OK;
}

// True when the time bill has a split record.
bool HatAufteilung(CKVI_Window* mask, int32_t zeitRechnung) {
  Record aufteilung(mask, kAufteilung, kAufteilungSatz, IndexSchluessel(mask, "I_TBTS_TBTB_AUTO"));
  return aufteilung.Find(std::string_view(reinterpret_cast<const char*>(&zeitRechnung),
                                          sizeof zeitRechnung)) == ISAM_OK;
}

}  // namespace

int ZeitRechnungStatistikUmbuchen(CKVI_Window* mask, int32_t zeitRechnung, double* summe,
                                  const TFELDINFO* liste, int schritt, unsigned short tag) {
  TListBox* list = liste ? dynamic_cast<TListBox*>(liste->control) : nullptr;
  if (!list) return ISAM_OK;
  if (schritt == kEintraegeHerausnehmen)
    return EintraegeHerausnehmen(mask, zeitRechnung, summe, *list);
  return StatistikWiederBuchen(mask, zeitRechnung, *list, tag);
}

// Mode 19: a billed time bill evaluated against a new base and split again. Its old splits are
// deleted, its entries leave it with their billing movements taken back and are listed, the
// listed entries are evaluated against the bill's net fee share on the new base, billed into the
// bill again with the invoice number and day, the bill is split by their sales users and owners,
// and their statistics are posted again up to the day. The whole mode is one step: a bill
// without split records (it can not be split again), a failure that has been reported or a bill
// that is not found leave bill, entries, splits, statistics and the list as they were.
// The list is emptied first: its lines are the entries of this call only.
// Items: 1 integer field: the time-bill number, 2 list field (emptied), 3 day field, 4 base amount
// field (not read: the base is the sum of the listed entries), 5 invoice number field (10
// characters).
int ZeitRechnungNeuAufteilen(CKVI_Window* mask, const Args& args) {
  const int32_t nummer = MaskenKennzahl(mask, kE, args.Field(1));
  FieldInfo feld(mask, kE, args.Field(2));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  const unsigned short tag = ReadDate(mask, kE, args.Field(3));
  const std::string rechnungsNummer = ReadText(mask, kE, args.Field(5), kRechnungsNummer + 1);

  if (!HatAufteilung(mask, nummer)) return kDone;
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Abweisen(mask, kMsgNotUpdated, kvi::tabelle::kTBTBILL, kDone);
  // The list as the mode found it: a failure, or a refusal from inside (a number of a listed
  // entry that is no number, a figure of the net shares), takes back the lines added and the
  // lines rewritten together with the database.
  const ListenSicherung sicherung(*liste);
  auto zuruecknehmen = [&] {
    transaktion.Verwerfen();
    sicherung.Zuruecknehmen();
    return kDone;
  };
  auto schritt = [&]() -> int {
    // The list is the mode's work list of the entries that leave the bill: lines that a call
    // before left in it would be billed and posted again with them.
    liste->ClearList();
    const int geloescht = DeleteSP(
        mask, kAufteilung, kAufteilungSatz, IndexSchluessel(mask, "I_TBTS_TBTB_AUTO"), kAufteilung2,
        kAufteilung2Satz, static_cast<short>(IndexSchluessel(mask, "I_TBS2_TBTS_AUTO")), nummer);
    if (geloescht != ISAM_OK && geloescht != ISAM_END_OF_FILE) return zuruecknehmen();
    double erfasst = 0;
    if (ZeitRechnungStatistikUmbuchen(mask, nummer, &erfasst, feld.Info(), kEintraegeHerausnehmen,
                                      tag) != ISAM_OK)
      return zuruecknehmen();
    CKVI_TestBill::_tTB_TBILL rechnung{};
    if (ZeitRechnungLesen(mask, nummer, &rechnung) != ISAM_OK) return zuruecknehmen();

    // The work arrays of the list's lines; the owner arrays are filled by the billing calls.
    const std::size_t n = static_cast<std::size_t>(liste->GetCount());
    std::vector<double> abBetraege, prozente;
    if (NettoAnteilListeAbgleichen(mask, feld.Info(), rechnung.amount, abBetraege, prozente) !=
        kDone)
      return zuruecknehmen();
    abBetraege.resize(n);
    prozente.resize(n);
    int zaehler = 0;
    std::vector<int> eigner(n), umsatzBenutzer(n);
    std::vector<double> betraege(n);
    const short eintragSchluessel = static_cast<short>(IndexSchluessel(mask, "I_TBSH_AUTO"));
    // The entries' numbers, every one read before the first entry changes.
    std::vector<int> eintragsNummern;
    for (int i = 0; i < liste->GetCount(); ++i)
      eintragsNummern.push_back(static_cast<int>(
          ZeilenAnzahl(ReadListLine(*liste, i, kEintragsListenPuffer - 1), zeiteintrag::kNummer,
                       "Die Nummer des Zeiteintrags", kJedeNummer)
              .Wert()));
    for (int i = 0; i < liste->GetCount(); ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      if (UpdateFile(mask, kEintraege, kEintragSatz, eintragSchluessel, kInRechnung,
                     eintragsNummern[k], rechnungsNummer.c_str(), tag, "", nummer, "", 0, 0, "",
                     abBetraege[k], prozente[k], &zaehler, eigner.data(), betraege.data(),
                     umsatzBenutzer.data(), betraege.data()) != kDone)
        return zuruecknehmen();
    }
    if (ZeitRechnungAufteilen(mask, kAufteilung, kAufteilungSatz,
                              static_cast<short>(IndexSchluessel(mask, "I_TBTS_AUTO")),
                              kAufteilung2, kAufteilung2Satz,
                              static_cast<short>(IndexSchluessel(mask, "I_TBS2_AUTO")), nummer,
                              zaehler, eigner, betraege, umsatzBenutzer, rechnung.amount) != kDone)
      return zuruecknehmen();
    if (ZeitRechnungStatistikUmbuchen(mask, nummer, nullptr, feld.Info(), kStatistikWiederBuchen,
                                      tag) != ISAM_OK)
      return zuruecknehmen();
    if (transaktion.Abschliessen() != ISAM_OK) {
      Report(mask, kMsgNotUpdated, kEintraege);
      return zuruecknehmen();
    }
    return kDone;
  };
  try {
    return schritt();
  } catch (const Verweigert&) {
    zuruecknehmen();
    throw;
  }
}

}  // namespace kvi
