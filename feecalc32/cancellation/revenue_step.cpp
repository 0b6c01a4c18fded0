/*
 * Writes the revenue entry that reverses a cancelled or credited invoice, and works out how much
 * of an invoice's revenue is still unreversed. The step finds the invoice's first entry, walks on
 * from that record to sum earlier reversals and collect the origin data, inserts the counter-entry
 * and then looks for a successor under the link. The walk starts at the record in the buffer, so
 * the search must come first, and values of the first entry must be taken before the walk moves
 * on. Kind, link, amounts and successor are left in the invoice for later steps.
 */
#include "feecalc32/cancellation/revenue_step.h"

#include <algorithm>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/bookkeeping/revenue_entries.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/records/record_lookups.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

constexpr const char* kErloese = kvi::tabelle::kHONO;
constexpr const char* kErloesSatz = kvi::tabelle::kHONO_E;

// What the reversing entry takes over from the entries read.
struct Herkunft {
  int32_t konto = 0;    // D_ESTNR
  std::string anwalt;   // D_EANWA
  std::string referat;  // D_EREF

  // Overwrites all three values, so calling it for one entry after another leaves those of the
  // last.
  void Uebernehmen(const Record& satz) {
    konto = SatzKennzahl(satz, hono::kKonto);
    anwalt = satz.Bytes(hono::kAnwalt, grundb::kKuerzelLaenge);
    referat = satz.Bytes(hono::kReferat, grundb::kReferatLaenge);
  }
};

// Inserts the entry that reverses the invoice's revenue of kind `art`.
Ausgang GegenEintragEinfuegen(const Auftrag& a, const Tripel& t, const Rechnung& r, char art,
                              double betrag, const Herkunft& herkunft, int32_t link) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  // Just one of the credit reference and the address is set below; clearing keeps the other empty.
  satz.Clear();
  const std::string nummer = a.gutschrift ? a.gutschriftNummer : r.nummer;
  satz.SetText(hono::kArt, 1, std::string_view(&art, 1));
  satz.SetText(hono::kRechnung, kRechnungsNummerLaenge, nummer);
  satz.SetLong(hono::kStorno, a.gutschrift ? kGutgeschrieben : kStorniert);
  satz.SetLong(hono::kBeteiligter, r.beteiligter);
  satz.SetLong(hono::kKonto, herkunft.konto);
  // The amount keeps the sign of the revenue; D_ESTO is what marks the entry as a reversal.
  satz.SetDouble(hono::kBrutto, betrag);
  satz.SetWord(hono::kDatum, a.stornoTag);
  satz.SetText(hono::kAnwalt, grundb::kKuerzelLaenge, herkunft.anwalt);
  satz.SetText(hono::kReferat, grundb::kReferatLaenge, herkunft.referat);
  // The kind and the number with its century: "E0001234/2009".
  std::string kurz = nummer;
  // RechNr2000Bilden gets a bare pointer, so the number is brought to its full fixed length with
  // blanks first.
  kurz.resize(kRechnungsNummerLaenge, ' ');
  char lang[kRechnungsNummer2000Laenge + 1] = {};
  RechNr2000Bilden(kurz.c_str(), lang, a.mask->KVI_ReturnDatabasePointer());
  satz.SetText(hono::kNummer2000, hono::kNummer2000Laenge,
               std::string(1, art) + std::string(lang, kRechnungsNummer2000Laenge));
  if (a.gutschrift)
    satz.SetText(hono::kGutschriftZu, kRechnungsNummerLaenge, r.nummer);
  else
    satz.SetText(hono::kAdresse, hono::kAdressLaenge, a.adresse);
  satz.SetLong(hono::kVerknuepfung, link);
  if (int status = satz.Insert(); status != ISAM_OK)
    return Fehler(Schritt::Einfuegen, status, t.tabelle);
  return {};
}

// The reversal of an "RMZ" posting on the special counter-account: the own 'E' entry of the
// invoice amount.
Ausgang RmzErloesStornieren(const Auftrag& a, const Tripel& t, Rechnung& r) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  // Without an 'E' entry there is nothing to reverse, which counts as success.
  if (!ErloesLesen(satz, 'E', r.nummer, r.beteiligter)) return {};
  const double betrag = DezimalRunden(r.betrag, 2);
  bool gefunden = false;
  double gebucht = 0;
  Herkunft herkunft;
  // Returning true ends the walk, so the first match wins. The stored amount is kept, not the
  // rounded one: 594.999 matches an invoice of 595.00 and is reversed as 594.999.
  ErloeseDurchgehen(satz, [&] {
    const Geprueft<double> brutto = ErloesBetrag(satz, hono::kBrutto);
    if (SatzKennzahl(satz, hono::kStorno) != kEigener || !brutto ||
        DezimalRunden(*brutto, 2) != betrag)
      return false;
    gefunden = true;
    gebucht = *brutto;
    herkunft.Uebernehmen(satz);
    return true;
  });
  if (!gefunden) return {};
  if (!BetragGueltig(gebucht)) return ErloesBeschaedigt(satz);
  // Set after the checks, so an invoice without a match keeps its kind unset.
  r.art = 'E';
  return GegenEintragEinfuegen(a, t, r, 'E', gebucht, herkunft, 0);
}

}  // namespace

double ErloesStand::Rest() const {
  return Runden(brutto - storniert);
}

bool ErloesStand::Offen() const {
  // An own entry of -100 with reversals of -40 leaves -60 and is open. One of 100 with 120
  // reversed leaves -20, the wrong sign, and is not.
  const double rest = Rest();
  return !eigener.empty() && (brutto < 0 ? rest < 0 : rest > 0);
}

ErloesStand ErloesStandLesen(Record& satz) {
  ErloesStand stand;
  ErloeseDurchgehen(satz, [&] {
    // The assignment yields true, so it sets the flag and stops the walk on the damaged entry.
    if (!ErloesBetraegeGueltig(satz)) return stand.beschaedigt = true;
    const int32_t storno = SatzKennzahl(satz, hono::kStorno);
    if (storno == kStorniert || storno == kGutgeschrieben) {
      stand.storniert += *ErloesBetrag(satz, hono::kBrutto);
    } else if (storno == kEigener && stand.eigener.empty()) {
      // The bytes are copied because the walk overwrites the buffer.
      stand.eigener = satz.Bytes(0, satz.Length());
      stand.brutto = *ErloesBetrag(satz, hono::kBrutto);
    }
    return false;
  });
  return stand;
}

Ausgang ErloesSchritt(const Auftrag& a, const Tripel& t, Rechnung& r) {
  if (a.AufSonderkonto(r.gegenkonto))
    return r.symbol == "RMZ" ? RmzErloesStornieren(a, t, r) : Ausgang{};

  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const char art = ErloesSuchen(satz, r.nummer, r.beteiligter);
  if (!art) return {};
  r.art = art;
  // Taken here because the walk below replaces the record.
  r.verknuepfung = Verknuepfung(satz);
  // An entry whose amounts are no amounts stops the invoice: nothing of it would be right.
  if (!ErloesBetraegeGueltig(satz)) return ErloesBeschaedigt(satz);
  if (SatzKennzahl(satz, hono::kStorno) == kEigener)
    r.ohneUst = *ErloesBetrag(satz, hono::kOhneUst);

  double frueher = 0;
  bool fruehere = false;
  bool beschaedigt = false;
  Herkunft herkunft;
  ErloeseDurchgehen(satz, [&] {
    if (!ErloesBetraegeGueltig(satz)) return beschaedigt = true;
    const int32_t storno = SatzKennzahl(satz, hono::kStorno);
    if (storno == kStorniert || storno == kGutgeschrieben) {
      frueher += *ErloesBetrag(satz, hono::kBrutto);
      fruehere = true;
    } else if (storno == kEigener) {
      r.brutto = *ErloesBetrag(satz, hono::kBrutto);
      r.netto = *ErloesBetrag(satz, hono::kNetto);
    }
    herkunft.Uebernehmen(satz);
    return false;
  });
  if (beschaedigt) return ErloesBeschaedigt(satz);

  // With 1190 booked and 190 reversed earlier, 1000 remains. Without earlier reversals the stored
  // amount is used unrounded.
  const double betrag = fruehere ? Runden(r.brutto - frueher) : r.brutto;
  // A failed insert returns before the link is touched.
  if (Ausgang e = GegenEintragEinfuegen(a, t, r, art, betrag, herkunft, r.verknuepfung); !e.Gut())
    return e;
  return r.verknuepfung > 0
             ? LinkNachfolgerSuchen(a.mask, kHonoLinks, r.verknuepfung, r.nummer, r.nachfolger)
             : Ausgang{};
}

}  // namespace kvi::storno
