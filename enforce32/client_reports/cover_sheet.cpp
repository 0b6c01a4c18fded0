// Mode 5: the 'M' record and the client's cover sheet brought up to date with it.
#include <string>
#include <string_view>
#include <vector>

#include "common/peer_file.h"
#include "enforce32/client_reports/client_reports.h"
#include "enforce32/client_reports/report_values.h"
#include "enforce32/client_reports/state_record.h"
#include "officecore3/officecore3.h"

namespace kvi::zv::meldung {

namespace {

// The cover sheet: lines of 133 characters and CR LF, read in pieces of 135 bytes.
constexpr std::size_t kBlattStueck = 135;
// The largest number that the count line shows: five digits with their thousands point.
constexpr long kHoechsteZahl = 99'999;

// The two copies of each value of a line stand side by side, the second 69 columns on.
constexpr std::size_t kZweiteKopie = 69;

struct Wert {
  std::size_t spalte;
  std::string text;
};

// Writes the values into the line where they lie inside it (before its line end).
void Eintragen(std::string& blatt, std::size_t anfang, std::size_t laenge,
               const std::vector<Wert>& werte) {
  std::size_t inhalt = laenge;
  while (inhalt > 0 && (blatt[anfang + inhalt - 1] == '\n' || blatt[anfang + inhalt - 1] == '\r'))
    --inhalt;
  for (const Wert& wert : werte)
    if (wert.spalte + wert.text.size() <= inhalt)
      blatt.replace(anfang + wert.spalte, wert.text.size(), wert.text);
}

// The cover sheet with its creation line and its count line brought up to date. A line is read
// as up to 135 bytes; where these do not end with a line feed, the line ends at the last line
// feed among them.
std::string BlattAktualisiert(std::string blatt, unsigned short datum, long zahl,
                              const std::string& betrag) {
  char text[16] = "";
  JulianDateToString(text, 10, datum);  // "TT.MM.JJJJ"
  const std::string tagMonat(text, 6), jahr(text + 8, 2);
  // The number right-aligned in the six columns that end at 37, with a thousands point for
  // four and five digits; blanks before it, so that no digit of an earlier count stays.
  std::string ziffern = std::to_string(zahl);
  if (ziffern.size() > 3) ziffern.insert(ziffern.size() - 3, ".");
  const std::string anzahl = std::string(6 - ziffern.size(), ' ') + ziffern;

  for (std::size_t ab = 0; ab < blatt.size();) {
    std::string_view stueck = std::string_view(blatt).substr(ab, kBlattStueck);
    std::size_t laenge = stueck.size();
    if (stueck.back() != '\n') {
      const std::size_t lf = stueck.rfind('\n');
      if (lf != std::string_view::npos) laenge = lf + 1;
    }
    std::string_view zeile = stueck.substr(0, laenge);
    if (zeile.size() >= 23 && zeile.substr(7, 16) == "ERSTELLUNGSDATUM")
      Eintragen(
          blatt, ab, laenge,
          {{56, tagMonat}, {62, jahr}, {56 + kZweiteKopie, tagMonat}, {62 + kZweiteKopie, jahr}});
    else if (zeile.size() >= 21 && zeile.substr(11, 10) == "0000000000")
      Eintragen(
          blatt, ab, laenge,
          {{32, anzahl}, {52, betrag}, {32 + kZweiteKopie, anzahl}, {52 + kZweiteKopie, betrag}});
    ab += laenge;
  }
  return blatt;
}

}  // namespace

// Mode 5: the 'M' record, 128 characters, and the cover sheet. Items: 1 file name, 2 date,
// 3 text 11, 4 reference (always moved), 5 text 2, 6 to 10 amounts (6 to 9 count as 0 when
// negative; 10 with "+" before a positive amount), 11 reference date (read only), 12 name of the
// client's file, 13 cover-sheet file name, 14 number for the cover sheet (at most 5 digits),
// 15 amount for the cover sheet, 16 date.
//
// A report file not there yet is made only when the client's file exists. The record is a state
// record (state_record.h): not written again while it stands unchanged as the latest of its file
// reference and reference date. Record and cover
// sheet are one hand-over: both made beside their files, recorded in one unit of work with the
// record's mark, and put in place together after the commit (a call killed between them has the
// rest finished by the next call). A missing cover sheet is reported ("* MELDUNG *") and leaves
// the record written.
int MeldeSatzM(CKVI_Window* mask, const Args& args) {
  Werte w(mask, args, 16);
  const unsigned short datum = w.Datum(2);
  double betraege[5];
  for (int i = 0; i < 5; ++i) betraege[i] = w.Betrag(6 + i);
  for (int i = 0; i < 4; ++i)
    if (betraege[i] < 0) betraege[i] = 0;
  std::string saldo = w.Komma(betraege[4], 11);
  if (w.Gut() && betraege[4] > 0) {
    const std::size_t erstes = saldo.find_first_not_of(' ');
    if (erstes == 0)
      w.Ablehnen("Der Betrag " + DoubleText(betraege[4], 0, 2) +
                 " passt mit seinem \"+\" nicht in die 11 Stellen der Meldedatei. Es wurde "
                 "nichts geändert.");
    else
      saldo[erstes - 1] = '+';
  }
  Satz satz(128);
  satz.Setzen(0, "M")
      .Setzen(1, DatumTagVorn(datum))
      .Setzen(9, w.Text(3, 11))
      .Setzen(21, w.Referenz(4, true))
      .Setzen(29, w.Text(5, 2))
      .Setzen(32, DatumTagVorn(w.Datum(16)))
      .Setzen(38, w.Komma(betraege[0], 10))
      .Setzen(48, w.Komma(betraege[1], 11))
      .Setzen(59, w.Komma(betraege[2], 10))
      .Setzen(69, w.Komma(betraege[3], 10))
      .Setzen(79, saldo)
      .Setzen(90, "EUR");
  const long zahl = w.Zahl(14);
  if (zahl < 0 || zahl > kHoechsteZahl)
    w.Ablehnen("Die Zahl " + std::to_string(zahl) +
               " passt nicht in die 5 Stellen des Begleitzettels. Es wurde nichts geändert.");
  const std::string blattBetrag = DoubleText(w.Betrag(15), 12, 2);
  if (blattBetrag.size() > 12)
    w.Ablehnen("Der Betrag " + blattBetrag +
               " passt nicht in die 12 Stellen des Begleitzettels. Es wurde nichts geändert.");
  if (!w.Gut()) return kFailed;

  const std::string name = w.Name();
  if (!DateiDa(name) && !DateiDa(w.Name(12))) {
    return VerweigernAn(Owner(mask), "Datei von Morvane konnte nicht gefunden werden", kFailed,
                        "* ABBRUCH *", MB_OK);
  }
  const std::string blattName = w.Name(13);
  ZustandsSatz zustand(w, {name, '5', w.Text(4, 8), w.Datum(11), satz.MitEnde()});
  if (int ergebnis = zustand.Oeffnen(); ergebnis != kDone) return ergebnis;
  bool neu = false;
  if (int ergebnis = zustand.Pruefen({0, zustand.Datei().ZielLaenge()}, neu);
      ergebnis != kDone || !neu)
    return ergebnis;
  // The cover sheet as it stands once what earlier calls left pending is finished.
  PeerFile neuesBlatt(blattName, mask);
  if (!neuesBlatt.Open()) return DateiFehler();
  const std::optional<std::string> blatt = DateiLesen(blattName);
  if (blatt && (!neuesBlatt.Write(BlattAktualisiert(*blatt, datum, zahl, blattBetrag)) ||
                !neuesBlatt.Close()))
    return DateiFehler();
  if (!zustand.SatzSchreiben()) return DateiFehler();
  const int ergebnis = zustand.Abschliessen(blatt ? &neuesBlatt : nullptr);
  if (ergebnis == kDone && !blatt)
    MessageBoxA(Owner(mask), "Begleitzetteldatei konnte nicht gefunden werden", "* MELDUNG *",
                MB_OK);
  return ergebnis;
}

}  // namespace kvi::zv::meldung
