// Test helpers for notary cost sheets: lines written as texts at their columns (amounts typed
// as the sheet shows them, so that an expected sheet holds hand-worked figures only), and
// sheets joined from lines and blocks; whole sheets are compared with ExpectSheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheetcore/sheet_line/line_testing.h"

namespace kosto_test {

using Blatt = std::vector<std::string>;

// A line of 150 blanks with its code (with row digit, at 75) and its text (at 0).
class Zeile {
 public:
  explicit Zeile(std::string_view kennung, std::string_view text = "") {
    An(75, kennung);
    An(0, text);
  }
  // `text` from column `spalte` on.
  Zeile& An(int spalte, std::string_view text) {
    zeile_.replace(static_cast<std::size_t>(spalte), text.size(), text);
    return *this;
  }
  // `text` right-aligned in the `breite` columns from `spalte`.
  Zeile& Rechts(int spalte, int breite, std::string_view text) {
    return An(spalte + breite - static_cast<int>(text.size()), text);
  }
  // The amount at 52-61 and its currency text at 62.
  Zeile& Betrag(std::string_view betrag, std::string_view waehrung = " EUR") {
    return Rechts(52, 10, betrag).An(62, waehrung);
  }
  // A rate: numerator at 86-93 (two decimals), denominator at 94.
  Zeile& Satz(std::string_view zaehler, std::string_view nenner) {
    return Rechts(86, 8, zaehler).An(94, nenner);
  }
  Zeile& Marke(int spalte, char zeichen = '1') { return An(spalte, std::string(1, zeichen)); }
  operator std::string() const { return zeile_; }

 private:
  std::string zeile_ = std::string(150, ' ');
};

// An underline of the sum lines: `zeichen` at 52, 13 of them on a DM sheet, else 14.
inline Zeile Strich(std::string_view kennung, char zeichen, std::string_view waehrung = "EUR") {
  return Zeile(kennung).An(52, std::string(waehrung == "DM" ? 13 : 14, zeichen));
}

// A value line: the value at 32-46 with its currency at 47, and a DM copy at 130-145.
inline Zeile WertZeile(std::string_view wert, std::string_view waehrung = " EUR",
                       std::string_view dm = "") {
  Zeile z("_WERT0", "Geschäftswert");
  z.Rechts(32, 15, wert).An(47, waehrung);
  if (!dm.empty()) z.Rechts(130, 16, dm);
  return z;
}

// A fee line of the rate `zaehler`/`nenner`.
inline Zeile GebuehrZeile(std::string_view text, std::string_view zaehler, std::string_view nenner,
                          std::string_view betrag, std::string_view waehrung = " EUR") {
  return Zeile("aGEBU0", text).Satz(zaehler, nenner).Betrag(betrag, waehrung);
}

inline Zeile BetragsZeile(std::string_view kennung, std::string_view text, std::string_view betrag,
                          std::string_view waehrung = " EUR") {
  return Zeile(kennung, text).Betrag(betrag, waehrung);
}

// The rows of a value determination: the heading (row 0) and its underline (row 1); an item's
// row with its row number at 80-81, the value at 32-46 with the currency text at 47 and the DM
// copy at 130-145 (a further row of an item has no value and a blank at 0); the underline of the
// sum (dashes from 30 over the sum and the currency text) and the sum at 30-46 with its DM sum at
// 128-145.
inline Zeile WertKopf(std::string_view text = "Wertermittlung") {
  return Zeile("QWERT0", text);
}
inline Zeile WertKopfStrich() {
  return Zeile("QWERT1", "---------------");
}
inline Zeile WertPosten(int zeile, std::string_view text, std::string_view wert = "",
                        std::string_view dm = "", std::string_view waehrung = " EUR") {
  Zeile z("QWERT", text);
  z.An(80, std::to_string(zeile));
  if (!wert.empty()) z.Rechts(32, 15, wert).An(47, waehrung);
  if (!dm.empty()) z.Rechts(130, 16, dm);
  return z;
}
inline Zeile WertSummenStrich(int zeile, std::string_view waehrung = " EUR") {
  return Zeile("QWERT")
      .An(80, std::to_string(zeile))
      .An(30, std::string(waehrung.size() + 17, '-'));
}
inline Zeile WertSumme(int zeile, std::string_view summe, std::string_view dm = "",
                       std::string_view waehrung = " EUR") {
  Zeile z("qWERT");
  z.An(80, std::to_string(zeile)).Rechts(30, 17, summe).An(47, waehrung);
  if (!dm.empty()) z.Rechts(128, 18, dm);
  return z;
}

// A line taken from a posting of the file account: its mark ("MAND3", "MAND3P") at 81, the date
// at 87 and the posting's line counter right-aligned at 97-106.
inline Zeile KontoZeile(std::string_view kennung, std::string_view text, std::string_view betrag,
                        std::string_view marke, std::string_view datum, std::string_view nummer) {
  Zeile z(kennung, text);
  if (!betrag.empty()) z.Betrag(betrag);
  return z.An(81, marke).An(87, datum).Rechts(97, 10, nummer);
}
// A line that carries a record number right-aligned at 97-108, and a mark: 'M' at 96 (an escrow
// payout), or a five-character mark at 81 ("REISE", "STPFL").
inline Zeile SatzZeile(std::string_view kennung, std::string_view text, std::string_view betrag,
                       std::string_view marke, std::string_view nummer) {
  Zeile z(kennung, text);
  if (!betrag.empty()) z.Betrag(betrag);
  z.An(marke.size() == 1 ? 96 : 81, marke);
  return z.Rechts(97, 12, nummer);
}

// The lines that close an instance: the sub-total, the VAT line at `satz` percent ("": none),
// further lines `danach` (payments, court costs) and the end sum.
inline Blatt Schluss(const char* titel, const char* zwischensumme, const char* satz,
                     const char* mwst, const char* ende,
                     const std::vector<std::string>& danach = {}) {
  Blatt blatt = {Strich("ZWISU0", '-'), BetragsZeile("zWISU1", "Zwischensumme", zwischensumme)};
  if (*satz)
    blatt.push_back(
        BetragsZeile("pMWST0", std::string(satz) + " % Umsatzsteuer gem. § 151a KostO", mwst));
  blatt.insert(blatt.end(), danach.begin(), danach.end());
  blatt.push_back(Strich("ENDSU0", '-'));
  blatt.push_back(BetragsZeile("eNDSU1", std::string("Endsumme ") + titel, ende));
  blatt.push_back(Strich("ENDSU2", '='));
  return blatt;
}

// The lines of a sheet, from Zeile objects and whole blocks.
inline void Anhaengen(Blatt& blatt, const std::string& zeile) {
  blatt.push_back(zeile);
}
inline void Anhaengen(Blatt& blatt, const Blatt& block) {
  blatt.insert(blatt.end(), block.begin(), block.end());
}
template <class... Teile>
Blatt Verbinden(const Teile&... teile) {
  Blatt blatt;
  (Anhaengen(blatt, teile), ...);
  return blatt;
}

using kvi::testing::ExpectSheet;

}  // namespace kosto_test
