// KaViKosStornoVorschlag: a notary proposal invoice discarded before it is posted. The items it
// marked billed are released kind by kind when the mask counts any of that kind, its time bill
// is dissolved with the statistics of its time-sheet entries, and its register entries are
// deleted on request. It writes no posting, receivable, journal line or RENO entry.
//
// Items: 0 and 1 mask fields without effect; fields: 2 the invoice recipient (32-bit), 3 the
// invoice number, 4 and 6 the billed activities (TODOJOUR), 5 single costs (PKELE), 7 single
// fees (PGEBUE), 8 posting assignments (RECHZUR), 9 travel-cost lines (RECHRK), 10 escrow
// movements (RECHMB), 11 time bills (TBTBILL), 12 taxable disbursements (STPFL), counts compared
// with 0 only; 13 '1' deletes the register entries (NOJAHRLI). Items 14 to 49: twelve groups
// (table, record layout, key number) read strictly every three items; RECHZUR, RECHMB and RECHRK
// take their linked table (MAND3, MBBEWEG, REISEKO) from the group behind them, and groups of
// those three names are passed over; a TBTBILL group's thirteen further items are read as
// groups whose names have no step.
//
// The whole release is one unit of work: a reported failure leaves every table as before and says
// that nothing was undone. The result is 0 in every case.
#include <string>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "costcalc32/cancellation/notary_steps.h"
#include "costcalc32/exports.h"

namespace kvi::notarstorno {

using namespace buchhaltung;

namespace {

constexpr int kEmpfaenger = 2;
constexpr int kNummer = 3;
constexpr int kRegister = 13;
constexpr int kErsteVorschlagsGruppe = 14;
constexpr int kVorschlagsGruppen = 12;
constexpr int kNummerFeld = 11;

// The count fields by which each kind of item is released.
struct Art {
  const char* tabelle;
  int zaehler;
  int zweiterZaehler;  // 0: none
};
constexpr Art kArten[] = {{kvi::tabelle::kTODOJOUR, 4, 6}, {kvi::tabelle::kPKELE, 5, 0},
                          {kvi::tabelle::kPGEBUE, 7, 0},   {kvi::tabelle::kRECHZUR, 8, 0},
                          {kvi::tabelle::kRECHRK, 9, 0},   {kvi::tabelle::kRECHMB, 10, 0},
                          {kvi::tabelle::kTBTBILL, 11, 0}, {kvi::tabelle::kSTPFL, 12, 0}};

long Anzahl(CKVI_Window* mask, const Args& args, int item) {
  return MaskenKennzahl(mask, 0, args.Field(item));
}

Ausgang Freigeben(const Auftrag& a, const Rechnung& r) {
  for (int g = 0; g < kVorschlagsGruppen; ++g) {
    const Tripel t = TripelAb(a.args, kErsteVorschlagsGruppe + 3 * g);
    const std::string& name = t.tabelle;
    if (name == kvi::tabelle::kMAND3 || name == kvi::tabelle::kMBBEWEG ||
        name == kvi::tabelle::kREISEKO)
      continue;
    if (name == kvi::tabelle::kNOJAHRLI) {
      if (Ausgang e = RegisterLoeschen(a, t, r); !e.Gut()) return e;
      continue;
    }
    for (const Art& art : kArten) {
      if (name != art.tabelle) continue;
      const long anzahl = Anzahl(a.mask, a.args, art.zaehler) +
                          (art.zweiterZaehler ? Anzahl(a.mask, a.args, art.zweiterZaehler) : 0);
      if (anzahl == 0) break;
      if (Ausgang e = PostenGruppeFreigeben(a, t, TripelAb(a.args, t.item + 3), r); !e.Gut())
        return e;
      break;
    }
  }
  return {};
}

int VorschlagVerwerfen(CKVI_Window* mask, const Args& args) {
  bool etwas = ReadText(mask, 0, args.Field(kRegister), kSchalterFeld).starts_with('1');
  for (const Art& art : kArten)
    etwas = etwas || Anzahl(mask, args, art.zaehler) != 0 ||
            (art.zweiterZaehler && Anzahl(mask, args, art.zweiterZaehler) != 0);
  if (!etwas) return kDone;

  Auftrag a;
  a.mask = mask;
  a.args = args;
  a.registerLoeschen = ReadText(mask, 0, args.Field(kRegister), kSchalterFeld).starts_with('1');
  a.vorschlag = true;
  // The open amounts of released taxable disbursements are set anew unless the bookkeeping keeps
  // them (office value D_OF_EB_TOBK beginning with '1').
  const char* wert = nullptr;
  KVI_GetOfficeStringValue(mask->KVI_ReturnDatabasePointer(), "D_OF_EB_TOBK", &wert, 0);
  a.resteNeu = !(wert && wert[0] == '1');
  Rechnung r;
  r.nummer = RechnungsNummerFeld(ReadText(mask, 0, args.Field(kNummer), kNummerFeld));
  r.empfaenger = MaskenKennzahl(mask, 0, args.Field(kEmpfaenger));

  const Ausgang ausgang =
      AlsEinheit(mask, kvi::tabelle::kTODOJOUR, [&] { return Freigeben(a, r); });
  return RuecknahmeMelden(mask, ausgang,
                          "des Rechnungsvorschlags " + std::string(TrimEnd(r.nummer)), kDone);
}

}  // namespace
}  // namespace kvi::notarstorno

using namespace kvi;

// KaViKosStornoVorschlag: the items of a proposal invoice are released once: a second call finds
// them released. The mask expects 0 in every case.
static constexpr Erklaerung kVorschlagVerwerfenErklaerung{
    Nahme::Einmal, "", "Vorschlagsrechnung -> Freigabe ihrer Posten", Ausnahme::MeldetUndGibtNull,
    "meldet den Fehler und gibt 0, wie die Maske es erwartet"};

KVI_EXPORT int KaViKosStornoVorschlag(CKVI_Window* mask, int, const char* args) {
  return Guarded(mask, args, kVorschlagVerwerfenErklaerung, kDone,
                 [&] { return notarstorno::VorschlagVerwerfen(mask, Args(args)); });
}
