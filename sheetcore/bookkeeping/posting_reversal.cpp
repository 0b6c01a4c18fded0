#include "sheetcore/bookkeeping/posting_reversal.h"

#include <string>
#include <utility>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "common/reporters.h"

namespace kvi::buchhaltung {
namespace {

Ausgang Fehler(Schritt schritt, int status, const Record& satz) {
  return Ausgang{schritt, status, satz.Table(), ""};
}

std::string DatumsText(unsigned short tag) {
  char text[11] = {};
  JulianDateToString(text, 10, tag);
  return text;
}

// Reads the posting to be cancelled (its bytes as read into `ergebnis.satz`), keeps its
// counter-account, first amount and, where taken, booking symbol, and marks it 'S'. A posting that
// carries the mark already is cancelled: it is refused, and so is one whose amounts are damaged.
Ausgang Markieren(Record& satz, const Stornierung& s, Storno& ergebnis) {
  BuchungsSchluessel(satz, s.konto, s.tag, s.zaehler);
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, satz);
  if (satz.Bytes(mand3::kStornoMarke, 1) == "S")
    return Ausgang{Schritt::Storniert, 0, satz.Table(), ""};
  const Geprueft<double> erster = SatzZahl(satz, mand3::kErsterBetrag, "Der erste Betrag");
  const Geprueft<double> zweiter = SatzZahl(satz, mand3::kZweiterBetrag, "Der zweite Betrag");
  if (!erster || !zweiter)
    return Ausgang{Schritt::Beschaedigt, 0, satz.Table(),
                   satz.Table() + " (Konto " + std::to_string(s.konto) + ", Buchung " +
                       std::to_string(s.zaehler) + " vom " + DatumsText(s.tag) + ")"};
  ergebnis.satz = satz.Bytes(0, satz.Length());
  ergebnis.gegenkonto = satz.Bytes(mand3::kGegenkonto, mand3::kKontoLaenge);
  ergebnis.ersterBetrag = *erster;
  if (s.symbolBeachten) ergebnis.symbol = satz.Bytes(mand3::kBuchSymbol, mand3::kSymbolLaenge);
  satz.SetBytes(mand3::kStornoMarke, "S");
  if (int status = satz.Update(); status != ISAM_OK) return Fehler(Schritt::Aendern, status, satz);
  return {};
}

}  // namespace

Ausgang ZeilennummernVergeben(Record& satz, int32_t konto, int anzahl, uint16_t& erste) {
  BuchungsSchluessel(satz, konto, 0, 0);
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, satz);
  // The account's line counters end at 65535: a posting that would pass it is refused.
  const uint16_t alt = SatzWortKennzahl(satz, mand3::kKopfZaehler);
  const auto neu = static_cast<uint16_t>(
      AnzahlPruefen(static_cast<double>(alt) + anzahl, "Der Zeilenzähler des Kontos", {0, 0xFFFF})
          .Wert());
  satz.SetWord(mand3::kKopfZaehler, neu);
  if (int status = satz.Update(); status != ISAM_OK) return Fehler(Schritt::Aendern, status, satz);
  erste = static_cast<uint16_t>(alt + 1);
  return {};
}

void StornoBilden(Record& satz, const Stornierung& s, uint16_t zaehler, std::string_view symbol) {
  satz.SetLong(mand3::kKonto, s.konto);
  satz.SetWord(mand3::kBelegDatum, s.stornoTag);
  satz.SetWord(mand3::kZaehler, zaehler);
  satz.SetBytes(mand3::kBuchSymbol, s.gutschrift ? "STG" : "STO");
  satz.SetBytes(mand3::kStornoMarke, "S");
  satz.SetWord(mand3::kBuchDatum, s.stornoTag);
  // 0.0 - x keeps a zero amount +0 (a plain negation would write -0).
  if (s.teilweise) {
    if (s.gutschrift)
      satz.SetDouble(mand3::kZweiterBetrag,
                     0.0 - SatzZahl(satz, mand3::kZweiterBetrag, "Der zweite Betrag").Wert());
    return;
  }
  if (s.gutschrift) satz.SetDouble(mand3::kZweiterBetrag, 0.0 - s.rechnungsBetrag);
  if (const double betrag = SatzZahl(satz, mand3::kErsterBetrag, "Der erste Betrag").Wert();
      betrag != 0)
    satz.SetDouble(mand3::kErsterBetrag, -betrag);
  if (symbol == "RMZ") satz.SetBytes(mand3::kTextZV, "ZV");
}

namespace {

// The reversal of a posting, in full or (s.teilweise) in part with the posting booked anew.
TeilStorno Stornieren(Record& satz, const Stornierung& s, double rest) {
  TeilStorno ergebnis;
  MaskenTransaktion transaktion(satz.Mask());
  auto fehler = [&](Schritt schritt, int status) {
    static_cast<Ausgang&>(ergebnis) = Fehler(schritt, status, satz);
    return ergebnis;
  };
  // Without its transaction the reversal would write record by record: it does not begin.
  if (int status = transaktion.Fehler()) return fehler(Schritt::Aendern, status);

  const Ausgang nummern =
      ZeilennummernVergeben(satz, s.konto, s.teilweise ? 2 : 1, ergebnis.zaehler);
  if (!nummern.Gut()) return fehler(nummern.schritt, nummern.status);
  if (Ausgang e = Markieren(satz, s, ergebnis); !e.Gut()) {
    static_cast<Ausgang&>(ergebnis) = std::move(e);
    return ergebnis;
  }
  const std::string gebucht = ergebnis.satz;
  ergebnis.forderungsStatus = satz.Bytes(mand3::kForderungsStatus, 1);

  StornoBilden(satz, s, ergebnis.zaehler, ergebnis.symbol);
  if (int status = satz.Insert(); status != ISAM_OK) return fehler(Schritt::Einfuegen, status);
  ergebnis.satz = satz.Bytes(0, satz.Length());

  if (s.teilweise) {
    // The posting anew, as it stood before it was marked, with the remaining amount.
    ergebnis.neuZaehler = static_cast<uint16_t>(ergebnis.zaehler + 1);
    satz.SetBytes(0, gebucht);
    satz.SetWord(mand3::kBelegDatum, s.stornoTag);
    satz.SetWord(mand3::kZaehler, ergebnis.neuZaehler);
    satz.SetDouble(mand3::kZweiterBetrag, rest);
    satz.SetWord(mand3::kBuchDatum, s.stornoTag);
    if (int status = satz.Insert(); status != ISAM_OK) return fehler(Schritt::Einfuegen, status);
  }
  if (int status = transaktion.Abschliessen(); status != ISAM_OK)
    return fehler(Schritt::Einfuegen, status);
  return ergebnis;
}

}  // namespace

Storno BuchungStornieren(Record& satz, const Stornierung& s) {
  Stornierung ganz = s;
  ganz.teilweise = false;
  return Stornieren(satz, ganz, 0);
}

TeilStorno BuchungTeilweiseStornieren(Record& satz, const Stornierung& s, double rest) {
  Stornierung teil = s;
  teil.teilweise = true;
  return Stornieren(satz, teil, rest);
}

bool StornoDatumVorhanden(CKVI_Window* mask, unsigned short tag) {
  if (tag != KVI_NO_DATE) return true;
  Verweigern(mask,
             "Das Stornodatum fehlt. Ohne Datum wird nicht storniert; es wurde nichts geändert.",
             kFailed, "Fehler");
  return false;
}

void NichtStorniertMelden(CKVI_Window* mask, std::string_view nummer) {
  SystemMessage(mask, ("Die Rechnung " + std::string(TrimEnd(nummer)) +
                       " wurde nicht storniert; sie bleibt, wie sie war.")
                          .c_str());
}

}  // namespace kvi::buchhaltung
