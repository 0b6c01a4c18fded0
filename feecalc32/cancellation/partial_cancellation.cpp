// KaViKorTeilStorno: part of a posted invoice cancelled.
//
// Items: 0 the field of the invoice's row; 2 the journal folder prefix; 3 to 23 seven table
// triples (table, record definition, key number), the posting table first; 24 to 26 the file
// table; fields: 27 cancellation date, 28 file reference, 29 the cancelled amount, 30 the number
// of the invoice's receivable, 31 posting mode, 32 cost centre, and in posting modes other than
// '1': 33 department, 34/35, 36/37, 38/39, 40/41 lawyer's code and share of shares 1 to 4, 42 an
// advance booked as fee revenue, 43 special counter-account, 44 how the offset amount is settled
// ('0' or '1'), 45 the posting assignments released ('1'); 46 the kind ("S" a cancellation,
// anything else a credit note, a literal); 47 field of the recipient's address text.
//
// The steps of the triples and the correction of the file record run in one transaction; a
// reported failure rolls the call back. The result is 0, also after a reported failure; -1000
// when the row can not be read for want of memory.
#include "feecalc32/cancellation/partial_cancellation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/cancellation/journal_step.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/rounding.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

// Items of the argument string.
constexpr int kTeilstornoZeile = 0;
constexpr int kTeilstornoPraefix = 2;
constexpr int kTeilstornoErstesTripel = 3;
constexpr int kTeilstornoLetztesTripel = 21;
constexpr int kTeilstornoAkte = 24;
constexpr int kTeilstornoDatum = 27;
constexpr int kTeilstornoAktenzeichen = 28;
constexpr int kTeilstornoBetrag = 29;
constexpr int kTeilstornoForderung = 30;
constexpr int kTeilstornoModus = 31;
constexpr int kTeilstornoKostenstelle = 32;
constexpr int kTeilstornoReferat = 33;
constexpr int kTeilstornoAnteilKuerzel[4] = {34, 36, 38, 40};
constexpr int kTeilstornoAnteilProzent[4] = {35, 37, 39, 41};
constexpr int kTeilstornoVorschuss = 42;
constexpr int kTeilstornoSonderkonto = 43;
constexpr int kTeilstornoVerrechnung = 44;
constexpr int kTeilstornoZuordnungen = 45;
constexpr int kTeilstornoArt = 46;
constexpr int kTeilstornoAdresse = 47;

// The field of the invoice's row, with the closing NUL.
constexpr int kZeileFeld = 200;

char Zeichen(CKVI_Window* mask, const Args& args, int item) {
  const std::string text = ReadText(mask, 0, args.Field(item), kSchalterFeld);
  return text.empty() ? ' ' : text[0];
}

// The items and fields of the call, and the values of the invoice's row.
Teilstorno TeilstornoLesen(CKVI_Window* mask, const Args& args) {
  Teilstorno s;
  Auftrag& a = s.a;
  a = AuftragBeginnen(mask, args, kTeilstornoPraefix, kTeilstornoDatum, kTeilstornoAktenzeichen);
  s.storniert = MaskenZahl(mask, 0, args.Field(kTeilstornoBetrag), "Der stornierte Betrag",
                           kvi::kJedeEndlicheZahl)
                    .Wert();
  s.forderung = MaskenKennzahl(mask, 0, args.Field(kTeilstornoForderung));
  a.modus = Zeichen(mask, args, kTeilstornoModus);
  a.kostenstelle = ReadText(mask, 0, args.Field(kTeilstornoKostenstelle), kKostenstellenFeld);
  a.gutschrift = args.Text(kTeilstornoArt) != "S";
  if (!a.Modus1()) {
    a.vorschussParameter = VorschussParameterLesen(mask);
    a.referat = ReadText(mask, 0, args.Field(kTeilstornoReferat), kReferatFeld);
    for (int i = 0; i < 4; ++i) {
      a.kuerzel[i] = ReadText(mask, 0, args.Field(kTeilstornoAnteilKuerzel[i]), kKuerzelFeld);
      a.prozent[i] = MaskenZahl(mask, 0, args.Field(kTeilstornoAnteilProzent[i]), "Der Anteil",
                                kvi::kJedeEndlicheZahl)
                         .Wert();
    }
    // The codes of the further shares go into the journal lines in these modes.
    a.anteilKuerzel = true;
    a.vorschussAlsHonorar = Zeichen(mask, args, kTeilstornoVorschuss) == '1';
    a.sonderGegenkonto = ReadText(mask, 0, args.Field(kTeilstornoSonderkonto), kKontoFeld);
    s.verrechnungsArt = Zeichen(mask, args, kTeilstornoVerrechnung);
    s.zuordnungen = Zeichen(mask, args, kTeilstornoZuordnungen) == '1';
  }

  // The row's disbursements play no part here; its offset amount only in modes other than '1'.
  s.r = RechnungAusZeile(ReadText(mask, 0, args.Field(kTeilstornoZeile), kZeileFeld));
  s.r.auslagen = 0;
  if (a.Modus1()) {
    s.r.verrechnung = 0;
    s.r.verrechnungsKonto.clear();
  }
  s.rest = Runden(s.r.betrag - s.storniert);
  return s;
}

// The totals of the file record lowered by the cancelled amount (and the RMZ sum).
Ausgang AkteSenken(const Teilstorno& s) {
  const Tripel akte = TripelAb(s.a.args, kTeilstornoAkte);
  Record satz(s.a.mask, akte.tabelle, akte.satzart, akte.schluessel);
  satz.FillKey(' ');
  satz.SetKey(0, s.a.aktenzeichen);
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, akte.tabelle);
  // A file whose totals are no amounts refuses the cancellation.
  const std::string welcher = "Akte " + std::string(TrimEnd(s.a.aktenzeichen, " "));
  const auto summe = [&](int offset) {
    return SatzZahl(satz, offset, "Die Summe", kJederBetrag, welcher).Wert();
  };
  satz.SetDouble(stamm::kRechnungen, Runden(summe(stamm::kRechnungen) - s.storniert));
  if (s.rmz > 0 && !s.a.Modus1()) {
    const double rest = Runden(summe(stamm::kRmzRechnungen) - s.rmz);
    satz.SetDouble(stamm::kRmzRechnungen, rest < 0 ? 0 : rest);
  }
  if (int status = satz.Update(); status != ISAM_OK)
    return Fehler(Schritt::Aendern, status, akte.tabelle);
  return {};
}

// The steps of the triples in their order, then the file record.
Ausgang TeilstornoSchritte(Teilstorno& s, std::optional<Grundbuch>& grundbuch) {
  for (int item = kTeilstornoErstesTripel; item <= kTeilstornoLetztesTripel; item += kTripelItems) {
    const Tripel t = TripelAb(s.a.args, item);
    Ausgang e;
    if (t.tabelle == kvi::tabelle::kMAND3) {
      e = TeilBuchungsSchritt(s, t);
    } else if (t.tabelle == kvi::tabelle::kMAHN) {
      e = TeilForderungsSchritt(s, t);
    } else if (t.tabelle == kvi::tabelle::kHONO) {
      s.a.adresse = ReadText(s.a.mask, 0, s.a.args.Field(kTeilstornoAdresse), kAdressFeld);
      e = TeilErloesSchritt(s, t);
    } else if (t.tabelle == kvi::tabelle::kMAND4) {
      e = TeilKontenSchritt(s, t);
    } else if (t.tabelle == kvi::tabelle::kRMAND3) {
      e = TeilReserveSchritt(s, t);
    } else if (t.tabelle == kvi::tabelle::kGRUNDB) {
      if (!grundbuch)
        grundbuch.emplace(s.a.mask, t.tabelle, t.satzart, t.schluessel, s.a.buchhaltung,
                          s.a.praefix);
      e = TeilGrundbuchSchritt(s, t, *grundbuch);
    } else if (t.tabelle == kvi::tabelle::kRECHZUR) {
      e = TeilZuordnungsSchritt(s, t);
    }
    if (!e.Gut()) return e;
  }
  return AkteSenken(s);
}

int TeilweiseStornieren(CKVI_Window* mask, const Args& args) {
  Teilstorno s = TeilstornoLesen(mask, args);
  if (!StornoDatumGegeben(s.a) || !AnteileGeprueft(mask, s.a.prozent)) return kDone;
  // The row's gross amount and the cancelled amount are checked where they enter: more than 0,
  // no more than the invoice (a remainder below 0 would turn receivable and revenue negative),
  // within the amount limit. Above what is still open is allowed: it leaves the client a credit.
  if (!RechnungsBetragGueltig(mask, s.r)) return kDone;
  if (!ZahlImBereich(mask, "Der stornierte Betrag", s.storniert, 0.01,
                     std::min(s.r.betrag, kHoechsterBetrag)))
    return kDone;
  // An offset amount is settled as item 44 says, '0' the fee first or '1' the offset first; with
  // any other value the remaining invoice's journal lines would not add up to its posting.
  if (!s.a.Modus1() && s.r.verrechnung != 0 && s.verrechnungsArt != '0' && s.verrechnungsArt != '1')
    return Verweigern(mask,
                      "Für den Verrechnungsbetrag " + DoubleText(s.r.verrechnung, 1, 2) +
                          " der Rechnung " + std::string(TrimEnd(s.r.nummer)) +
                          " fehlt die Art der Verrechnung: 0 (zuerst das Honorar) oder 1 (zuerst "
                          "die Verrechnung). Es wurde nichts geändert.",
                      kDone, "Fehler");
  // An offset amount below 0 has no settlement that lets the two groups of journal lines add up
  // (the first took back N + |F| and F was left out).
  if (!s.a.Modus1() && s.r.verrechnung < 0)
    return Verweigern(mask, VerrechnungAbgelehnt(s.r, "kleiner als 0,00"), kDone, "Fehler");
  // The journal's folder prefix goes into a path: refused before anything is written.
  std::optional<Grundbuch> grundbuch;
  for (int item = kTeilstornoErstesTripel; item <= kTeilstornoLetztesTripel; item += kTripelItems) {
    const Tripel t = TripelAb(args, item);
    if (t.tabelle != kvi::tabelle::kGRUNDB) continue;
    grundbuch.emplace(mask, t.tabelle, t.satzart, t.schluessel, s.a.buchhaltung, s.a.praefix);
    if (!grundbuch->PraefixGueltig()) return Melden(mask, grundbuch->PraefixAbgelehnt(), kDone);
    break;
  }
  const Ausgang ausgang = AlsEinheit(
      mask, TripelAb(args, kTeilstornoErstesTripel).tabelle,
      [&] { return TeilstornoSchritte(s, grundbuch); }, Schritt::Puffer);
  return Melden(mask, ausgang, kDone);
}

}  // namespace
}  // namespace kvi::storno

using namespace kvi;

KVI_EXPORT int KaViKorTeilStorno(CKVI_Window* mask, int, const char* args) {
  static constexpr Erklaerung kErklaerung{Nahme::Eingabe, "", "", Ausnahme::MeldetUndGibtNull,
                                          "meldet den Fehler, hält an und antwortet 0"};
  return Guarded(mask, args, kErklaerung, kFailedNegative,
                 [&] { return storno::TeilweiseStornieren(mask, Args(args)); });
}
