/*
 * Reads amounts, counters and texts from mask fields, computes with them and writes the results
 * back into fields or a window caption. Amounts come in through Betrag, counters are changed
 * through Zaehlen. Where a handler checks a range, it does so before its first write, so a refused
 * call returns kFailed and leaves the fields as they were. Nothing is remembered here between
 * calls: a handler that writes over its own input works on its previous result when called again.
 */
#include "sheetcore/mask_helpers/mask_calculations.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/blanks.h"
#include "common/field_moves.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/reporters.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/money/vat.h"

namespace kvi {

namespace {

// Both ends of the 32-bit range are exact as double, so amounts and 64-bit counters can be
// compared with them without a rounding error at the limit.
constexpr double kKleinsteZahl = std::numeric_limits<int32_t>::min();
constexpr double kGroessteZahl = std::numeric_limits<int32_t>::max();
constexpr int kWaehrungsText = 3;
constexpr int kVorlagen = 3;
constexpr int kVorlagenBreite = 50;
constexpr int kDatumsText = 10;
constexpr std::size_t kTitelName = 20;
constexpr int kPauschaleText = 12;

// The amount of a field; every caller checks its bound right behind the read (ZahlImBereich),
// which also refuses a value that is no finite number.
double Betrag(CKVI_Window* mask, int feld) {
  const Geprueft<double> gelesen = MaskenZahl(mask, 0, feld, "Der Betrag", kJedeEndlicheZahl);
  // NaN keeps a failed read apart from a field that really holds 0.
  return gelesen ? *gelesen : std::numeric_limits<double>::quiet_NaN();
}

// An integer field counted on by `schritt`; a counter at the end of the 32 bits stays there.
void Zaehlen(CKVI_Window* mask, int feld, int schritt) {
  // Added in 64 bits, so the step itself can not overflow: 2147483647 + 1 becomes 2147483648, is
  // found too large, and the field is not written.
  const int64_t neu = int64_t{MaskenKennzahl(mask, 0, feld)} + schritt;
  if (neu < kKleinsteZahl || neu > kGroessteZahl) return;
  WriteLong(mask, 0, feld, static_cast<int32_t>(neu));
}

// True when the text shows an amount other than 0: a text that is no number shows something.
bool NichtNull(const std::string& text) {
  const Geprueft<double> wert = ZahlLesen(text, "Der Betrag", kJedeEndlicheZahl);
  return !wert || *wert != 0;
}

}  // namespace

int ZaehlerErhoehen(CKVI_Window* mask, const Args& args) {
  // The zero test must come before the counting: a counter at 0 goes to 2 when the literal is 1,
  // while one at 5 goes to 6.
  const bool doppelt = MaskenKennzahl(mask, 0, args.Field(1)) == 0 && args.Long(2) == 1;
  Zaehlen(mask, args.Field(1), doppelt ? 2 : 1);
  return kDone;
}

int ZaehlerSenken(CKVI_Window* mask, const Args& args) {
  Zaehlen(mask, args.Field(1), -1);
  return kDone;
}

int ZaehlerWeiter(CKVI_Window* mask, const Args& args) {
  Zaehlen(mask, args.Field(1), 1);
  return kDone;
}

int BetragNegieren(CKVI_Window* mask, const Args& args) {
  const double betrag = Betrag(mask, args.Field(1));
  // The bounds are symmetric, so the negated amount is within them as well; a second call restores
  // the first sign.
  if (!ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  WriteDouble(mask, 0, args.Field(1), -betrag);
  return kDone;
}

// The places of the items behind the factors move with n. For n = 3 the factors are items 2 to 4,
// the amount 5, the result 6, the currency 7 and the second result 8; for n = 2 each of the latter
// four stands one place earlier.
int BetragSkalieren(CKVI_Window* mask, const Args& args, Umrechnung umrechnen) {
  const long n = args.Long(1);
  if (n < 0 || !args.Has(static_cast<int>(n) + 2)) return kDone;
  const int basis = static_cast<int>(n);
  double betrag = Betrag(mask, args.Field(basis + 2));
  if (!ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  const auto faktor = [&](int item) {
    return static_cast<double>(
        MaskenAnzahl(mask, 0, args.Field(item), "Der Faktor", kJedeNummer).Wert());
  };
  // The divisor is tested first, and a 0 leaves the amount as read. Factors 3, 1 and 4 turn 100,00
  // into 3 * 100 * 1 / 4 = 75,00. An n other than 2 or 3 passes the amount on unscaled.
  if (n == 3 && faktor(4) != 0) betrag = faktor(2) * betrag * faktor(3) / faktor(4);
  if (n == 2 && faktor(3) != 0) betrag = faktor(2) * betrag / faktor(3);
  // The scaled amount is money again: within the largest amount.
  if (!ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  const int ergebnis = args.Field(basis + 3);
  const int zweitesErgebnis = args.Field(basis + 5);
  if (ReadText(mask, 0, args.Field(basis + 4), kWaehrungsText + 1) != "DM") {
    WriteDouble(mask, 0, ergebnis, betrag);
    return kDone;
  }
  double euro = 0;
  umrechnen(betrag, &euro, "DE");
  // The two result fields swap their currencies with n: for n = 3 the DM amount belongs in the
  // second one, otherwise in the first.
  WriteDouble(mask, 0, n == 3 ? zweitesErgebnis : ergebnis, betrag);
  WriteDouble(mask, 0, n == 3 ? ergebnis : zweitesErgebnis, euro);
  return kDone;
}

int BetragInCent(CKVI_Window* mask, int quelle, int ziel) {
  const double betrag = Betrag(mask, quelle);
  // Checked in whole units before the conversion, so that the cents fit the integer: 21474836,47
  // is the largest amount and gives 2147483647.
  if (!ZahlImBereich(mask, "Der Betrag", betrag, kKleinsteZahl / 100, kGroessteZahl / 100))
    return kFailed;
  WriteLong(mask, 0, ziel, static_cast<int32_t>(CentZahl(betrag)));
  return kDone;
}

int ZahlMalHundert(CKVI_Window* mask, int quelle, int ziel) {
  const int32_t zahl = MaskenKennzahl(mask, 0, quelle);
  // The limits are rounded towards 0 to whole numbers, so the product below can not overflow:
  // 21474836 * 100 = 2147483600 still fits, 21474837 is refused.
  if (!ZahlImBereich(mask, "Die Zahl", zahl, std::ceil(kKleinsteZahl / 100),
                     std::floor(kGroessteZahl / 100)))
    return kFailed;
  WriteLong(mask, 0, ziel, zahl * 100);
  return kDone;
}

int LaufendeSumme(CKVI_Window* mask, const Args& args, bool (*abzug)(const std::string& text)) {
  const double betrag = Betrag(mask, args.Field(2));
  double summe = Betrag(mask, args.Field(3));
  // The flag decides what item 5 means: here a field with the booking symbol, below a literal
  // level. On this path field 1 is not touched.
  if (args.Long(4) != 0) {
    summe = abzug(ReadText(mask, 0, args.Field(5), 4)) ? summe - betrag : summe + betrag;
    WriteDouble(mask, 0, args.Field(3), summe);
    return kDone;
  }
  summe += betrag;
  WriteDouble(mask, 0, args.Field(3), summe);
  const long ebene = args.Long(5);
  WriteDouble(mask, ebene == 1 ? -1 : ebene == 2 ? -2 : 0, args.Field(1), summe);
  return kDone;
}

std::optional<double> NettoGeprueft(CKVI_Window* mask, double brutto, double satz) {
  // Only the rate is checked here; a caller has to tell the empty result from a net amount of 0.
  if (!ZahlImBereich(mask, "Der Mehrwertsteuersatz", satz, 0, 100)) return std::nullopt;
  return NettoAusBrutto(brutto, satz);
}

int Aufrunden(CKVI_Window* mask, const Args& args) {
  const double betrag = Betrag(mask, args.Field(1));
  if (!ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  // Rounds towards the larger number, also below 0: 12,01 becomes 13 and -12,99 becomes -12.
  const double ganz = std::ceil(betrag);
  WriteDouble(mask, 0, args.Field(1), ganz);
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(ganz));
  return kDone;
}

int MindestAnheben(CKVI_Window* mask, const Args& args) {
  // The amount and the total are written back in every case: a field the mask lacks would read
  // as 0, and each call would lower the total once more by the whole minimum.
  if (!FelderGenannt(mask, args, {1, 2, 3, 4})) return kFailed;
  const double satz = Betrag(mask, args.Field(1));
  const double basis = Betrag(mask, args.Field(2));
  double betrag = Betrag(mask, args.Field(3));
  double summe = Betrag(mask, args.Field(4));
  if (!ZahlImBereich(mask, "Der Satz", satz, -kHoechsterBetrag, kHoechsterBetrag) ||
      !ZahlImBereich(mask, "Die Grundlage", basis, -kHoechsterBetrag, kHoechsterBetrag) ||
      !ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag) ||
      !ZahlImBereich(mask, "Die Summe", summe, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  if (basis > 0) {
    // A rate of 10 on a base of 500,00 gives a minimum of 50,00. An amount of 30,00 is raised to
    // it and a total of 1000,00 falls by the 20,00 to 980,00. Called again with these values,
    // nothing changes, as the amount is no longer below the minimum.
    const double mindest = CentAusHundertsteln(satz * basis);
    if (mindest > betrag) {
      // The total comes first because the difference needs the amount from before the raise.
      summe -= mindest - betrag;
      betrag = mindest;
    }
  }
  WriteDouble(mask, 0, args.Field(3), betrag);
  WriteDouble(mask, 0, args.Field(4), summe);
  return kDone;
}

int Heute(CKVI_Window* mask, const Args& args) {
  const unsigned short heute = KVI_Datum().KVI_GetCurrentDateAsJulian();
  // One character longer than the date text and filled with zeros, so the text stays terminated.
  char datum[kDatumsText + 1] = {};
  JulianDateToString(datum, kDatumsText, heute);
  const std::string text = datum;
  const std::string art = args.Text(2);
  // An empty kind becomes '\0' and so ends in the date branch like any other unknown kind.
  const char a = art.empty() ? '\0' : art[0];
  if (a == 'J')
    WriteText(mask, 0, args.Field(1), text.substr(kDatumsText - 2));
  else if (a == 'S')
    WriteText(mask, 0, args.Field(1), text);
  else
    WriteDate(mask, 0, args.Field(1), heute);
  return kDone;
}

int VorlagenOhneWaehrung(CKVI_Window* mask, const Args& args) {
  // All three rows are searched before one is cleared, since a "#4" in the last row must also save
  // the first two.
  for (int item = 1; item <= kVorlagen; ++item)
    if (ReadText(mask, 0, args.Field(item), kVorlagenBreite + 1).find("#4") != std::string::npos)
      return kDone;
  for (int item = 1; item <= kVorlagen; ++item) WriteText(mask, 0, args.Field(item), "");
  return kDone;
}

std::string KostenblattTitel(const std::string& zeile, const std::string& porto,
                             const std::string& telefon) {
  std::string titel = "Kostenblatt für " + Stripped(zeile.substr(0, kTitelName)) + "     ";
  // One amount other than 0 is enough to show both, so "12,50" and "0,00" give "OP  Porto:12,50 -
  // Fax/Telefon:0,00".
  if (NichtNull(porto) || NichtNull(telefon))
    titel += "OP  Porto:" + porto + " - Fax/Telefon:" + telefon;
  return titel;
}

int KostenblattTitelSetzen(CKVI_Window* mask, const Args& args) {
  // The list belongs to the parent mask, but the index and the two texts are read from the calling
  // mask.
  FieldInfo info(mask, -1, args.Field(2));
  const TListBox* liste = info.List();
  if (!liste) return kDone;
  const int32_t index = MaskenKennzahl(mask, 0, args.Field(3));
  if (index < 0 || index >= liste->GetCount()) return kDone;
  const std::string titel = KostenblattTitel(ReadListLine(*liste, index),
                                             ReadText(mask, 0, args.Field(4), kPauschaleText + 1),
                                             ReadText(mask, 0, args.Field(5), kPauschaleText + 1));
  // Index 0, the first participant, keeps the caption on the calling mask even when item 1 is 1.
  // Without a parent mask no caption is set.
  CKVI_Window* ziel = index != 0 && args.Long(1) == 1 ? mask->MaskAtLevel(-1) : mask;
  if (ziel) ziel->SetCaption(titel.c_str());
  return kDone;
}

}  // namespace kvi
