// KaViKorStornoVorschlag: a proposed invoice dropped before it is posted. Everything that
// preparing it marked is taken back: billed activities, single costs, single fees and taxable
// disbursements are released, its assignments to account postings removed (a receivable set
// aside goes back into the receivables), its travel costs released and its time bill dissolved
// with the statistics of its time-sheet entries. Nothing is posted; there is no successor
// number, no question and no budget.
//
// Items (fields): 0 a day and 1 a number (neither has an effect); 2 the participant number of
// the invoice (the second part of the time bill's key); 3 the invoice number (10 characters);
// switches, 32-bit, greater than 0 to act: 4 and 6 together billed activities (TODOJOUR), 5
// single costs (PKELE), 7 single fees (PGEBUE), 8 assignments (RECHZUR), 9 travel costs
// (RECHRK), 10 the time bill (TBTBILL), 11 taxable disbursements (STPFL). Items 12 to 44: eleven
// table triples; the triples behind a table's own serve as its companions, by position:
// RECHZUR the postings, the set-aside receivables and the receivables; RECHRK the travel costs;
// TBTBILL the two split tables, the statistics and the time-sheet entries and the key number of
// their update.
//
// Every step runs in one transaction; a reported failure rolls the call back and says that nothing
// was undone (also after a failure that a service of the time billing has reported itself). The
// result is 0, also after a reported failure; with every switch 0 nothing is read.
#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/cancellation/cancellation.h"
#include "feecalc32/cancellation/release_steps.h"
#include "feecalc32/cancellation/time_bill_step.h"
#include "feecalc32/exports.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

// Items of the argument string.
constexpr int kVorschlagBeteiligter = 2;
constexpr int kVorschlagNummer = 3;
constexpr int kVorschlagErsterSchalter = 4;
constexpr int kVorschlagLetzterSchalter = 11;
constexpr int kVorschlagErstesTripel = 12;
constexpr int kVorschlagLetztesTripel = 42;

// What the call takes back, by the switches of items 4 to 11.
struct Vorschlag {
  CKVI_Window* mask = nullptr;
  Args args{""};
  std::string nummer;  // invoice number, 10 characters
  int32_t beteiligter = 0;
  long schalter[kVorschlagLetzterSchalter + 1] = {};

  bool An(int item) const { return schalter[item] > 0; }
  // The open amounts of released taxable disbursements are set anew unless the bookkeeping keeps
  // them (office value D_OF_EB_TOBK '1').
  bool ResteNeu() const {
    const char* wert = nullptr;
    KVI_GetOfficeStringValue(mask->KVI_ReturnDatabasePointer(), "D_OF_EB_TOBK", &wert, 0);
    return !(wert && wert[0] == '1');
  }
};

// The record of a companion triple `abstand` items behind the table's own (at `t.item`).
Record Begleiter(const Vorschlag& v, const Tripel& t, int abstand) {
  const Tripel b = TripelAb(v.args, t.item + abstand);
  return Record(v.mask, b.tabelle, b.satzart, b.schluessel);
}

// The treatment of a triple's table, when its switch is on.
Ausgang TabelleZuruecknehmen(const Vorschlag& v, const Tripel& t) {
  Record satz(v.mask, t.tabelle, t.satzart, t.schluessel);
  if (t.tabelle == kvi::tabelle::kTODOJOUR) {
    if (v.schalter[4] + v.schalter[6] <= 0) return {};
    PostenFelder f;
    if (!PostenFelderNachNamen(satz, "D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT", f))
      return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, t.tabelle);
    return PostenFreigeben(satz, f, v.nummer, "");
  }
  if (t.tabelle == kvi::tabelle::kPKELE || t.tabelle == kvi::tabelle::kPGEBUE) {
    if (!v.An(t.tabelle == kvi::tabelle::kPKELE ? 5 : 7)) return {};
    return PostenFreigeben(satz, FestePostenFelder(), v.nummer, "");
  }
  if (t.tabelle == kvi::tabelle::kSTPFL)
    return v.An(11) ? SteuerpflichtigeFreigeben(satz, v.nummer, v.ResteNeu()) : Ausgang{};
  if (t.tabelle == kvi::tabelle::kRECHZUR) {
    if (!v.An(8)) return {};
    Record buchung = Begleiter(v, t, 3);
    Record beiseite = Begleiter(v, t, 6);
    Record forderung = Begleiter(v, t, 9);
    bool zurueck = false;
    return ZuordnungenAufheben({satz, buchung, &beiseite, &forderung}, v.nummer, zurueck);
  }
  if (t.tabelle == kvi::tabelle::kRECHRK) {
    if (!v.An(9)) return {};
    Record reise = Begleiter(v, t, 3);
    Record neu(v.mask, t.tabelle, t.satzart, t.schluessel);
    // The proposal leaves no link of its number behind, also none to a travel cost that
    // another invoice billed.
    return ReisekostenFreigeben(satz, reise, neu, v.nummer, "", true);
  }
  if (t.tabelle == kvi::tabelle::kTBTBILL) {
    if (!v.An(10)) return {};
    ZeitRechnungWerte werte;
    return ZeitRechnungAufloesen(v.mask, v.args, t, v.nummer, v.beteiligter, werte);
  }
  return {};  // a companion table, or a name without treatment
}

Ausgang Zuruecknehmen(const Vorschlag& v) {
  for (int item = kVorschlagErstesTripel; item <= kVorschlagLetztesTripel; item += kTripelItems)
    if (Ausgang e = TabelleZuruecknehmen(v, TripelAb(v.args, item)); !e.Gut()) return e;
  return {};
}

int VorschlagZuruecknehmen(CKVI_Window* mask, const Args& args) {
  Vorschlag v;
  v.mask = mask;
  v.args = args;
  bool etwas = false;
  for (int item = kVorschlagErsterSchalter; item <= kVorschlagLetzterSchalter; ++item) {
    v.schalter[item] = MaskenKennzahl(mask, 0, args.Field(item));
    etwas = etwas || v.schalter[item] != 0;
  }
  if (!etwas) return kDone;
  v.beteiligter = MaskenKennzahl(mask, 0, args.Field(kVorschlagBeteiligter));
  v.nummer = ReadText(mask, 0, args.Field(kVorschlagNummer), kNummerFeld);
  v.nummer.resize(kRechnungsNummerLaenge, ' ');
  const Ausgang ausgang = AlsEinheit(mask, TripelAb(args, kVorschlagErstesTripel).tabelle,
                                     [&] { return Zuruecknehmen(v); });
  return RuecknahmeMelden(mask, ausgang,
                          "des Rechnungsvorschlags " + std::string(TrimEnd(v.nummer)), kDone);
}

}  // namespace
}  // namespace kvi::storno

using namespace kvi;

KVI_EXPORT int KaViKorStornoVorschlag(CKVI_Window* mask, int, const char* args) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, ""};
  return Guarded(mask, args, kErklaerung, kDone,
                 [&] { return storno::VorschlagZuruecknehmen(mask, Args(args)); });
}
