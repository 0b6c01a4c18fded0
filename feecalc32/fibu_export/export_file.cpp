/*
 * Builds the fixed-width export records as strings and does no file access of its own.
 * BuchungsSatz and SummenSatz append their pieces from left to right between the shared Anfang and
 * Ende, so each offset follows from the widths before it and one piece of a wrong length shifts
 * everything behind it. The builders refuse nothing: the export run calls TagDesDatumsTTMMJJ and
 * ZeilenCent before BuchungsSatz, and CentText before SummenSatz.
 */
#include "feecalc32/fibu_export/export_file.h"

#include <algorithm>
#include <chrono>

#include "common/blanks.h"
#include "common/list_line.h"
#include "feecalc32/fees/rounding.h"
#include "officecore3/texts.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::fibu {

namespace {

namespace f = buchhaltung::fbgri;

// The largest sum the ten cent digits hold.
constexpr double kHoechsteSumme = 99'999'999.99;
constexpr long kHoechsteCent = 9'999'999'999;  // what the ten digits hold

// What can split a record: CR, LF and the zero byte.
constexpr std::string_view kTrenner{"\r\n\0", 3};

// The bytes of the row at `offset`, `laenge` of them; blanks where the row is shorter.
std::string Feld(std::string_view zeile, int offset, int laenge) {
  return OhneTrenner(LineFieldPadded(zeile, {offset, laenge}));
}

// The start of every record: code, year, month, "+".
void Anfang(std::string& satz, const Lauf& lauf) {
  satz += lauf.mandant;
  satz += lauf.jahr;
  satz += lauf.monat;
  satz += '+';
}

// The end of every record from offset 142: "+", 35 '0', 15 blanks, 6 '0', 51 blanks, the zero
// byte at 250, CR LF.
void Ende(std::string& satz) {
  // The 1 + 35 + 15 + 6 + 51 bytes carry the record from 142 to 250, where the zero byte must
  // stand.
  satz += '+';
  satz.append(35, '0');
  satz.append(15, ' ');
  satz.append(6, '0');
  satz.append(51, ' ');
  satz += '\0';
  satz += "\r\n";
}

}  // namespace

std::string OhneTrenner(std::string_view text) {
  return SeparatorsBlanked(text, kTrenner);
}

// Longer text is cut to its first `breite` characters, which also keeps the insert count from
// going negative. Trailing blanks become digits too: "12 " in four gives "0120".
std::string MitNullen(std::string_view text, int breite) {
  std::string mit(text.substr(0, breite));
  mit.insert(0, breite - mit.size(), ' ');
  std::replace(mit.begin(), mit.end(), ' ', '0');
  return mit;
}

std::string DateiName(std::string_view mandant) {
  return "FFI0" + std::string(mandant) + ".DAT";
}

std::optional<std::string> CentText(double summe) {
  const double cent = DezimalRunden(summe, 2);
  // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
  if (!(cent >= 0 && cent <= kHoechsteSumme)) return std::nullopt;
  std::string text = FixedText(cent, 2);
  // 0.05 becomes "0.05", then "005", then "0000000005". The limit above leaves at most ten digits,
  // so MitNullen cuts nothing.
  text.erase(text.find('.'), 1);
  return MitNullen(text, kCentStellen);
}

Geprueft<std::string> ZeilenCent(std::string_view zeile, std::string_view was) {
  const Geprueft<long> cent =
      AnzahlLesen(LineFieldPadded(zeile, {f::kBetrag, f::kBetragLaenge}), was, {0, kHoechsteCent});
  if (!cent) return cent.Fehler();
  // Written anew from the number, so blanks around the digits in the field do not reach the
  // record.
  return MitNullen(std::to_string(*cent), kCentStellen);
}

Geprueft<int> TagDesDatumsTTMMJJ(std::string_view zeile, Spalte spalte, std::string_view was) {
  const std::string text = LineFieldPadded(zeile, spalte);
  const std::string_view inhalt = Trim(UpToNul(text));
  // A column that begins with a zero byte counts as blank here.
  if (inhalt.empty()) return Ablehnung{Mangel::kFehlt, std::string(was), ""};
  const Geprueft<long> ziffern =
      ZiffernLesen(text, static_cast<std::size_t>(spalte.breite), was, {0, 999'999});
  if (ziffern) {
    // 290224 splits into day 29, month 2, year 24, which exists; 290223 fails ok() below.
    const long tag = *ziffern / 10'000, monat = *ziffern / 100 % 100, jahr = *ziffern % 100;
    const std::chrono::year_month_day datum{std::chrono::year{2000 + static_cast<int>(jahr)},
                                            std::chrono::month{static_cast<unsigned>(monat)},
                                            std::chrono::day{static_cast<unsigned>(tag)}};
    if (datum.ok()) return static_cast<int>(tag);
  }
  // Reached both by text that is not six digits and by digits that name no day.
  return Ablehnung{Mangel::kKeinDatum, std::string(was), std::string(inhalt)};
}

std::string BuchungsSatz(const Lauf& lauf, std::string_view zeile, const std::string& cent) {
  const std::string datum = Feld(zeile, f::kDatum, f::kDatumLaenge);
  std::string satz;
  satz.reserve(kSatzLaenge);
  Anfang(satz, lauf);                                             // 0-8
  satz += cent;                                                   // 9: amount in cents
  satz += "000000";                                               // 19: "00", 21: "0000"
  satz += Feld(zeile, f::kKonto, f::kKontoLaenge);                // 25: account
  satz += Feld(zeile, f::kBelegDatum, f::kDatumLaenge);           // 30
  satz += datum;                                                  // 36
  satz += datum;                                                  // 42
  satz += '0';                                                    // 48
  satz += Feld(zeile, f::kBeleg, f::kBelegLaenge);                // 49
  satz += "0+0000000";                                            // 58, 59, 60-66
  satz += Feld(zeile, f::kBuchungsText, f::kBuchungsTextLaenge);  // 67: booking text
  satz.append(20, ' ');                                           // 87
  satz.append(35, '0');                                           // 107
  Ende(satz);                                                     // 142
  return satz;
}

std::string SummenSatz(const Lauf& lauf, const Summe& summe) {
  std::string satz;
  satz.reserve(kSatzLaenge);
  Anfang(satz, lauf);  // 0-8
  satz += summe.cent;  // 9
  satz += "000000";    // 19: "00", 21: "0000"
  satz += summe.konto;
  satz += summe.abschluss;  // 30
  satz += summe.abschluss;  // 36
  // Spans the posting record's third date (6), its '0' at 48 and the first four bytes of its field
  // at 49, so the account lands at 53.
  satz.append(11, '0');     // 42
  // The five zero bytes bypass OhneTrenner, which would turn them into blanks.
  satz +=
      summe.erstesKonto ? OhneTrenner(*summe.erstesKonto) : std::string(kKontoLaenge, '\0');  // 53
  satz += "0+0000000";                // 58, 59, 60-66
  satz.append(40, ' ');               // 67
  // 11 zeros, the group key and 19 zeros fill the 35 bytes that are all '0' in a posting record,
  // which holds only for a key of five characters.
  satz.append(11, '0');               // 107
  satz += OhneTrenner(summe.gruppe);  // 118
  satz.append(19, '0');               // 123
  Ende(satz);                         // 142
  return satz;
}

}  // namespace kvi::fibu
