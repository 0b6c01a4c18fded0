// KaViKorStornoDebitor: an invoice taken back from its debtor.
//
// Items (fields): 0 the invoice number (11 characters, the first 10 count), 1 the debtor's
// participant number, 2 the recipient's address text (151 characters).
//
// Every step runs in one transaction; a reported failure rolls the call back. The result is 0,
// also after a reported failure, which says that nothing was taken back.
#include "feecalc32/cancellation/debtor_links.h"

#include <string>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/bookkeeping/revenue_entries.h"
#include "feecalc32/cancellation/cancellation.h"
#include "feecalc32/cancellation/release_steps.h"
#include "feecalc32/cancellation/revenue_step.h"
#include "feecalc32/exports.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

// Items of the argument string.
constexpr int kNummer = 0;
constexpr int kBeteiligter = 1;
constexpr int kAdresse = 2;

// The items an invoice billed, with the names of their billed flag, invoice number and date.
struct PostenTabelle {
  const char* tabelle;
  const char* satzart;
  const char* index;
  const char* abgerechnet;
  const char* rechnung;
  const char* datum;
};
constexpr PostenTabelle kPosten[] = {
    {kvi::tabelle::kTODOJOUR, kvi::tabelle::kTODOJOURSA, "I_JOUR_PSRECH", "D_JOUR_PSABG",
     "D_JOUR_PSRECH", "D_JOUR_PSRDAT"},
    {kvi::tabelle::kPKELE, kvi::tabelle::kPKEINZEL, "I_PKRECH", "D_PKABG", "D_PKRECH", "D_PKRDAT"},
    {kvi::tabelle::kPGEBUE, kvi::tabelle::kPGEINZEL, "I_PGRECH", "D_PGABG", "D_PGRECH", "D_PGRDAT"},
};

// The cancellation entry of the debtor's 'E' entry of the invoice: a copy of its own entry with
// D_ESTO 1 and the address text over the start of its address field. It reverses what the
// earlier cancellations and credit notes of the entry left (an earlier call's copy among them):
// after none the copy keeps every amount; after some its gross amount is the rest and, as the
// reversing entries of a cancellation, it carries no net amounts. Nothing is written when the
// invoice has no such entry or nothing is left to reverse.
Ausgang ErloesStornieren(CKVI_Window* mask, const std::string& nummer, int32_t beteiligter,
                         const std::string& adresse) {
  Record satz(mask, kvi::tabelle::kHONO, kvi::tabelle::kHONO_E, IndexSchluessel(mask, "I_BETEI"));
  if (!ErloesLesen(satz, 'E', nummer, beteiligter)) return {};
  const ErloesStand stand = ErloesStandLesen(satz);
  if (stand.beschaedigt) return ErloesBeschaedigt(satz);
  if (!stand.Offen()) return {};

  satz.SetBytes(0, stand.eigener);
  satz.SetLong(hono::kStorno, kStorniert);
  satz.SetBytes(hono::kAdresse, std::string_view(adresse).substr(0, hono::kAdressLaenge));
  if (stand.storniert != 0) {
    satz.SetDouble(hono::kBrutto, stand.Rest());
    for (int betrag : {hono::kNetto, hono::kZweitesNetto, hono::kViertesBetrag, hono::kOhneUst})
      satz.SetDouble(betrag, 0.0);
  }
  if (int status = satz.Insert(); status != ISAM_OK)
    return Fehler(Schritt::Einfuegen, status, satz.Table());
  return {};
}

Ausgang Freigeben(CKVI_Window* mask, const Args& args, const std::string& nummer) {
  if (Ausgang e = RechnungsPostenFreigeben(mask, nummer); !e.Gut()) return e;

  Record zuordnung(mask, kvi::tabelle::kRECHZUR, kvi::tabelle::kRECHZURSA,
                   IndexSchluessel(mask, "I_RZ_RECHNR"));
  Record buchung(mask, kvi::tabelle::kMAND3, kvi::tabelle::kMAND3SA,
                 IndexSchluessel(mask, "I_KTONR"));
  // A receivable that an assignment set aside goes back into the receivables before the
  // assignment, its only pointer, goes: no amount leaves the receivables without a posting.
  Record beiseite(mask, kvi::tabelle::kMAHNZUR, kvi::tabelle::kMAHNZURSA,
                  IndexSchluessel(mask, "I_MZNR"));
  Record forderung(mask, kvi::tabelle::kMAHN, kvi::tabelle::kMAHNSA,
                   IndexSchluessel(mask, "I_REJANR"));
  bool zurueck = false;
  ZuordnungsTabellen zuordnungen{zuordnung, buchung, &beiseite, &forderung};
  zuordnungen.ohneBuchungBleibt = true;
  if (Ausgang e = ZuordnungenAufheben(zuordnungen, nummer, zurueck); !e.Gut()) return e;

  Record link(mask, kvi::tabelle::kRECHRK, kvi::tabelle::kRECHRKSA,
              IndexSchluessel(mask, "I_RK_RECHNR"));
  Record reise(mask, kvi::tabelle::kREISEKO, kvi::tabelle::kREISEKOSA,
               IndexSchluessel(mask, "I_REKONR"));
  Record neu(mask, kvi::tabelle::kRECHRK, kvi::tabelle::kRECHRKSA,
             IndexSchluessel(mask, "I_RK_RECHNR"));
  if (Ausgang e = ReisekostenFreigeben(link, reise, neu, nummer, ""); !e.Gut()) return e;

  const int32_t beteiligter = MaskenKennzahl(mask, 0, args.Field(kBeteiligter));
  const std::string adresse = ReadText(mask, 0, args.Field(kAdresse), kAdressFeld);
  return ErloesStornieren(mask, nummer, beteiligter, adresse);
}

// The whole take-back as one unit; after a failure nothing of it stays, and the clerk is told so.
int VomDebitorZuruecknehmen(CKVI_Window* mask, const Args& args) {
  std::string nummer = ReadText(mask, 0, args.Field(kNummer), kNummerFeld);
  nummer.resize(kRechnungsNummerLaenge, ' ');
  const Ausgang ausgang =
      AlsEinheit(mask, kvi::tabelle::kHONO, [&] { return Freigeben(mask, args, nummer); });
  return RuecknahmeMelden(mask, ausgang,
                          "der Rechnung " + std::string(TrimEnd(nummer)) + " vom Debitor", kDone);
}

}  // namespace

Ausgang RechnungsPostenFreigeben(CKVI_Window* mask, std::string_view rechnungsNummer) {
  for (const PostenTabelle& p : kPosten) {
    Record satz(mask, p.tabelle, p.satzart, IndexSchluessel(mask, p.index));
    PostenFelder felder;
    if (!PostenFelderNachNamen(satz, p.abgerechnet, p.rechnung, p.datum, felder))
      return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, p.tabelle);
    if (Ausgang e = PostenFreigeben(satz, felder, rechnungsNummer, ""); !e.Gut()) return e;
  }
  return {};
}

}  // namespace kvi::storno

using namespace kvi;

KVI_EXPORT int KaViKorStornoDebitor(CKVI_Window* mask, int, const char* args) {
  static constexpr Erklaerung kErklaerung{Nahme::Einmal, "",
                                          "Rechnung des Debitors -> Storno des Erlöses"};
  return Guarded(mask, args, kErklaerung, kDone,
                 [&] { return storno::VomDebitorZuruecknehmen(mask, Args(args)); });
}
