#include "costcalc32/proposal_records/proposal_records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/reporters.h"
#include "common/table_names.h"
#include "officecore3/carried.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::vorschlag {

using buchhaltung::Ausgang;
using buchhaltung::Fehler;
using buchhaltung::Schritt;
using buchhaltung::Tripel;
using buchhaltung::TripelAb;

namespace {

constexpr int kTabelle = 1;  // items 1 to 3: table, record layout, key number
constexpr int kVorschlag = 4;
constexpr int kBeteiligter = 8;
constexpr int kRechnung = 12;
constexpr int kNummerFeld = 11;

// The assignments of fees to participants: read under key 2 by the number at offset 4.
constexpr const char* kZuordnungen = kvi::tabelle::kHONOZUGS;
constexpr const char* kZuordnungsSatz = kvi::tabelle::kHONOZUGSSA;
constexpr int kZuordnungsSchluessel = 2;
constexpr int kZuordnungsNummer = 4;

// A record of `satz`'s table whose 32-bit number at offset 4 is `nummer`: the key that finds it.
void NummerSchluessel(Record& satz, int32_t nummer) {
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), 4));
}

bool NichtGefunden(int status) {
  return status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE;
}

Ausgang Einfuegen(Record& satz, int32_t vorschlag, int32_t beteiligter, std::string_view nummer) {
  satz.Clear();
  satz.SetLong(0, 0);
  satz.SetLong(kVorschlag, vorschlag);
  satz.SetLong(kBeteiligter, beteiligter);
  satz.SetText(kRechnung, buchhaltung::kRechnungsNummerLaenge, nummer);
  if (int status = satz.Insert(); status != ISAM_OK)
    return Fehler(Schritt::Einfuegen, status, satz.Table());
  return {};
}

// The participants that proposal `vorschlag` lists already, read under the table's key by the
// number at offset 4.
Ausgang Eingetragene(Record& satz, int32_t vorschlag, std::vector<std::string>& beteiligte) {
  NummerSchluessel(satz, vorschlag);
  int status = satz.Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK && SatzKennzahl(satz, kVorschlag) == vorschlag;
       status = satz.Read(ISAM_GET_NEXT))
    beteiligte.push_back(std::to_string(SatzKennzahl(satz, kBeteiligter)));
  if (status != ISAM_OK && !NichtGefunden(status))
    return Fehler(Schritt::Lesen, status, satz.Table());
  return {};
}

// The box of a call whose participants the proposal lists all already.
void SchonImVorschlag(CKVI_Window* mask, int32_t vorschlag) {
  NichtsNeuesMeldenText(mask, "Die Beteiligten stehen bereits im Vorschlag " +
                                  std::to_string(vorschlag) + ". Es wurde nichts geändert.");
}

// Whether the key of the call's proposal table orders the records by the proposal number at
// offset 4 (its first segment): only under such a key does a read from the number find the
// records of a proposal. Under another key the participants listed already were not found and
// got a second record on every call. Otherwise a box, and false.
bool NachVorschlagGeordnet(CKVI_Window* mask, const Tripel& t) {
  Record probe(mask, t.tabelle, t.satzart, t.schluessel);
  probe.Fill('\0');
  constexpr int32_t kProbe = 1;
  probe.SetLong(kVorschlag, kProbe);
  if (probe.KeyFromRecord() && probe.KeyLength() >= 4 &&
      std::string_view(probe.Key(), 4) ==
          std::string_view(reinterpret_cast<const char*>(&kProbe), 4))
    return true;
  Verweigern(mask,
             "Der Schlüssel " + std::to_string(t.schluessel) + " der Tabelle " + t.tabelle +
                 " ordnet die Sätze nicht nach der Nummer des Vorschlags: unter ihm fände der "
                 "Aufruf die Beteiligten des Vorschlags nicht. Es wurde nichts geändert.",
             kDone, "Fehler");
  return false;
}

// Runs the writes of a sub-function as one unit and reports a failure once it has ended.
template <class Arbeit>
int AlsSchritt(CKVI_Window* mask, const std::string& tabelle, Arbeit arbeit) {
  const Ausgang ausgang = buchhaltung::AlsEinheit(mask, tabelle, arbeit);
  return buchhaltung::Melden(mask, ausgang, kDone);
}

}  // namespace

// Sub-function 0. Items: 1-3 the proposal table, 4 field (32-bit) the number of participants, 5
// field carrying the list of participants (32-bit party numbers), 6 field (32-bit) the
// participant left out, 7 field (32-bit) the proposal number, 8 field the invoice number. A list
// shorter than its number is refused before anything is written.
//
// The proposal lists each participant once: one whose record stands under the proposal already,
// or who appears twice in the list, gets no second record. The records are read inside the unit
// of work, so that a second workstation at the same moment finds the first one's records; a
// call that finds nobody new says so.
int AusListe(CKVI_Window* mask, const Args& args) {
  const Tripel t = TripelAb(args, kTabelle);
  if (!NachVorschlagGeordnet(mask, t)) return kDone;
  const int32_t anzahl = static_cast<int32_t>(
      MaskenAnzahl(mask, 0, args.Field(4), "Die Anzahl der Beteiligten", kJedeNummer).Wert());
  if (anzahl <= 0) return kDone;
  const CarriedArray<int32_t>* liste = FieldObject<CarriedArray<int32_t>>(mask, 0, args.Field(5));
  if (!liste || liste->size() < static_cast<std::size_t>(anzahl)) {
    SystemMessage(mask,
                  "Die Liste der Beteiligten fehlt oder ist kürzer als ihre Anzahl. Es wurde "
                  "nichts geschrieben.");
    return kDone;
  }
  const int32_t ohne = MaskenKennzahl(mask, 0, args.Field(6));
  const int32_t vorschlag = MaskenKennzahl(mask, 0, args.Field(7));
  const std::string nummer = ReadText(mask, 0, args.Field(8), kNummerFeld);
  bool nichtsNeu = false;
  const int ergebnis = AlsSchritt(mask, t.tabelle, [&] {
    Record satz(mask, t.tabelle, t.satzart, t.schluessel);
    std::vector<std::string> da;
    if (Ausgang e = Eingetragene(satz, vorschlag, da); !e.Gut()) return e;
    Uebernommen eingetragen(da);
    int gewaehlt = 0, neu = 0;
    for (int32_t i = 0; i < anzahl; ++i) {
      const int32_t beteiligter = (*liste)[static_cast<std::size_t>(i)];
      if (beteiligter == ohne) continue;
      ++gewaehlt;
      if (!eingetragen.Nehmen(std::to_string(beteiligter))) continue;
      if (Ausgang e = Einfuegen(satz, vorschlag, beteiligter, nummer); !e.Gut()) return e;
      ++neu;
    }
    nichtsNeu = gewaehlt > 0 && neu == 0;
    return Ausgang{};
  });
  if (nichtsNeu) SchonImVorschlag(mask, vorschlag);
  return ergebnis;
}

// Sub-function 1. Items: 1-3 the proposal table, 4 field (32-bit) the number whose fee
// assignments (HONOZUGS) are copied, 5 field (32-bit) the proposal number. As sub-function 0, a
// participant that the proposal lists already gets no second record.
int AusZuordnungen(CKVI_Window* mask, const Args& args) {
  const Tripel t = TripelAb(args, kTabelle);
  if (!NachVorschlagGeordnet(mask, t)) return kDone;
  const int32_t von = MaskenKennzahl(mask, 0, args.Field(4));
  const int32_t vorschlag = MaskenKennzahl(mask, 0, args.Field(5));
  bool nichtsNeu = false;
  const int ergebnis = AlsSchritt(mask, t.tabelle, [&] {
    Record zuordnung(mask, kZuordnungen, kZuordnungsSatz, kZuordnungsSchluessel);
    TRECORDFIELD beteiligter, rechnung;
    if (!zuordnung.FieldByName("D_HOZUGS_BETEI", beteiligter) ||
        !zuordnung.FieldByName("D_HOZUGS_RECHNR", rechnung))
      return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, kZuordnungen);
    // The entries first: the inserts go to another table, but the walk stays apart from them.
    std::vector<std::pair<int32_t, std::string>> eintraege;
    NummerSchluessel(zuordnung, von);
    int status = zuordnung.Read(ISAM_GET_EQUAL);
    for (; status == ISAM_OK && SatzKennzahl(zuordnung, kZuordnungsNummer) == von;
         status = zuordnung.Read(ISAM_GET_NEXT))
      eintraege.emplace_back(SatzKennzahl(zuordnung, beteiligter.offset),
                             std::string(zuordnung.Text(rechnung)));
    if (status != ISAM_OK && !NichtGefunden(status))
      return Fehler(Schritt::Lesen, status, kZuordnungen);
    Record satz(mask, t.tabelle, t.satzart, t.schluessel);
    std::vector<std::string> da;
    if (Ausgang e = Eingetragene(satz, vorschlag, da); !e.Gut()) return e;
    Uebernommen eingetragen(da);
    int neu = 0;
    for (const auto& [partei, nummer] : eintraege) {
      if (!eingetragen.Nehmen(std::to_string(partei))) continue;
      if (Ausgang e = Einfuegen(satz, vorschlag, partei, nummer); !e.Gut()) return e;
      ++neu;
    }
    nichtsNeu = !eintraege.empty() && neu == 0;
    return Ausgang{};
  });
  if (nichtsNeu) SchonImVorschlag(mask, vorschlag);
  return ergebnis;
}

// Sub-function 2. Items: 1-3 the proposal table, 4 field (32-bit) the proposal number whose
// records are deleted.
int Loeschen(CKVI_Window* mask, const Args& args) {
  const Tripel t = TripelAb(args, kTabelle);
  if (!NachVorschlagGeordnet(mask, t)) return kDone;
  const int32_t vorschlag = MaskenKennzahl(mask, 0, args.Field(4));
  return AlsSchritt(mask, t.tabelle, [&] {
    Record satz(mask, t.tabelle, t.satzart, t.schluessel);
    NummerSchluessel(satz, vorschlag);
    int status = satz.Read(ISAM_GET_EQUAL);
    for (; status == ISAM_OK && SatzKennzahl(satz, kVorschlag) == vorschlag;
         status = satz.Read(ISAM_GET_NEXT))
      if (int geloescht = satz.Delete(); geloescht != ISAM_OK)
        return Fehler(Schritt::Loeschen, geloescht, t.tabelle);
    if (status != ISAM_OK && !NichtGefunden(status))
      return Fehler(Schritt::Lesen, status, t.tabelle);
    return Ausgang{};
  });
}

}  // namespace kvi::vorschlag
