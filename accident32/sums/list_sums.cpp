// Sums of the accident masks over their fields and list controls: integer fields, the amounts
// of collection payments, the number of clients, the deductions and payments of the claims
// account (whose lists are first thinned to the codes of a code list), the personal-injury
// amount of a kind, and the VAT of a collection fee. List lines are fixed-column texts (columns
// below from 0); every amount or count they hold is checked where it enters, and a refused one
// changes neither a list nor a field.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "accident32/amounts/entered_amounts.h"
#include "accident32/exports.h"
#include "accident32/guarded_handler.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "sheetcore/money/cents.h"

namespace kvi::unfall {

namespace {

constexpr Spalte kUmbuchungsBetrag{5, 12};  // amounts list: columns 6-17
constexpr Spalte kMandantenAnzahl{1, 10};   // clients list: columns 2-11
constexpr Spalte kAbzugsCode{0, 5};         // account lines: columns 1-5 the code
constexpr Spalte kZahlungsCode{0, 3};       // payment lines and their codes: columns 1-3
constexpr Spalte kBetragSpalten[] = {{10, 10}, {20, 10}, {30, 10}};  // 11-20, 21-30, 31-40
constexpr Spalte kPersonenschadenBetrag{50, 12};                     // damage lines: 51-62

// The lines of a list control as the list holds them.
std::vector<std::string> Zeilen(const TListBox& liste) {
  std::vector<std::string> zeilen;
  for (int i = 0; i < liste.GetCount(); ++i) zeilen.push_back(ReadListLine(liste, i));
  return zeilen;
}

bool SummeImBereich(CKVI_Window* mask, double summe) {
  return ZahlImBereich(mask, "Die Summe", summe, kKleinsterBetrag, kHoechsterBetrag);
}

// The amounts of columns `spalten` of the lines, each added to its sum when `zaehlt` takes it.
// False after the message of a refused amount.
template <class Zaehlt>
bool BetraegeSummieren(CKVI_Window* mask, const std::vector<std::string>& zeilen,
                       const std::vector<Spalte>& spalten, Zaehlt zaehlt,
                       std::vector<double>& summen) {
  summen.assign(spalten.size(), 0);
  for (const std::string& zeile : zeilen)
    for (std::size_t k = 0; k < spalten.size(); ++k) {
      double betrag = 0;
      if (!TextBetrag(mask, LineField(zeile, spalten[k]), "Der Betrag", kKleinsterBetrag,
                      kHoechsterBetrag, betrag))
        return false;
      if (zaehlt(betrag)) summen[k] += betrag;
    }
  for (double summe : summen)
    if (!SummeImBereich(mask, summe)) return false;
  return true;
}

// Items 0 code list, 1 line list: the lines whose code (columns `code`) is the code of a code
// line (as `codeDerCodezeile` takes it from the line) stay, the others are deleted from the list;
// the amounts of columns `spalten` of the lines that stay and that `zaehlt` takes are summed, and
// `schreiben` writes the sums. A refused amount leaves list and fields as they were; without one
// of the lists nothing happens.
template <class CodeDerCodezeile, class Zaehlt, class Schreiben>
int NachCodesSummieren(CKVI_Window* mask, const Args& args, CodeDerCodezeile codeDerCodezeile,
                       Spalte code, const std::vector<Spalte>& spalten, Zaehlt zaehlt,
                       Schreiben schreiben) {
  FieldInfo codes(mask, 0, args.Field(0));
  FieldInfo liste(mask, 0, args.Field(1));
  if (!codes.List() || !liste.List()) return kDone;
  std::set<std::string, std::less<>> bekannt;
  for (const std::string& zeile : Zeilen(*codes.List())) bekannt.emplace(codeDerCodezeile(zeile));
  auto behalten = [&](const std::string& zeile) {
    return bekannt.contains(LineField(zeile, code));
  };
  std::vector<std::string> bleiben;
  for (const std::string& zeile : Zeilen(*liste.List()))
    if (behalten(zeile)) bleiben.push_back(zeile);
  std::vector<double> summen;
  if (!BetraegeSummieren(mask, bleiben, spalten, zaehlt, summen)) return kFailed;
  RemoveListLines(*liste.List(), [&](const std::string& zeile) { return !behalten(zeile); });
  schreiben(summen);
  return kDone;
}

// Items 0-4 integer fields; 5 receives the sum of those above 0.
int LongFelderAddieren(CKVI_Window* mask, const Args& args) {
  int64_t summe = 0;
  for (int item = 0; item < 5; ++item)
    summe += std::max(0L, MaskenAnzahl(mask, 0, args.Field(item), "Der Wert", kJedeNummer).Wert());
  if (summe > INT32_MAX)
    return GroesseAbgelehnt(mask, "Die Summe", static_cast<long>(summe), INT32_MAX);
  WriteLong(mask, 0, args.Field(5), static_cast<int32_t>(summe));
  return kDone;
}

// Items 0 amounts list (lines with the amount at columns 6-17); 1 receives their sum.
int UmbuchungenSummieren(CKVI_Window* mask, const Args& args) {
  FieldInfo liste(mask, 0, args.Field(0));
  if (!liste.List()) return kDone;
  std::vector<double> summe;
  if (!BetraegeSummieren(
          mask, Zeilen(*liste.List()), {kUmbuchungsBetrag}, [](double) { return true; }, summe))
    return kFailed;
  WriteDouble(mask, 0, args.Field(1), summe[0]);
  return kDone;
}

// Items 0 clients list (lines with a whole number at columns 2-11); 1 receives their sum.
int MandantenZaehlen(CKVI_Window* mask, const Args& args) {
  FieldInfo liste(mask, 0, args.Field(0));
  if (!liste.List()) return kDone;
  int64_t summe = 0;
  for (const std::string& zeile : Zeilen(*liste.List())) {
    long anzahl = 0;
    if (!TextGanzzahl(mask, LineField(zeile, kMandantenAnzahl), "Die Anzahl der Mandanten", 0,
                      INT32_MAX, anzahl))
      return kFailed;
    summe += anzahl;
  }
  if (summe > INT32_MAX)
    return GroesseAbgelehnt(mask, "Die Anzahl der Mandanten", static_cast<long>(summe), INT32_MAX);
  WriteLong(mask, 0, args.Field(1), static_cast<int32_t>(summe));
  return kDone;
}

// Items 0 code list (each line a 5-character code), 1 account-line list (code at columns 1-5,
// amounts at 11-20 and 21-30). The account lines whose code is no line of the code list are
// deleted; 2 and 3 receive the negated sums of the negative first and second amounts of the
// lines that stay.
int AbzuegeBilden(CKVI_Window* mask, const Args& args) {
  return NachCodesSummieren(
      mask, args, [](const std::string& codezeile) { return codezeile; }, kAbzugsCode,
      {kBetragSpalten[0], kBetragSpalten[1]}, [](double betrag) { return betrag < 0; },
      [&](const std::vector<double>& summen) {
        for (int k = 0; k < 2; ++k) WriteDouble(mask, 0, args.Field(2 + k), 0.0 - summen[k]);
      });
}

// Items 0 code list (codes at columns 1-3), 1 payment-line list (code at columns 1-3, amounts
// at 11-20, 21-30 and 31-40). The payment lines whose code is not that of a code line are
// deleted; 2, 3 and 4 receive the sums of the positive first, second and third amounts of the
// lines that stay.
int ZahlungenSummieren(CKVI_Window* mask, const Args& args) {
  return NachCodesSummieren(
      mask, args,
      [](const std::string& codezeile) { return std::string(LineField(codezeile, kZahlungsCode)); },
      kZahlungsCode, {kBetragSpalten[0], kBetragSpalten[1], kBetragSpalten[2]},
      [](double betrag) { return betrag > 0; },
      [&](const std::vector<double>& summen) {
        for (int k = 0; k < 3; ++k) WriteDouble(mask, 0, args.Field(2 + k), summen[k]);
      });
}

// Items 0 kind list, 1 damage-line list (the kind text from column 1, the amount at 51-62);
// 2 receives the amount of the first damage line that begins with a kind (a kind line up to its
// first '*'), the kinds tried in list order; 0 when none matches or a list is empty.
int PersonenschadenBerechnen(CKVI_Window* mask, const Args& args) {
  FieldInfo arten(mask, 0, args.Field(0));
  FieldInfo schaeden(mask, 0, args.Field(1));
  if (!arten.List() || !schaeden.List()) return kDone;
  const std::vector<std::string> zeilen = Zeilen(*schaeden.List());
  double betrag = 0;
  for (const std::string& artZeile : Zeilen(*arten.List())) {
    const std::string_view art = std::string_view(artZeile).substr(0, artZeile.find('*'));
    auto treffer = std::find_if(zeilen.begin(), zeilen.end(),
                                [&](const std::string& z) { return z.starts_with(art); });
    if (treffer == zeilen.end()) continue;
    const Geprueft<double> gelesen =
        ZeilenZahlBegrenzt(*treffer, kPersonenschadenBetrag, "Der Personenschaden",
                           {kKleinsterBetrag, kHoechsterBetrag});
    if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler());
    betrag = *gelesen;
    break;
  }
  WriteDouble(mask, 0, args.Field(2), betrag);
  return kDone;
}

// Items 1 VAT rate in percent, 2 fee amount (double fields); 0 receives the VAT: rate × |amount|
// hundredths brought to cents once, halves up, with the sign of the amount.
int HebegebuehrMwst(CKVI_Window* mask, const Args& args) {
  double satz = 0, betrag = 0;
  if (!FeldBetrag(mask, args.Field(1), "Der Umsatzsteuersatz", 0, 100, satz) ||
      !FeldBetrag(mask, args.Field(2), "Die Hebegebühr", kKleinsterBetrag, kHoechsterBetrag,
                  betrag))
    return kFailed;
  double mwst = 0;
  if (satz != 0) mwst = CentAusHundertsteln(satz * std::fabs(betrag));
  if (betrag < 0 && mwst != 0) mwst = -mwst;
  WriteDouble(mask, 0, args.Field(0), mwst);
  return kDone;
}

}  // namespace

}  // namespace kvi::unfall

using kvi::unfall::Geschuetzt;

KVI_EXPORT int KaViUnfAddLongFields(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F5"};
  return Geschuetzt(mask, args, kErklaerung, kvi::unfall::LongFelderAddieren);
}
KVI_EXPORT int KaViUnfGetSummeUmbHebe(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  return Geschuetzt(mask, args, kErklaerung, kvi::unfall::UmbuchungenSummieren);
}
KVI_EXPORT int KaViUnfAnzahlMandanten(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  return Geschuetzt(mask, args, kErklaerung, kvi::unfall::MandantenZaehlen);
}
KVI_EXPORT int KaViUnfBildeAbzuegeMAND3(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "L1 F2-3"};
  return Geschuetzt(mask, args, kErklaerung, kvi::unfall::AbzuegeBilden);
}
KVI_EXPORT int KaViUnfSummeZahlungHV(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "L1 F2-4"};
  return Geschuetzt(mask, args, kErklaerung, kvi::unfall::ZahlungenSummieren);
}
KVI_EXPORT int KaViUnfBerechnePersonenschaden(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F2"};
  return Geschuetzt(mask, args, kErklaerung, kvi::unfall::PersonenschadenBerechnen);
}
KVI_EXPORT int KaViUnfHebeGebuehrMwstBerechnen(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F0"};
  return Geschuetzt(mask, args, kErklaerung, kvi::unfall::HebegebuehrMwst);
}
