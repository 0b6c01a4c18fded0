// The fixed-width texts of the bookkeeping masks, from which the host fills the transfer rows
// (amounts in cents and accounts filled with '0', dates as DDMMYY, six-character document
// numbers), the month of a run in a combo box, and the share calculations of the masks. These
// modes touch no table. Widths are numbers in the items themselves; a result that its target
// width can not hold is refused with a box and the target stays as it was.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/fibu_export/export_file.h"
#include "feecalc32/fibu_export/fibu_export.h"
#include "sheetcore/money/cents.h"
#include "winapi/guarded_call.h"

namespace kvi::fibu {

namespace {

// The widest text a mode makes, and a buffer that holds a whole text field.
constexpr long kHoechsteBreite = 255;
constexpr int kGanzesFeld = 1024;

// A width of an item: 1 to kHoechsteBreite, else refused.
bool BreiteGueltig(CKVI_Window* mask, long breite) {
  if (breite >= 1 && breite <= kHoechsteBreite) return true;
  GroesseAbgelehnt(mask, "Breite", breite, kHoechsteBreite);
  return false;
}

// A text that its target width can not hold.
int ZuBreit(CKVI_Window* mask, std::string_view text, long breite) {
  const std::string meldung = "Der Text \"" + std::string(text) + "\" hat mehr als " +
                              std::to_string(breite) + " Zeichen. Es wurde nichts geändert.";
  Verweigern(mask, meldung, kFailed, "Fehler");
  return kFailed;
}

// The month names and the entries of the month combo box: the name left-aligned in 16
// characters and the two-digit month.
constexpr std::string_view kMonate[] = {"Januar",    "Februar", "März",     "April",
                                        "Mai",       "Juni",    "Juli",     "August",
                                        "September", "Oktober", "November", "Dezember"};
constexpr int kNamensBreite = 16;
constexpr int kEintragLaenge = 18;

std::string MonatsEintrag(int monat) {
  std::string eintrag(kMonate[monat - 1]);
  eintrag.resize(kNamensBreite, ' ');
  char nummer[3];
  std::snprintf(nummer, sizeof nummer, "%02d", monat);
  return eintrag + nummer;
}

}  // namespace

// Mode 0: a text right-aligned. Items: 1 width w, 2 field. A text of fewer than w characters is
// written back right-aligned in w characters with leading blanks; a text of w or more characters
// stays as it is (it is read whole, so that nothing of it is cut).
int RechtsBuendig(CKVI_Window* mask, const Args& args) {
  const long breite = args.Long(1);
  if (!BreiteGueltig(mask, breite)) return kFailed;
  std::string text = ReadText(mask, 0, args.Field(2), kGanzesFeld);
  if (static_cast<long>(text.size()) >= breite) return kDone;
  text.insert(0, breite - text.size(), ' ');
  WriteText(mask, 0, args.Field(2), text);
  return kDone;
}

// Mode 1: a date as DDMMYY. Items: 1 date field, 2 target. A field without date clears the
// target.
int DatumTTMMJJ(CKVI_Window* mask, const Args& args) {
  int tag = 0, monat = 0, jahr = 0;
  char text[16] = {};
  if (KVI_Datum().KVI_JulianToDate(ReadDate(mask, 0, args.Field(1)), &tag, &monat, &jahr))
    std::snprintf(text, sizeof text, "%02d%02d%02d", tag, monat, jahr % 100);
  WriteText(mask, 0, args.Field(2), text);
  return kDone;
}

// Mode 2: a text filled with '0'. Items: 1 source width w1, 2 source field, 3 target width w2,
// 4 target. The w1 characters of the source (a shorter text right-aligned) behind w2 - w1
// characters '0', every blank made '0'; a w2 below w1 is refused.
int MitNullenAuffuellen(CKVI_Window* mask, const Args& args) {
  const long quelle = args.Long(1), ziel = args.Long(3);
  if (!BreiteGueltig(mask, quelle) || !BreiteGueltig(mask, ziel)) return kFailed;
  const std::string text = ReadText(mask, 0, args.Field(2), static_cast<int>(quelle) + 1);
  if (ziel < quelle) return ZuBreit(mask, MitNullen(text, static_cast<int>(quelle)), ziel);
  WriteText(mask, 0, args.Field(4), MitNullen(text, static_cast<int>(ziel)));
  return kDone;
}

// Mode 3: an amount in cents. Items: 1 amount field, 2 width w, 3 target. The digits of "%.2f"
// without its point, right-aligned in w characters filled with '0' (123.45 in 10: 0000012345);
// a negative amount has its '-' in front of the '0' characters. Digits that w can not hold are
// refused.
int BetragInCent(CKVI_Window* mask, const Args& args) {
  const long breite = args.Long(2);
  if (!BreiteGueltig(mask, breite)) return kFailed;
  const double betrag = MaskenZahl(mask, 0, args.Field(1), "Der Betrag").Wert();
  std::string ziffern = FixedText(std::fabs(betrag), 2);
  ziffern.erase(ziffern.find('.'), 1);
  const bool negativ = betrag < 0 && ziffern.find_first_not_of('0') != std::string::npos;
  const long platz = breite - (negativ ? 1 : 0);
  if (static_cast<long>(ziffern.size()) > platz)
    return ZuBreit(mask, (negativ ? "-" : "") + ziffern, breite);
  WriteText(mask, 0, args.Field(3),
            (negativ ? "-" : "") + MitNullen(ziffern, static_cast<int>(platz)));
  return kDone;
}

// Mode 4: the document number of an invoice number. Items: 1 invoice-number field (10
// characters), 2 target. Its year (characters 9 and 10) and the last four digits of its number
// (characters 4 to 7): 0001234/05 gives 051234. A text that is no invoice number is refused.
int BelegNummer(CKVI_Window* mask, const Args& args) {
  const std::string nummer = ReadText(mask, 0, args.Field(1), 11);
  // Only an invoice number gives a document number that names its invoice in the rows.
  const auto ziffern = [&](std::size_t von, std::size_t anzahl) {
    for (std::size_t i = von; i < von + anzahl; ++i)
      if (i >= nummer.size() || nummer[i] < '0' || nummer[i] > '9') return false;
    return true;
  };
  if (nummer.size() != 10 || nummer[7] != '/' || !ziffern(0, 7) || !ziffern(8, 2))
    return Verweigern(mask,
                      "\"" + nummer +
                          "\" ist keine Rechnungsnummer (sieben Ziffern, \"/\", zwei Ziffern); "
                          "es wird keine Belegnummer gebildet. Es wurde nichts geändert.",
                      kFailed, "Fehler");
  WriteText(mask, 0, args.Field(2),
            LineFieldPadded(nummer, {8, 2}) + LineFieldPadded(nummer, {3, 4}));
  return kDone;
}

// Mode 5: a text right-aligned with '0'. Items: 1 source width w1, 2 source field, 3 target
// width w2, 4 target. The source text behind as many '0' as fill w2 (blanks inside the text
// stay); a text longer than w2 is refused.
int RechtsMitNullen(CKVI_Window* mask, const Args& args) {
  const long quelle = args.Long(1), ziel = args.Long(3);
  if (!BreiteGueltig(mask, quelle) || !BreiteGueltig(mask, ziel)) return kFailed;
  const std::string text = ReadText(mask, 0, args.Field(2), static_cast<int>(quelle) + 1);
  if (static_cast<long>(text.size()) > ziel) return ZuBreit(mask, text, ziel);
  WriteText(mask, 0, args.Field(4), std::string(ziel - text.size(), '0') + text);
  return kDone;
}

// Mode 6: the month combo box. Items: 1 direction, 2 combo-box field, 3 month field (2
// characters). Direction 0 fills the box with the twelve entries in calendar order (February,
// July and September added, the others inserted at their places) and shows the name of the
// month in the month field (none for a month outside 01 to 12); any other direction puts the
// month number of the entry shown (its characters 17 and 18) into the month field.
int MonatsAuswahl(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(2));
  TComboBox* box = feld.Combo();
  if (!box && args.Long(1) != 0) return ListeFehlt(mask, 2, 0, kDone);
  if (!box) return kDone;
  if (args.Long(1) == 0) {
    // The box is filled once, when the mask opens with it empty.
    static constexpr Erklaerung kFuellen{Nahme::GeleerteListe, "L2"};
    UnterModusErklaeren(kFuellen);
    for (int monat : {2, 7, 9}) box->AddString(MonatsEintrag(monat).c_str());
    for (int monat : {1, 3, 4, 5, 6, 8, 10, 11, 12})
      box->InsertString(MonatsEintrag(monat).c_str(), monat - 1);
    // A month text that is no number shows no month, as one outside 01 to 12.
    const Geprueft<long> monat = AnzahlLesen(ReadText(mask, 0, args.Field(3), 3), "Der Monat");
    if (monat && *monat >= 1 && *monat <= 12)
      box->SetText(std::string(kMonate[*monat - 1]).c_str());
    return kDone;
  }
  char text[kEintragLaenge + 1] = {};
  if (box->GetText(text, sizeof text) == kEintragLaenge)
    WriteText(mask, 0, args.Field(3), std::string(text + kNamensBreite, 2));
  return kDone;
}

// Mode 11: a total shared over three amounts. Items: 1 to 3 amounts a1, a2, a3, 4 total T, 5
// percentage R, 6 and 7 targets. With T = 0: a1 and a3. Otherwise each of a1 and a2 gets its R
// per cent (to the cent, half away from zero); target 6 gets a1 + s1 + a2 + s2 and target 7 a3
// with whatever of T is left, so that the three shares always add up to T.
int AnteileEinerSumme(CKVI_Window* mask, const Args& args) {
  double a[3];
  for (int i = 0; i < 3; ++i) a[i] = MaskenZahl(mask, 0, args.Field(1 + i), "Der Betrag").Wert();
  const double summe = MaskenZahl(mask, 0, args.Field(4), "Der Betrag").Wert();
  const double prozent =
      MaskenZahl(mask, 0, args.Field(5), "Der Prozentsatz", kvi::kProzentsatz).Wert();
  if (summe == 0) {
    WriteDouble(mask, 0, args.Field(6), a[0]);
    WriteDouble(mask, 0, args.Field(7), a[2]);
    return kDone;
  }
  const double s1 = CentAusHundertsteln(a[0] * prozent), s2 = CentAusHundertsteln(a[1] * prozent);
  WriteDouble(mask, 0, args.Field(6), DezimalRunden(a[0] + s1 + a[1] + s2, 2));
  WriteDouble(mask, 0, args.Field(7), DezimalRunden(a[2] + (summe - s1 - s2), 2));
  return kDone;
}

// Mode 15: eight amounts distributed over up to four parties. Items: 1 to 4 percentages (the
// parties end at the first one not above 0; the shares of the parties behind are 0), 5 to 12
// amounts, from 13 on the targets: the share
// of party k (from 0) in amount l (from 0) goes to item 13 + 8k + l. Each share is the party's
// percentage (to the hundredth) of the amount, to the cent, half up. The cents by which the
// shares of an amount fall short of it go, one each, to the first parties, when they are what
// the rounding left (at most one cent a party): percentages that leave a part of the amount to
// others get no such cents. Shares of the whole (100 %) that the rounding took above the amount
// give the surplus back, a cent each from the last party on; percentages above 100 % together
// are refused. A negative amount is shared as its magnitude and every share negated.
int AnteileVerteilen(CKVI_Window* mask, const Args& args) {
  std::vector<long> hundertstel;  // the percentages in hundredths of a per cent
  for (int k = 0; k < 4; ++k) {
    const double prozent =
        MaskenZahl(mask, 0, args.Field(1 + k), "Der Prozentsatz", kvi::kProzentsatz).Wert();
    if (!(prozent > 0)) break;
    hundertstel.push_back(std::lround(CentAusHundertsteln(prozent * 100) * 100));
  }
  const int n = static_cast<int>(hundertstel.size());
  // More than the whole would hand out more than the amount.
  long ganz = 0;
  for (long h : hundertstel) ganz += h;
  if (ganz > 10000) {
    std::string anteile;
    for (long h : hundertstel)
      anteile += (anteile.empty() ? "" : ", ") + DoubleText(h / 100.0, 0, 2) + " %";
    return Verweigern(mask,
                      "Die Anteile " + anteile + " ergeben zusammen " +
                          DoubleText(ganz / 100.0, 0, 2) +
                          " %, mehr als den ganzen Betrag. Es wurde nichts geändert.",
                      kFailed, "Fehler");
  }
  for (int l = 0; l < 8; ++l) {
    const double betrag = MaskenZahl(mask, 0, args.Field(5 + l), "Der Betrag").Wert();
    const double wert = std::fabs(betrag);
    std::vector<double> anteile(n);
    double summe = 0;
    for (int k = 0; k < n; ++k) {
      anteile[k] = CentAusHundertsteln(static_cast<double>(hundertstel[k]) * wert / 100);
      summe += anteile[k];
    }
    const long fehlt = std::lround(CentAusHundertsteln((wert - summe) * 100) * 100);
    if (summe < wert && fehlt <= n)
      for (int k = 0; k < fehlt; ++k) anteile[k] = Runden(anteile[k] + 0.01);
    // Shares of the whole amount that the rounding took above it give the surplus back, a cent
    // each from the last parties on, so that they add up to the amount.
    if (ganz == 10000 && fehlt < 0 && -fehlt <= n)
      for (int k = n - 1; k >= n + fehlt; --k) anteile[k] = Runden(anteile[k] - 0.01);
    for (int k = 0; k < n; ++k)
      WriteDouble(mask, 0, args.Field(13 + 8 * k + l), betrag < 0 ? -anteile[k] : anteile[k]);
    // A party behind the last percentage has no share: 0,00, not the share of the call before.
    for (int k = n; k < 4; ++k)
      if (args.Has(13 + 8 * k + l)) WriteDouble(mask, 0, args.Field(13 + 8 * k + l), 0.0);
  }
  return kDone;
}

}  // namespace kvi::fibu
