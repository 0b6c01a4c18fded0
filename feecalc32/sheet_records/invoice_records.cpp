// Records behind a cost sheet and its invoice.
#include "feecalc32/sheet_records/invoice_records.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/time_billing/time_bill_updates.h"
#include "sheetcore/office_records/billing_marks.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::rechnung {
namespace {

using fuellen::kE;
using fuellen::kP;

std::string_view AlsBytes(const int32_t& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

// What an invoice-list line tells.
struct RechnungsZeile {
  std::string schluessel;            // invoice key: year (columns 9-10) and invoice number (1-10)
  int32_t nummer = 0;                // columns 77-88
  double betrag = 0;                 // columns 32-43
  unsigned short tag = KVI_NO_DATE;  // columns 90-99
  uint16_t zweite = 0;               // low 16 bits of columns 100-109
};

constexpr std::size_t kZeilenLaenge = 110;

RechnungsZeile Zerlegen(const std::string& line) {
  RechnungsZeile z;
  z.schluessel = line.substr(9, 2) + line.substr(1, 10);
  // A value of the line that the gate refuses refuses the mode.
  z.nummer = static_cast<int32_t>(ZeilenAnzahl(line, {77, 12}, "Die Nummer", kJedeNummer).Wert());
  z.betrag = ZeilenZahl(line, {32, 12}, "Der Betrag der Rechnung").Wert();
  z.tag = ZeilenDatum(line, {90, 10}, "Das Datum").Wert();
  z.zweite = static_cast<uint16_t>(
      ZeilenAnzahl(line, {100, 10}, "Die Buchungsnummer", {0, UINT16_MAX}).Wert());
  return z;
}

// An amount rounded to cents as the list shows it.
double AufCent(double betrag) {
  return RoundDecimal(betrag, 2);
}

// The fields of table A by which a line finds its record: 12-character invoice key, 32-bit
// number, amount.
struct SuchFelder {
  TRECORDFIELD schluessel, nummer, betrag;
};

// The field that item `item` names by number, of width `laenge` (0: any); false after a message
// that names the field the table lacks.
bool FeldDesItems(CKVI_Window* mask, const Record& satz, const Args& a, int item, int laenge,
                  TRECORDFIELD& f) {
  const long nummer = a.Long(item);
  if (satz.FieldByNumber(static_cast<int>(nummer), f) && (laenge == 0 || f.length == laenge))
    return true;
  FeldUnbekannt(mask, satz, nummer, laenge, kFailed);
  return false;
}

bool SuchFelderLesen(CKVI_Window* mask, const Record& satz, const Args& a, int erstesItem,
                     SuchFelder& f) {
  return FeldDesItems(mask, satz, a, erstesItem, 0, f.schluessel) &&
         FeldDesItems(mask, satz, a, erstesItem + 1, 4, f.nummer) &&
         FeldDesItems(mask, satz, a, erstesItem + 2, 8, f.betrag);
}

// Walks the records of table A from the line's invoice key on, while the key matches, and calls
// `treffer` for each record whose number and amount (to cents) are the line's; a `treffer` that
// returns true ends the walk.
template <class Treffer>
void Suchen(Record& satz, const SuchFelder& f, const RechnungsZeile& z, Treffer treffer) {
  satz.FillKey('\0');
  satz.SetKey(0, z.schluessel);
  for (int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
       status == ISAM_OK && satz.Text(f.schluessel).substr(0, 12) == z.schluessel;
       status = satz.Read(ISAM_GET_NEXT)) {
    if (SatzKennzahl(satz, f.nummer.offset) == z.nummer &&
        AufCent(SatzZahl(satz, f.betrag.offset, "Der Betrag", kJederBetrag,
                         "Rechnung " + std::string(Trim(z.schluessel)))
                    .Wert()) == z.betrag &&
        treffer())
      return;
  }
}

// The declarations of modes 3 and 14 once they end at a step that failed (the record's own
// stop): what was done before it stays. (Their rows declare no exception: any other refusal
// takes the whole call back.)
// KaViKorKostenBlattFuellen2 3: a record that is missing, or whose mark or link can not be
// written, ends the marking.
constexpr Erklaerung kMarkierenBisFehler{
    Nahme::Einmal, "", "Datensatz -> Rechnung (Marke und Verweis)", Ausnahme::BehaeltBisFehler,
    "ein Fehler beendet den Modus, die Datensätze davor bleiben markiert"};
// KaViKorKostenBlattFuellen2 14: a time bill that is missing or can not be changed ends the run.
constexpr Erklaerung kUebernehmenBisFehler{
    Nahme::Einmal, "", "Zeitrechnung der Liste -> übernehmende Zeitrechnung (Status 4)",
    Ausnahme::BehaeltBisFehler,
    "eine fehlende Zeitrechnung beendet den Lauf, die Zeitrechnungen davor bleiben übernommen"};

// Balance records, fixed positions.
constexpr int kSaldoArt = 11;  // record type: 0 base entry, 1 part entry
constexpr int kSaldoNummer = 15;
constexpr int kSaldoWert = 19;  // 32-bit value taken over
constexpr int kSaldoBetrag = 23;
constexpr int kSaldoTag = 55;
constexpr int kSaldoText1 = 57;  // 3 characters taken over
constexpr int kSaldoText2 = 60;  // 4 characters taken over

}  // namespace

// Mode 1: the run of K record numbers from the number V on leaves the array (only elements that
// exist; V missing or K below 1 removes nothing); the count field gets what remains, the array
// field the new array (0 when empty), and the old array is released.
// Items: 1 integer field of V, 2 integer field of the element count, 3 integer field of the
// array, 4 integer field of K.
int NummernEntfernen(CKVI_Window* mask, const Args& a) {
  const int32_t v = MaskenKennzahl(mask, kE, a.Field(1));
  const int32_t k = MaskenKennzahl(mask, kE, a.Field(4));
  const RecordNumbers felder(mask, kE, a.Field(2), a.Field(3));
  if (MaskenKennzahl(mask, kE, a.Field(2)) == 0 || MaskenKennzahl(mask, kE, a.Field(3)) == 0)
    return kDone;
  std::vector<int32_t> nummern = felder.Entries();
  auto lauf = std::find(nummern.begin(), nummern.end(), v);
  if (lauf != nummern.end() && k > 0)
    nummern.erase(lauf, lauf + std::min<std::ptrdiff_t>(k, nummern.end() - lauf));
  felder.Replace(std::move(nummern));
  return kDone;
}

// Mode 2: for each line of the invoice list a balance record of type 1 whose amount is the base
// entry of its group less the part entries; all lines or none (a failed insert: 21004, 1000).
// A group is balanced once: a part entry of the day of item 5, without further amounts, whose
// amount is what the group still held open before it, is the balance record of a call before,
// and the line adds none (read in the unit of work that writes, so that a second workstation at
// the same moment finds the first one's record); a call whose lines are all balanced changes
// nothing and says so.
// Items: 1 invoice list (parent), 2 table, 3 record layout, 4 key number (literals), 5 date
// field of the day.
int SaldenAnlegen(CKVI_Window* mask, const Args& a) {
  fuellen::ListenFeld liste(mask, kP, a.Field(1));
  if (!liste || liste.Anzahl() == 0) return kDone;
  Record satz(mask, a.Text(2), a.Text(3), static_cast<int>(a.Long(4)));
  const unsigned short tag = ReadDate(mask, kE, a.Field(5));
  const std::string_view tagBytes(reinterpret_cast<const char*>(&tag), 2);

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Report(mask, kMsgNotInserted, satz.Table().c_str());
  bool schonDa = false, neu = false;
  for (int i = 0; i < liste.Anzahl(); ++i) {
    const std::string line = BlankFilled(ReadListLine(liste.Liste(), i), kZeilenLaenge);
    const std::string gruppe = line.substr(0, 11);
    const int32_t nummer =
        static_cast<int32_t>(ZeilenAnzahl(line, {77, 12}, "Die Nummer", kJedeNummer).Wert());
    satz.FillKey('\0');
    satz.SetKey(0, gruppe);
    satz.SetKey(11, AlsBytes(nummer));

    double basis = 0;
    bool mitTeilen = false, gefunden = false;
    int32_t wert = 1;
    std::string text1(3, ' '), text2(4, ' ');
    // The part entries in key order: their amounts, and whether each looks like a balance
    // record of this day (no further amounts).
    struct Teil {
      double betrag;
      bool saldoDesTages;
    };
    std::vector<Teil> teile;
    int status = satz.Read(ISAM_GET_EQUAL);
    // A stored amount that is none refuses the step (Verweigert); the transaction then rolls
    // back the balance records of the lines before.
    const std::string welcher =
        "Rechnung " + std::string(Trim(gruppe.substr(1))) + ", Nummer " + std::to_string(nummer);
    auto betrag = [&](int at, std::string_view was) {
      return SatzZahl(satz, at, was, kJederBetrag, welcher).Wert();
    };
    for (; status == ISAM_OK && satz.Bytes(0, 11) == gruppe &&
           SatzKennzahl(satz, kSaldoNummer) == nummer;
         status = satz.Read(ISAM_GET_NEXT)) {
      gefunden = true;
      if (SatzKennzahl(satz, kSaldoArt) == 1) {
        bool ohneWeitere = true;
        for (int at = kSaldoBetrag + 8; at < kSaldoTag; at += 8)
          ohneWeitere = ohneWeitere && betrag(at, "Ein weiterer Betrag") == 0.0;
        teile.push_back({betrag(kSaldoBetrag, "Der Betrag des Teils"),
                         ohneWeitere && satz.Bytes(kSaldoTag, 2) == tagBytes});
        mitTeilen = true;
      } else if (SatzKennzahl(satz, kSaldoArt) == 0) {
        basis = betrag(kSaldoBetrag, "Der Betrag der Grundbuchung");
      }
      wert = SatzKennzahl(satz, kSaldoWert);
      text1 = satz.Bytes(kSaldoText1, 3);
      text2 = satz.Bytes(kSaldoText2, 4);
    }
    // A read that failed would leave a balance built from part of the records.
    if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE)
      return Report(mask, kMsgNotFound, satz.Table().c_str());
    if (!gefunden) continue;
    double offen = basis;
    bool ausgeglichen = false;
    for (const Teil& teil : teile) {
      if (teil.saldoDesTages && AufCent(teil.betrag) == AufCent(offen)) ausgeglichen = true;
      offen -= teil.betrag;
    }
    if (ausgeglichen) {
      schonDa = true;
      continue;
    }

    satz.Clear();
    satz.SetBytes(0, gruppe);
    satz.SetLong(kSaldoArt, 1);
    satz.SetLong(kSaldoNummer, nummer);
    satz.SetLong(kSaldoWert, wert);
    satz.SetDouble(kSaldoBetrag, mitTeilen ? offen : basis);
    for (int at = kSaldoBetrag + 8; at < kSaldoTag; at += 8) satz.SetDouble(at, 0.0);
    satz.SetBytes(kSaldoTag, tagBytes);
    satz.SetBytes(kSaldoText1, text1);
    satz.SetBytes(kSaldoText2, text2);
    if (satz.Insert() != ISAM_OK) return Report(mask, kMsgNotInserted, satz.Table().c_str());
    neu = true;
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotInserted, satz.Table().c_str());
  if (schonDa && !neu)
    NichtsNeuesMeldenText(mask,
                          "Die Salden der Rechnungen stehen bereits. Es wurde nichts geändert.");
  return kDone;
}

// Mode 3: each record of the array whose mark field is blank gets the invoice number and a link
// record, the two together or neither. Without an invoice number the call is refused.
// Items: 1 table, 2 record layout, 3 key number of the link records (literals), 4 text field of
// the invoice number (10 characters), 5 integer field of the element count, 6 integer field of
// the record-number array, 7 table, 8 record layout, 9 key number of the marked records
// (literals), 10 number of the mark field within that layout.
int RechnungMarkieren(CKVI_Window* mask, const Args& a) {
  Record verweis(mask, a.Text(1), a.Text(2), static_cast<int>(a.Long(3)));
  Record satz(mask, a.Text(7), a.Text(8), static_cast<int>(a.Long(9)));
  Abrechnungsmarke marke;
  if (!FeldDesItems(mask, satz, a, 10, 0, marke.feld)) return kDone;
  const std::string rechnung = ReadText(mask, kE, a.Field(4), kRechnungsMarke + 1);
  marke.text = BlankFilled(rechnung, kRechnungsMarke);
  const std::vector<int32_t> nummern = RecordNumbers(mask, kE, a.Field(5), a.Field(6)).Entries();
  // A blank mark is no mark: the records would stay open, and each call would link them again.
  if (!nummern.empty() && OnlyBlanks(rechnung))
    return Verweigern(mask,
                      "Die Rechnungsnummer ist leer: die Datensätze können keiner Rechnung "
                      "zugeordnet werden. Es wurde nichts geändert.",
                      kFailed, "Fehler");

  for (int32_t nummer : nummern) {
    // Mark and link go together: a billed record without its link could never be released. A
    // step that fails ends the mode; the records marked before it stay.
    MaskenTransaktion transaktion(mask);
    if (transaktion.Fehler()) {
      UnterModusErklaeren(kMarkierenBisFehler);
      return Abweisen(mask, kMsgNotUpdated, satz.Table().c_str(), kDone);
    }
    if (!SatzAbrechnen(mask, satz, marke, verweis, rechnung, nummer)) {
      UnterModusErklaeren(kMarkierenBisFehler);
      return kDone;
    }
    if (transaktion.Abschliessen() != ISAM_OK) {
      UnterModusErklaeren(kMarkierenBisFehler);
      return Abweisen(mask, kMsgNotInserted, verweis.Table().c_str(), kDone);
    }
  }
  return kDone;
}

// Mode 5: the A record that matches a line moves to table C (its copy is inserted before the
// original goes) after its number was written into the B record of the line. A B record that
// names another A record already keeps it: the call is refused, naming both, and nothing moves.
// Items: 1 invoice list, 2 literal: not 0 the list lies in the parent, 3 table A, 4 record layout
// A, 5 key number A (literals), 6, 7, 8 numbers of A's fields invoice key (12 characters), 32-bit
// number and amount, 9 integer field of the first key part of table B, 10 table B, 11 record
// layout B, 12 key number B (literals), 13 number of B's field that receives A's record number,
// 14 table C, 15 record layout C, 16 key number C (literals), 17 integer field of the counter of
// moved records (optional).
int SaetzeVerschieben(CKVI_Window* mask, const Args& a) {
  fuellen::ListenFeld liste(mask, a.Long(2) != 0 ? kP : kE, a.Field(1));
  if (!liste || liste.Anzahl() == 0) return kDone;
  Record quelle(mask, a.Text(3), a.Text(4), static_cast<int>(a.Long(5)));
  Record zuordnung(mask, a.Text(10), a.Text(11), static_cast<int>(a.Long(12)));
  Record ziel(mask, a.Text(14), a.Text(15), static_cast<int>(a.Long(16)));
  SuchFelder f;
  TRECORDFIELD verweis;
  if (!SuchFelderLesen(mask, quelle, a, 6, f) || !FeldDesItems(mask, zuordnung, a, 13, 4, verweis))
    return kFailed;
  const int32_t erster = MaskenKennzahl(mask, kE, a.Field(9));
  int32_t zaehler =
      a.Has(17) ? static_cast<int32_t>(MaskenAnzahl(mask, kE, a.Field(17), "Der Zähler des Anteils",
                                                    kvi::kAnteilZaehler)
                                           .Wert())
                : 0;

  // Every line goes through the gate before the first record moves.
  std::vector<RechnungsZeile> zeilen;
  for (int i = 0; i < liste.Anzahl(); ++i)
    zeilen.push_back(Zerlegen(BlankFilled(ReadListLine(liste.Liste(), i), kZeilenLaenge)));
  // The refusal of a B record that names another A record already.
  std::string vergeben;
  for (const RechnungsZeile& z : zeilen) {
    // One move: the B record learns the A record's number, the copy goes into C, then the A
    // record goes. A failed step undoes the move and the search goes on. A B record that names
    // another A record already (set aside for it before) is not given to this one: the call is
    // refused, and the guard takes back the moves before it.
    auto verschieben = [&] {
      MaskenTransaktion transaktion(mask);
      if (transaktion.Fehler()) return false;
      zuordnung.FillKey('\0');
      zuordnung.SetKey(0, AlsBytes(erster));
      zuordnung.SetKey(4, std::string_view(reinterpret_cast<const char*>(&z.tag), 2));
      zuordnung.SetKey(6, std::string_view(reinterpret_cast<const char*>(&z.zweite), 2));
      if (zuordnung.Read(ISAM_GET_EQUAL) != ISAM_OK) return false;
      const int32_t bisher = SatzKennzahl(zuordnung, verweis.offset);
      if (bisher != 0 && bisher != SatzKennzahl(quelle, 0)) {
        char datum[16] = "";
        JulianDateToString(datum, 10, z.tag);
        vergeben = "Der Satz der Tabelle " + zuordnung.Table() + " vom " +
                   std::string(Trim(datum)) + " mit der Nummer " + std::to_string(z.zweite) +
                   " ist bereits dem Satz " + std::to_string(bisher) + " der Tabelle " +
                   quelle.Table() + " zugeordnet; der Satz " +
                   std::to_string(SatzKennzahl(quelle, 0)) +
                   " wird nicht verschoben. Es wurde nichts geändert.";
        return true;
      }
      zuordnung.SetLong(verweis.offset, SatzKennzahl(quelle, 0));
      if (zuordnung.Update() != ISAM_OK) return false;
      ziel.Fill('\0');
      ziel.SetBytes(0, quelle.Bytes(0, std::min(ziel.Length(), quelle.Length())));
      if (ziel.Insert() != ISAM_OK) return false;
      if (quelle.Delete() != ISAM_OK) return false;
      if (transaktion.Abschliessen() != ISAM_OK) return false;
      ++zaehler;
      return true;
    };
    // An A record whose stored amount is none refuses the step; the moves before it stand
    // whole, and the counter still says how many there were.
    try {
      Suchen(quelle, f, z, verschieben);
    } catch (const Verweigert&) {
      if (a.Has(17)) WriteLong(mask, kE, a.Field(17), zaehler);
      throw;
    }
    if (!vergeben.empty()) return Verweigern(mask, vergeben);
  }
  if (a.Has(17)) WriteLong(mask, kE, a.Field(17), zaehler);
  return kDone;
}

// Mode 7: the four amounts of the first matching record of each line are added to four fields.
// Items: 1 invoice list, 2 literal: not 0 the list lies in the parent, 3 table, 4 record layout,
// 5 key number (literals), 6 to 12 numbers of the fields invoice key (12 characters), 32-bit
// number, amount and the four amounts to add, 13 to 16 double fields of the four sums.
int SaetzeSummieren(CKVI_Window* mask, const Args& a) {
  fuellen::ListenFeld liste(mask, a.Long(2) != 0 ? kP : kE, a.Field(1));
  if (!liste || liste.Anzahl() == 0) return kDone;
  Record satz(mask, a.Text(3), a.Text(4), static_cast<int>(a.Long(5)));
  SuchFelder f;
  TRECORDFIELD betraege[4];
  bool felder = SuchFelderLesen(mask, satz, a, 6, f);
  for (int j = 0; j < 4; ++j) felder = felder && FeldDesItems(mask, satz, a, 9 + j, 8, betraege[j]);
  if (!felder) return kFailed;
  double summen[4];
  for (int j = 0; j < 4; ++j)
    summen[j] = MaskenZahl(mask, kE, a.Field(13 + j), "Der Betrag").Wert();
  for (int i = 0; i < liste.Anzahl(); ++i) {
    Suchen(satz, f, Zerlegen(BlankFilled(ReadListLine(liste.Liste(), i), kZeilenLaenge)), [&] {
      for (int j = 0; j < 4; ++j)
        summen[j] +=
            SatzZahl(satz, betraege[j].offset, "Der Betrag", kJederBetrag,
                     "Rechnung " + std::string(Trim(satz.Text(f.schluessel).substr(0, 12))))
                .Wert();
      return true;
    });
  }
  for (int j = 0; j < 4; ++j) WriteDouble(mask, kE, a.Field(13 + j), summen[j]);
  return kDone;
}

namespace {

// A time bill taken over by another one: state 4, and the number of the bill that took it in
// its follow-up field (UpdateFile mode 12).
constexpr int32_t kUebernommen = 4;

// Reads time bill `nummer` (its 4-byte number as the key); the status of the read.
int ZeitRechnungLesen(Record& satz, int32_t nummer) {
  satz.FillKey('\0');
  satz.SetKey(0, AlsBytes(nummer));
  return satz.Read(ISAM_GET_EQUAL);
}

// "der Zeitrechnung 77 (Rechnung 0000007/26)": the bill that took another over, with its invoice
// number where it has one.
std::string UebernehmendeRechnung(Record& satz, int32_t folge) {
  std::string text = "der Zeitrechnung " + std::to_string(folge);
  if (ZeitRechnungLesen(satz, folge) == ISAM_OK) {
    const std::string gelesen = satz.Text("D_TBTB_AB_RECHNR");
    const std::string_view rechnung = Trim(gelesen);
    if (!rechnung.empty()) text += " (Rechnung " + std::string(rechnung) + ")";
  }
  return text;
}

}  // namespace

// Mode 14: every time bill of the list taken over by the time bill of the follow-up number: state
// 4 and that number (UpdateFile mode 12). A time bill is taken over once: every listed bill is
// read before the first changes, in the unit of work that writes (so that a second workstation
// at the same moment finds the first one's take). A bill taken over by this follow-up number
// already stands and is passed over (all of them: nothing new, and the call says so); one taken
// over by another bill refuses the call, which names that bill and writes nothing. A bill that
// is missing ends the run where it stands (UpdateFile reports 14230); the bills before it stay
// taken over.
// Items: 1 time-bill list (parent), 2 table, 3 record layout, 4 key number of the time bills
// (literals), 5 integer field of the follow-up number.
int ZeitRechnungenUebernehmen(CKVI_Window* mask, const Args& a) {
  fuellen::ListenFeld liste(mask, kP, a.Field(1));
  if (!liste || liste.Anzahl() == 0) return kDone;
  const std::string table = a.Text(2), satzart = a.Text(3);
  const short schluessel = static_cast<short>(a.Long(4));
  const int32_t folge = MaskenKennzahl(mask, kE, a.Field(5));
  // Every number goes through the gate before the first time bill changes.
  std::vector<int32_t> nummern;
  for (int i = 0; i < liste.Anzahl(); ++i) {
    const auto nummer =
        static_cast<int32_t>(ZeilenAnzahl(BlankFilled(ReadListLine(liste.Liste(), i), 209),
                                          {194, 15}, "Die Nummer der Zeitrechnung", kJedeNummer)
                                 .Wert());
    if (std::find(nummern.begin(), nummern.end(), nummer) == nummern.end())
      nummern.push_back(nummer);
  }

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler())
    return Abweisen(mask, kMsgNotUpdated, TabelleMitUrsache(table, transaktion.Fehler()).c_str(),
                    kDone);
  Record satz(mask, table, satzart, schluessel);
  std::vector<int32_t> neu;
  for (const int32_t nummer : nummern) {
    const int status = ZeitRechnungLesen(satz, nummer);
    // A bill that is missing is left to the run, which ends there.
    if (status == ISAM_KEY_NOT_FOUND) {
      neu.push_back(nummer);
      continue;
    }
    if (status != ISAM_OK)
      return Abweisen(mask, kMsgNotFound, TabelleMitUrsache(table, status).c_str(), kDone);
    if (SatzKennzahl(satz, "D_TBTB_STATUS") != kUebernommen) {
      neu.push_back(nummer);
      continue;
    }
    const int32_t von = SatzKennzahl(satz, "D_TBTB_FUT_AUTO");
    if (von == folge) continue;
    return Verweigern(mask, "Die Zeitrechnung " + std::to_string(nummer) + " ist bereits von " +
                                UebernehmendeRechnung(satz, von) +
                                " übernommen. Es wurde nichts geändert.");
  }
  if (neu.empty()) {
    NichtsNeuesMeldenText(mask, "Die Zeitrechnungen der Liste sind bereits von der Zeitrechnung " +
                                    std::to_string(folge) +
                                    " übernommen. Es wurde nichts geändert.");
    return kDone;
  }
  for (const int32_t nummer : neu) {
    // UpdateFile has reported its own failure (14230, or 14232); the run ends there, and the
    // bills before it stay taken over.
    if (UpdateFile(mask, table.c_str(), satzart.c_str(), schluessel, 12, nummer, "", KVI_NO_DATE,
                   "", folge, "", 0, 0.0, "", 0.0, 0.0, nullptr, nullptr, nullptr, nullptr,
                   nullptr) != 0) {
      UnterModusErklaeren(kUebernehmenBisFehler);
      break;
    }
  }
  if (int status = transaktion.Abschliessen(); status != ISAM_OK)
    return Abweisen(mask, kMsgNotUpdated, TabelleMitUrsache(table, status).c_str(), kDone);
  return kDone;
}

}  // namespace kvi::rechnung
