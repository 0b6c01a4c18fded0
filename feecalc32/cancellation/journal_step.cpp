/*
 * Posts the cancellation of an invoice in two steps that share one `Rechnung`: KontenSchritt fills
 * in its accounts and, through BetragAufteilen, its split amounts, and GrundbuchSchritt turns
 * these into journal lines. The first has to run before the second, which takes the split as it
 * finds it and checks only the 3 % account again. Both steps return at the first read or insert
 * that fails. The journal kept in `Lauf` carries over from one invoice of a run to the next.
 */
#include "feecalc32/cancellation/journal_step.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

#include "common/blanks.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/bookkeeping/chart_of_accounts.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

// The 3 % VAT feature is read for cancellations dated after this day.
constexpr std::chrono::year_month_day kDreiProzentAb{std::chrono::year{2007}, std::chrono::January,
                                                     std::chrono::day{1}};
constexpr double kDreiProzent = 3.0;

// The feature of the account of the part booked apart: VAT at 3 %.
std::string DreiProzentMerkmal() {
  // The rate becomes part of the feature's text, here `UMSATZSTEUER  3,0 %`, so the account is
  // found by this exact rate.
  return MerkmalMitSatz(merkmal::kUmsatzsteuer, kDreiProzent);
}

// The 3 % account missing from the chart: the step is refused naming it.
Ausgang DreiProzentKontoFehlt(int status, const std::string& tabelle) {
  return Fehler(Schritt::Lesen, status,
                tabelle + " (Konto \"" + std::string(TrimEnd(DreiProzentMerkmal())) + "\")");
}

// The revenue account's feature of the invoice.
std::string ErloesMerkmal(const Auftrag& a, const Rechnung& r) {
  std::string_view merkmal = r.eu ? merkmal::kHonorarEG : merkmal::kHonorar;
  if (r.art == 'V') {
    // An advance drops the EU choice made above. In posting mode '2' the parameter '1' also wins
    // over vorschussAlsHonorar.
    merkmal = a.vorschussAlsHonorar ? merkmal::kHonorar : merkmal::kVorschussFo;
    if (a.modus == '2' && a.vorschussParameter == '1') merkmal = merkmal::kVorschussHon;
  }
  return MerkmalMitSatz(merkmal, r.ustSatz);
}

// The feature of the VAT account. The one for VAT not yet payable has no rate in it, and an EU
// invoice at a rate of 0 falls back to the ordinary VAT feature.
std::string UstMerkmal(const Auftrag& a, const Rechnung& r) {
  if (a.modus != '2' || (r.art == 'V' && a.vorschussParameter == '1'))
    return std::string(merkmal::kNichtZahlbar);
  return MerkmalMitSatz(r.eu && r.ustSatz > 0 ? merkmal::kUmsatzstEG : merkmal::kUmsatzsteuer,
                        r.ustSatz);
}

}  // namespace

Ausgang KontenSchritt(const Auftrag& a, const Tripel& t, Rechnung& r) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel, a.buchhaltung);
  if (Ausgang e = KontoLesen(satz, merkmal::kSollstellung, r.forderungsKonto); !e.Gut()) return e;
  // Leaves before the split, so nettoHonorar, ust and auslagenUst keep their earlier values; the
  // single line of this mode does not use them.
  if (a.Modus1()) return {};

  if (Ausgang e = KontoLesen(satz, ErloesMerkmal(a, r), r.erloesKonto); !e.Gut()) return e;
  // The replacement comes after the read, so the chart must hold the revenue feature even when
  // egnKonto takes its place.
  if (!r.egnKonto.empty()) r.erloesKonto = r.egnKonto;
  if (Ausgang e = KontoLesen(satz, UstMerkmal(a, r), r.ustKonto); !e.Gut()) return e;
  // Read for every cancellation after 01.01.2007, and before it for an invoice with a part
  // booked apart, whose journal line needs it as counter-account.
  if ((a.stornoTag != KVI_NO_DATE && a.stornoTag > TagVon(kDreiProzentAb)) || r.ohneUst > 0)
    if (Ausgang e = KontoLesen(satz, DreiProzentMerkmal(), r.ust3Konto); !e.Gut())
      return DreiProzentKontoFehlt(e.status, e.tabelle);
  BetragAufteilen(a, r);
  return {};
}

void BetragAufteilen(const Auftrag& a, Rechnung& r) {
  // Disbursements below 0 (an invoice of amounts below 0) count as those above 0 do: the journal
  // writes their lines whenever there are any, so the VAT line must leave them out.
  const bool ausErloes = !a.AufSonderkonto(r.gegenkonto) && (r.netto != 0 || r.auslagen != 0);
  // With disbursements but no net amount the fee stays 0; taking it from the gross amount would
  // count the disbursements as fee as well.
  r.nettoHonorar = ausErloes ? r.netto : NettoAusBrutto(r.betrag, r.ustSatz);
  // Example at 19 %: 1309.06 less a fee of 1000 is 309.06; less disbursements of 100.05 and their
  // VAT of 19.01 it is 190.
  double ust = r.betrag - r.nettoHonorar;
  if (r.ohneUst > 0) ust -= r.ohneUst;
  r.auslagenUst = 0;
  if (r.auslagen != 0) {
    ust -= r.auslagen;
    if (r.ustSatz > 0) {
      // Rounded before it is subtracted, because this same amount becomes a journal line;
      // otherwise the lines could miss the invoice amount by a cent.
      r.auslagenUst = Runden(r.auslagen * r.ustSatz / 100);
      ust -= r.auslagenUst;
    }
  }
  r.ust = Runden(ust);
}

Ausgang GrundbuchSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, Lauf& lauf) {
  // Created by the first invoice of the run and reused by the later ones, which go on from the
  // month it has reached.
  if (!lauf.grundbuch)
    lauf.grundbuch.emplace(a.mask, t.tabelle, t.satzart, t.schluessel, a.buchhaltung, a.praefix);
  // The line of the part booked apart is never written without its counter-account (the accounts
  // were read before the revenue entry gave the part).
  if (!a.Modus1() && r.ohneUst > 0 && r.ust3Konto.empty())
    return DreiProzentKontoFehlt(ISAM_KEY_NOT_FOUND, kvi::tabelle::kMAND4);
  const bool auslagenZeilen = !a.Modus1() && r.auslagen != 0;
  // A booking with disbursements takes a second number for their lines.
  const JournalNummern n =
      lauf.grundbuch->Vergeben(a.stornoTag, r.auslagen > 0 || auslagenZeilen ? 2 : 1, r.nummer);
  if (!n.Gut()) return n;

  double brutto = r.betrag;
  // Subtracting the negative amount raises the gross: 1190 and -10 give 1200. A positive
  // modus1Betrag is left out.
  if (a.Modus1() && r.modus1Betrag < 0) brutto -= r.modus1Betrag;

  // The folder is known only once the numbers are given, so the record is opened here and then
  // reused for each line.
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel, n.pfad);
  auto zeile = [&](int32_t nummer, double soll, double haben, bool mitSatz,
                   const std::string& gegenkonto) {
    return JournalZeileSchreiben(
        satz, a, r, {nummer, soll, haben, mitSatz, r.forderungsKonto, gegenkonto, r.stornoZaehler});
  };

  if (a.Modus1()) return zeile(n.erste, 0, brutto, true, "");

  // The same test as in BetragAufteilen, so a fee booked on the special counter-account is the one
  // computed from the gross amount.
  const std::string erloes = a.AufSonderkonto(r.gegenkonto) ? a.sonderGegenkonto : r.erloesKonto;
  // The offset leaves the fee line and gets its own: 400 with an offset of 50 is booked as 350 and
  // 50.
  const double honorar = Runden(r.nettoHonorar - r.verrechnung);
  if (Ausgang e = zeile(n.erste, honorar, 0, true, erloes); !e.Gut()) return e;
  if (r.verrechnung != 0)
    if (Ausgang e = zeile(n.erste, r.verrechnung, 0, true, r.verrechnungsKonto); !e.Gut()) return e;
  if (Ausgang e = zeile(n.erste, r.ust, 0, false, r.ustKonto); !e.Gut()) return e;
  if (r.ohneUst > 0)
    if (Ausgang e = zeile(n.erste, r.ohneUst, 0, false, r.ust3Konto); !e.Gut()) return e;
  if (auslagenZeilen) {
    if (Ausgang e = zeile(n.erste + 1, r.auslagen, 0, true, r.auslagenKonto); !e.Gut()) return e;
    if (Ausgang e = zeile(n.erste + 1, r.auslagenUst, 0, false, r.ustKonto); !e.Gut()) return e;
  }
  return {};
}

Ausgang JournalZeileSchreiben(Record& satz, const Auftrag& a, const Rechnung& r,
                              const JournalZeile& z) {
  // The record still holds the previous line; clearing it keeps fields that are skipped below from
  // carrying old values.
  satz.Clear();
  satz.SetLong(grundb::kSatz, 0);
  satz.SetLong(grundb::kNummer, z.nummer);
  satz.SetLong(grundb::kNummer2, z.nummer);
  satz.SetDouble(grundb::kSoll, z.soll);
  satz.SetDouble(grundb::kHaben, z.haben);
  satz.SetWord(grundb::kUstSatz, z.mitSatz ? Hundertstel(r.ustSatz) : 0);
  satz.SetText(grundb::kKonto, mand3::kKontoLaenge, z.konto);
  satz.SetText(grundb::kGegenkonto, mand3::kKontoLaenge, z.gegenkonto);
  satz.SetWord(grundb::kDatum, a.stornoTag);
  satz.SetWord(grundb::kBuchDatum, a.stornoTag);
  satz.SetText(grundb::kBeleg, kRechnungsNummerLaenge, r.nummer);
  satz.SetText(grundb::kText, grundb::kTextLaenge, r.text);
  satz.SetText(grundb::kAktenzeichen, kAktenzeichenLaenge, a.aktenzeichen);
  satz.SetWord(grundb::kZeilenZaehler, z.zaehler);
  satz.SetText(grundb::kGebucht, grundb::kMarkeLaenge, "FALSE");
  satz.SetText(grundb::kVersteckt, grundb::kMarkeLaenge, "FALSE");
  satz.SetText(grundb::kAbschluss, grundb::kMarkeLaenge, r.kennung);
  satz.SetText(grundb::kKostenstelle, mand3::kKontoLaenge, a.kostenstelle);
  for (int i = 0; i < grundb::kAnteile; ++i)
    satz.SetWord(grundb::kAnteilProzent[i], Hundertstel(a.prozent[i]));
  if (!a.Modus1()) {
    satz.SetText(grundb::kReferat, grundb::kReferatLaenge, a.referat);
    satz.SetText(grundb::kAnwalt, grundb::kKuerzelLaenge, a.kuerzel[0]);
  }
  // Starts at 1 because the first code has its own field, kAnwalt, set above.
  if (a.anteilKuerzel)
    for (int i = 1; i < grundb::kAnteile; ++i)
      satz.SetText(grundb::kAnteilKuerzel[i], grundb::kKuerzelLaenge, a.kuerzel[i]);
  const int status = satz.Insert();
  return status == ISAM_OK ? Ausgang{} : Fehler(Schritt::Einfuegen, status, satz.Table());
}

char VorschussParameterLesen(CKVI_Window* mask) {
  Record satz(mask, kvi::tabelle::kKOREPARA, kvi::tabelle::kKOPARASA, 1);
  satz.FillKey(' ');
  satz.SetKey(0, "!PARAKORE!");
  TRECORDFIELD feld;
  // A blank never equals '1', so without the parameter advances follow vorschussAlsHonorar alone.
  if (!satz.FieldByName("D_KORE_VORSCH", feld) || satz.Read(ISAM_GET_EQUAL) != ISAM_OK) return ' ';
  return satz.Text(feld).empty() ? ' ' : satz.Text(feld)[0];
}

}  // namespace kvi::storno
