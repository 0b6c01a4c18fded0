// The bookkeeping of a partial cancellation: the accounts K, A and T, and the two groups of
// journal lines.
#include <string>
#include <string_view>

#include "common/record_access.h"
#include "feecalc32/cancellation/journal_step.h"
#include "feecalc32/cancellation/partial_cancellation.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/bookkeeping/chart_of_accounts.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

// The revenue account's feature: an advance entry on the advance accounts, unless the mask books
// it as fee revenue; every other kind on the fee revenue of the rate.
std::string TeilErloesMerkmal(const Teilstorno& s) {
  std::string_view merkmal = merkmal::kHonorar;
  if (s.r.art == 'V' && !s.a.vorschussAlsHonorar)
    merkmal = s.a.modus == '2' && s.a.vorschussParameter == '1' ? merkmal::kVorschussHon
                                                                : merkmal::kVorschussFo;
  return MerkmalMitSatz(merkmal, s.r.ustSatz);
}

// The VAT account's feature: in posting mode '2' the VAT of the rate (an advance posted as fee
// revenue by the parameters: VAT not yet payable), in the other modes VAT not yet payable.
std::string TeilUstMerkmal(const Teilstorno& s) {
  if (s.a.modus == '2' && !(s.r.art == 'V' && s.a.vorschussParameter == '1'))
    return MerkmalMitSatz(merkmal::kUmsatzsteuer, s.r.ustSatz);
  return std::string(merkmal::kNichtZahlbar);
}

}  // namespace

Ausgang TeilKontenSchritt(Teilstorno& s, const Tripel& t) {
  BetraegeSichern(s);
  Rechnung& r = s.r;
  Record satz(s.a.mask, t.tabelle, t.satzart, t.schluessel, s.a.buchhaltung);
  if (Ausgang e = KontoLesen(satz, merkmal::kSollstellung, r.forderungsKonto); !e.Gut()) return e;
  if (s.a.Modus1()) return {};
  if (Ausgang e = KontoLesen(satz, TeilErloesMerkmal(s), r.erloesKonto); !e.Gut()) return e;
  return KontoLesen(satz, TeilUstMerkmal(s), r.ustKonto);
}

Ausgang TeilGrundbuchSchritt(Teilstorno& s, const Tripel& t, Grundbuch& grundbuch) {
  BetraegeSichern(s);
  if (Ausgang e = VerrechnungPruefen(s); !e.Gut()) return e;
  const Auftrag& a = s.a;
  const Rechnung& r = s.r;
  const JournalNummern n = grundbuch.Vergeben(a.stornoTag, 2, r.nummer);
  if (!n.Gut()) return n;

  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel, n.pfad);
  // The first group belongs to the reversal, the second to the posting booked anew.
  auto zeile = [&](bool zweite, double soll, double haben, bool mitSatz, const std::string& konto,
                   const std::string& gegenkonto) {
    return JournalZeileSchreiben(satz, a, r,
                                 {zweite ? n.erste + 1 : n.erste, soll, haben, mitSatz, konto,
                                  gegenkonto, zweite ? s.neuZaehler : r.stornoZaehler});
  };
  const std::string& k = r.forderungsKonto;

  if (a.Modus1()) {
    if (Ausgang e = zeile(false, 0, r.betrag, true, k, ""); !e.Gut()) return e;
    return zeile(true, s.rest, 0, true, "", k);
  }

  const std::string erloes = a.AufSonderkonto(r.gegenkonto) ? a.sonderGegenkonto : r.erloesKonto;
  const double f = r.verrechnung;
  if (Ausgang e = zeile(false, f != 0 ? s.nettoOhneF : r.netto, 0, true, k, erloes); !e.Gut())
    return e;
  if (f > 0)
    if (Ausgang e = zeile(false, f, 0, true, k, r.verrechnungsKonto); !e.Gut()) return e;
  if (Ausgang e = zeile(false, s.ustGanz, 0, false, k, r.ustKonto); !e.Gut()) return e;

  const ZweiteGruppe g = ZweiteGruppeBerechnen(s);
  if (g.erloes > 0)
    if (Ausgang e = zeile(true, 0, g.erloes, true, k, erloes); !e.Gut()) return e;
  if (f != 0 && g.verrechnung > 0)
    if (Ausgang e = zeile(true, 0, g.verrechnung, true, k, r.verrechnungsKonto); !e.Gut()) return e;
  return zeile(true, 0, s.ustRest, false, k, r.ustKonto);
}

}  // namespace kvi::storno
